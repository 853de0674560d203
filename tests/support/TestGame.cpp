/*
 * Drives an engine frame by frame for tests, with scripted input and scenes taken from fixture
 * text or the content folder. Input helpers hand an event to the scripted backend and then run
 * frames, because the engine sees the event only when a frame polls it. Helpers for UI elements
 * first turn canvas positions into screen pixels and then go through the same pointer calls.
 */
#include "tests/support/TestGame.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PointerPicking.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace sg {

TestGame::TestGame(uint64_t seed) : library(SEAGULL_CONTENT_DIR), engine(seed) {
  engine.SetServices({&save, &analytics, &haptics, &web, &sound});
  engine.SetInputBackend(&input);
  InstallPhysics(engine);
  InstallPointerPicking(engine);
  InstallUi(engine);
  // The loader captures `this`, which stays valid because a TestGame cannot be copied. Fixtures
  // are looked up first, so one named like a content scene hides it.
  engine.SetSceneLoader([this](Engine& e, const std::string& name, Scene& into) {
    auto it = fixtures_.find(name);
    if (it != fixtures_.end()) return library.LoadText(e, it->second, "fixture " + name, into);
    return library.LoadScene(e, name, into);
  });
}

TestGame::~TestGame() = default;

std::string TestGame::LoadScene(const std::string& name) { return engine.LoadSceneNow(name); }

std::string TestGame::LoadInline(std::string_view json, const std::string& name) {
  // Stored before loading, because the scene loader finds the text by this name; reusing a name
  // replaces the earlier text.
  fixtures_[name] = std::string(json);
  return engine.LoadSceneNow(name);
}

void TestGame::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
}

// A part frame counts as a whole one: 0.06 s is 3.6 frames and runs 4, while 0.05 s runs 3.
void TestGame::RunFor(double seconds) {
  // NOTE: rounds to whole frames; the small bias keeps 1.0 s from turning into 59 frames.
  RunFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6)));
}

// The predicate is not tried before the first frame, so a timeout of 0 returns false even if it
// already holds.
bool TestGame::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
  const double end = engine.time.unscaledTime + timeoutSeconds;
  while (engine.time.unscaledTime < end - 1e-9) {
    engine.RunFrame(kFrame);
    if (predicate()) return true;
  }
  return false;
}

void TestGame::PointerDown(Vec2 screen) {
  input.PointerPress(screen);
  RunFrames(1);
}

void TestGame::PointerUp() {
  input.PointerRelease();
  RunFrames(1);
}

void TestGame::Tap(Vec2 screen) {
  PointerDown(screen);
  PointerUp();
}

// Presses without PointerDown, whose extra frame would lengthen the hold.
void TestGame::Hold(Vec2 screen, double seconds) {
  input.PointerPress(screen);
  RunFor(seconds);
  PointerUp();
}

void TestGame::Drag(Vec2 from, Vec2 to, double seconds) {
  input.PointerPress(from);
  RunFrames(1);
  // At least one step, so that a drag of 0 seconds still reaches `to`. A drag of 0.1 s takes 6
  // steps, 8 frames with the press and the release.
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kFrame - 1e-6)));
  for (int i = 1; i <= steps; ++i) {
    input.PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    RunFrames(1);
  }
  PointerUp();
}

void TestGame::PressKey(Key key) {
  input.KeyPress(key);
  RunFrames(1);
}

void TestGame::ReleaseKey(Key key) {
  input.KeyRelease(key);
  RunFrames(1);
}

}  // namespace sg

namespace sg {

Vec2 TestGame::ScreenPointOf(const SceneObject& uiElement) {
  Vec2 point(0.0f);
  UiRect::ScreenCentre(uiElement, point);
  return point;
}

bool TestGame::TapUi(std::string_view name) {
  SceneObject* element = engine.Find(name);
  if (!element) return false;
  TapUi(*element);
  return true;
}

void TestGame::HoldJoystick(const Joystick& stick, Vec2 axes) {
  UiPlacement area;
  // An area that cannot be placed gets no press at all.
  if (!UiRect::Place(stick.Object(), area)) return;
  const CanvasMapping mapping = CanvasMapping::ForScreen(engine.screenSize);
  const Vec2 centre = area.Bounds().Centre();
  PointerDown(mapping.ToScreen(centre));
  // The radius is known once the press has placed the stick.
  input.PointerMove(mapping.ToScreen(centre + axes * stick.Radius()));
  RunFrames(1);
}

// The two frames of HoldJoystick come on top of `seconds`, and the release adds one more: 1 s runs
// 63 frames.
void TestGame::TiltJoystick(const Joystick& stick, Vec2 axes, double seconds) {
  HoldJoystick(stick, axes);
  RunFor(seconds);
  PointerUp();
}

}  // namespace sg
