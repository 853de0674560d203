// The engine's clock, read by every component through Engine::time.
//
// Scaled time = real time x timeScale. Inside the physics pass (the "every physics step" moments and the
// sequences that wait for a physics step) deltaTime is the fixed step, so code that moves by
// "frame time" behaves the same in either moment.
#pragma once

#include <cstdint>

namespace sg {

struct FrameTime {
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;  // real frame time is capped here

  float timeScale = 1.0f;          // global; survives scene loads; negative values count as 0
  float fixedDeltaTime = 0.02f;    // physics step length in scaled seconds
  float deltaTime = 0.0f;          // scaled seconds of this frame (the fixed step inside the physics pass)
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame, after the cap
  double time = 0.0;               // scaled seconds since the engine started
  double unscaledTime = 0.0;       // real seconds since the engine started
  uint64_t frameCount = 0;         // frames begun so far; the current frame's number
  uint64_t physicsStepCount = 0;   // physics steps taken so far
  bool inPhysicsStep = false;      // true while the physics pass runs
};

}  // namespace sg
