// The test harness: one engine with a fixed frame time (1/60 s) and seed, an in-memory save store,
// recording analytics, haptics, sound and log, a fake web fetch and scripted input; physics (with pointer picking
// from the main camera) and the UI are installed.
//
//   TestGame game;
//   game.LoadInline(R"({"objects": [...]})");   // or game.LoadScene("Game") for a content scene
//   game.Tap({540, 960});
//   game.RunFor(2.0);
//   EXPECT_TRUE(game.RunUntil([&] { return ...; }, 5.0));
//
// Screen points are pixels, origin bottom-left (InputState.h); the screen is 1080 x 1920.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene_io/SceneLibrary.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/MemorySaveStore.h"
#include "engine/services/WebFetch.h"

namespace sg {

class Joystick;

class TestGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit TestGame(uint64_t seed = 1);
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  // NOTE: declared before the engine, so they outlive the moments it runs while shutting down.
  LogCapture log;
  MemorySaveStore save;
  AnalyticsRecorder analytics;
  HapticsRecorder haptics;
  FakeWebFetch web;
  SoundRecorder sound;
  ScriptedInput input;
  SceneLibrary library;
  Engine engine;

  // Loads a content scene (content/scenes/<name>.json) at once. Returns the error, empty on success.
  std::string LoadScene(const std::string& name);
  // Loads fixture text as the active scene, under `name` (a later LoadScene of that name reloads it).
  std::string LoadInline(std::string_view json, const std::string& name = "Fixture");
  Scene& ActiveScene() { return engine.ActiveScene(); }
  SceneObject* Find(std::string_view name) { return engine.Find(name); }

  void RunFrames(int frames);
  void RunFor(double seconds);
  // Runs frames until the predicate holds (checked after each frame); false after `timeout` seconds of
  // game time without it.
  bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);

  // Input, each taking effect at the next frame's poll.
  void PointerDown(Vec2 screen);  // press and run one frame
  void PointerUp();               // release and run one frame
  void Tap(Vec2 screen);          // press for one frame, release the next
  void Hold(Vec2 screen, double seconds);
  // Press at `from`, move in a straight line to `to` over `seconds`, release there.
  void Drag(Vec2 from, Vec2 to, double seconds);
  void PressKey(Key key);  // press and run one frame
  void ReleaseKey(Key key);
  void SetAxis(const std::string& name, float value) { input.SetAxis(name, value); }
  // The screen point at the centre of a UI element (its rectangle on the canvas); the origin when the
  // object is under no canvas.
  Vec2 ScreenPointOf(const SceneObject& uiElement);
  // Taps the centre of a UI element (a button), as a finger would.
  void TapUi(const SceneObject& uiElement) { Tap(ScreenPointOf(uiElement)); }
  // Taps the UI element found by name (active objects only); false when there is none.
  bool TapUi(std::string_view name);
  // Presses the joystick's area at its centre and tilts the stick to `axes` (each -1..1; beyond the unit
  // circle it saturates); the pointer stays down until PointerUp. Runs two frames.
  void HoldJoystick(const Joystick& stick, Vec2 axes);
  // The same, held for `seconds`, then released.
  void TiltJoystick(const Joystick& stick, Vec2 axes, double seconds);

 private:
  std::map<std::string, std::string, std::less<>> fixtures_;
};

}  // namespace sg
