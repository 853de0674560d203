// A perspective camera: what the renderer draws from, and the conversions between the world and the
// screen that pointers, dragging and picking use.
//
// The camera sits at its object's world position and looks along the object's own +z (its forward), its
// own +y up the screen and +x to the right; the object's scale is ignored. The aspect ratio is
// Engine::screenSize's width / height. Screen points are pixels with the origin at the bottom-left
// (as InputState); their z is the depth: the distance along the camera's forward, positive in front.
//
// The main camera is the one on the active object tagged "MainCamera": Camera::Main(engine).
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Ray.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;   // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.53f, 0.78f, 0.92f, 1.0f};  // the clear colour
  // The brightness of the atmosphere the renderer draws from the background colour (the sky's gradient,
  // the fog and the ambient light): 1 by day; a night scene lowers it, since a dark background alone still
  // leaves a pale horizon and a grey ambient.
  float skyLight = 1.0f;
  // Which camera the screen shows: the enabled one on an active object with the highest depth (the main
  // camera wins a tie). A close-up camera shown over the main one takes the screen while it is shown.
  float depth = 0.0f;

  // The first enabled Camera on an active object tagged "MainCamera" (in Engine::FindAllWithTag's order);
  // null when none.
  static Camera* Main(Engine& engine);
  // The camera whose view the screen shows (see depth); null when there is no camera.
  // NOTE: walks the active scene's objects; meant for once a frame, not for inner loops.
  static Camera* Showing(Engine& engine);

  float Aspect() const;  // width / height of the screen
  // World to OpenGL eye space: a rigid transform with z mirrored (the eye looks down -z).
  Mat4 ViewMatrix() const;
  // Eye to OpenGL clip space (-w..w on every axis).
  Mat4 ProjectionMatrix() const;

  // x, y in pixels and z the depth. Points behind the camera (z < 0) come out mirrored through the centre;
  // a point on the camera's plane (z = 0) is taken as a hair in front, so nothing becomes infinite.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The inverse: the world point at depth z under pixel (x, y).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // From the near plane under the pixel, pointing away from the camera through it.
  Ray ScreenPointToRay(Vec2 screen) const;

 private:
  Vec2 ScreenSize() const;
  // The camera-space point (x right, y up, z forward) under a pixel at a depth.
  Vec3 CameraPointAt(Vec2 screen, float depth) const;
};

}  // namespace sg
