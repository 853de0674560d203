// Holding a 3D object under the pointer: what the feeding, move-objects and sort-items missions share.
//
// At pick-up (Grab) the object's depth in front of the main camera and its offset from the pointer's world
// point are taken; on every drag frame after, Follow gives the pointer's world point at that depth plus the
// offset, and the mission clamps it by its own rule (a height band, one axis). The conversion is the main
// camera's (Camera::ScreenToWorldPoint over Engine::screenSize, the same mapping pointer picking casts its
// ray with), so the object stays under the finger at every window size and shape, the portrait canvas
// included: the canvas is letterboxed inside the screen, the world is not.
//
// A drag whose pointer leaves the screen ends there: Follow answers false from then on and the mission
// drops the object as on a release. NOTE: the release itself may come long after, outside the window (the
// window keeps the pointer while a button is held), or never when the window loses the focus first; a hold
// left open would keep the object frozen in mid-air.
//
// `depthScale`: the feeding mission reads the pointer at twice the piece's depth, so a held piece travels
// about twice as far as the finger; the others read it at the object's own depth (1).
#pragma once

#include "engine/math/MathTypes.h"

namespace sg {

class Engine;

class PointerDrag {
 public:
  // Starts holding an object lying at `position`, with the pointer where it is now. False, and nothing
  // held, without a main camera or with the pointer off the screen.
  bool Grab(Engine& engine, Vec3 position, float depthScale = 1.0f);
  // Where the held object goes for the pointer's position now. False, and the hold ends, when nothing is
  // held, the main camera is gone or the pointer is off the screen.
  bool Follow(Engine& engine, Vec3& position);
  void Release() { held_ = false; }
  bool Held() const { return held_; }

  float Depth() const { return depth_; }   // the object's depth in front of the camera at pick-up, metres
  Vec3 Offset() const { return offset_; }  // object minus the pointer's world point at pick-up

  // True when a screen point lies on the screen (edges included).
  static bool OnScreen(const Engine& engine, Vec2 point);

 private:
  bool held_ = false;
  float depth_ = 0.0f;
  float depthScale_ = 1.0f;
  Vec3 offset_{0.0f};
};

}  // namespace sg
