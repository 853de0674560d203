// What the autoplayer's mission strategies share: reading the screen and the scene as a player at the
// screen sees them, and the moves of the finger they all make (a tap on a UI element or on a free spot of
// the screen, a thumb held on the on-screen joystick and tilted toward a point of the world).
//
// And the opening a Play goes through before it plays: the mission found (on the camera, on the seagull,
// the day's variant of its container) and on, the finger lifted while it is not, the frames of the start
// tap sat out, the run's deliberate misses decided. With members `FrameRest rest_` and `DeliberateMiss miss_`:
//
//   const SortItemsGame* mission = autoplay::OnCamera<SortItemsGame>(context.engine);
//   if (!mission || !mission->isStart) return autoplay::LiftFinger(context.finger);
//   const bool missing = miss_.Decide(context);  // this attempt is to be lost
//   if (rest_.Resting(kRestFrames)) return;
//
// Everything here only reads the game, or moves the finger through scripted input; nothing calls game
// methods or writes the save store. Screen points are pixels, origin bottom-left, as the input layer has them.
#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathTypes.h"
#include "game/game_flow/SceneLookup.h"

namespace sg {

class Engine;
class Finger;
class Joystick;
struct AutoplayContext;

namespace autoplay {

// True when the object exists and is on screen: active, and every parent too.
bool Shown(const SceneObject* object);
inline bool Shown(const Handle<SceneObject>& object) { return Shown(object.Get()); }

// The component T of the object at `path` below `root` (names separated by '/'); null when either is missing.
template <class T>
T* ComponentAt(const SceneObject* root, std::string_view path) {
  SceneObject* object = root ? root->FindByPath(path) : nullptr;
  return object ? object->GetComponent<T>() : nullptr;
}

// A component on the main camera's object: the controller and the missions that work from the camera.
template <class T>
T* OnCamera(Engine& engine) {
  return OnMainCamera<T>(engine);
}

// The seagull the player steers (the controller's Player), whose components are the missions played as the
// seagull; null without a controller on the main camera.
SceneObject* Player(Engine& engine);

// The variant of a mission's container that today's game plays: its child at the controller's kind; null
// when the container, the controller or that child is missing.
SceneObject* DayVariant(Engine& engine, const SceneObject* container);

// Lifts the finger if it is down: what a strategy does with its hand while its mission is not on.
void LiftFinger(Finger& finger);

// Where a point of the world shows on the screen through the main camera; false when there is no main
// camera or the point lies behind it.
bool WorldToScreen(Engine& engine, Vec3 world, Vec2& out);

// True when a screen point lies on the screen (its edges included).
bool InsideScreen(const Engine& engine, Vec2 point);

// Where a point of the world shows through the main camera, when it shows at all: in front of the camera
// and inside the screen (a beginner sees only that).
bool SeenOnScreen(Engine& engine, Vec3 world, Vec2& out);

// A point of the screen as a fraction of its size (0..1 each way).
Vec2 ScreenSpot(const Engine& engine, Vec2 fraction);

// True when a mission's RESTART button is on screen: a child named "Restart" of one of the HUDs on the
// canvas (the convention every mission HUD with a restart follows).
bool RestartShown(Engine& engine);

// A finger held on the middle of the screen while `hold`, lifted otherwise: the missions in which the
// seagull moves while the screen is touched.
void HoldScreen(const Engine& engine, Finger& finger, bool hold);

// Taps the UI element at `path` below `root` when it is on screen; false (and no tap) otherwise.
bool TapUiAt(Finger& finger, const SceneObject* root, std::string_view path);

// The world directions in which a joystick's full right tilt and full up tilt move what it steers.
struct StickFrame {
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 up{0.0f, 0.0f, 1.0f};
};

// The tilt that steers something at `from` toward `to`: the offset's components along the frame, at full
// tilt from `fullTiltDistance` away and proportionally less when nearer; no tilt within `deadZone`.
Vec2 AxesToward(Vec3 from, Vec3 to, const StickFrame& frame, float fullTiltDistance, float deadZone = 0.05f);

// True when a press at the middle of the joystick's area would reach the joystick, so nothing (a screen
// transition still fading, a panel) lies over it: a thumb put down before then would hold nothing.
bool StickFree(Engine& engine, const Finger& finger, const Joystick& stick);

// A thumb on the floating on-screen joystick: Grab presses the middle of its area (which puts the stick's
// centre there), Tilt moves the thumb away from that centre, Release lifts it.
class StickHold {
 public:
  // Puts the thumb on the stick; true once it is down. False for this frame when the finger is still
  // down from another press (it is lifted now: a new press needs a frame of its own) or when the stick is
  // under no canvas, or when a beginner's hand is still busy with a tap (Finger.h).
  bool Grab(Finger& finger, const Joystick& stick);
  // Tilts the held stick toward `axes` (each -1..1). The thumb rests just inside the rim at full tilt, so
  // the stick reads 0.95 x axes.
  void Tilt(Finger& finger, const Joystick& stick, Vec2 axes) const;
  void Release(Finger& finger);
  bool Held() const { return held_; }

 private:
  bool held_ = false;
  Vec2 centre_{0.0f};  // screen point where the thumb went down
};

// The frames a strategy keeps its hands still after its mission comes on, and after a release of its own.
// NOTE: on the first frames of a mission the tap on start is still lifting: a press in the same poll is
// released with it, and one made in the frame of the start press reaches a joystick as a tap of its own.
class FrameRest {
 public:
  // True while resting, counting this frame off. The first call ever starts a rest of `afterStart`
  // frames, this one included (1: only the mission's first frame is sat out).
  bool Resting(int afterStart);
  // Rests the next `frames` calls of Resting: after a release, while a let-go thing falls.
  void Rest(int frames) { left_ = frames; }

 private:
  bool begun_ = false;
  int left_ = 0;
};

// The run's deliberate misses (--autoplay-misses): whether the attempt under way is thrown away on purpose.
// An attempt that starts takes one miss off the run's count while any is left.
// A strategy lives with its mission's scene, and a retry stages the scene afresh: one attempt per strategy
// calls Decide each frame; a strategy whose attempts follow each other in one scene (each grab of the
// stick) calls Begin when one starts.
class DeliberateMiss {
 public:
  // Starts the attempt on the first call; later calls keep its answer. True: throw it away.
  bool Decide(AutoplayContext& context);
  // Starts a new attempt, whatever was decided before. True: throw it away.
  bool Begin(AutoplayContext& context);
  // This attempt is thrown away (false before any was started).
  bool Missing() const { return missing_; }

 private:
  bool decided_ = false;
  bool missing_ = false;
};

}  // namespace autoplay
}  // namespace sg
