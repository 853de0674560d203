/*
 * Runs one frame in a fixed order: the autoplayer's input, the engine, the scene's music, the
 * timings, then the verdict. A fatal error comes before the other outcomes and returns without
 * committing the save.
 */
#include "app/FrameStep.h"

#include <cstdio>

#include "app/RunTape.h"
#include "app/RunTimings.h"
#include "app/SceneMusic.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Engine.h"

namespace sg {
namespace {

// The autoplayer's verdict after a frame: -1 to go on, else the exit code.
int AutoplayVerdict(const Autoplayer* autoplayer) {
  if (!autoplayer) return -1;
  if (!autoplayer->Failure().empty()) {
    std::printf("seagull: %s\n", autoplayer->Failure().c_str());
    return 3;
  }
  return autoplayer->Done() ? 0 : -1;
}

}  // namespace

int StepFrame(Engine& engine, Autoplayer* autoplayer, RunTape* tape, double dt, RunTimings& timings) {
  if (autoplayer) autoplayer->BeforeFrame();
  engine.RunFrame(tape ? tape->FrameSeconds(engine, dt) : dt);
  FollowSceneMusic(engine);
  timings.FrameDone();
  if (!engine.FatalError().empty()) {
    std::fprintf(stderr, "seagull: %s\n", engine.FatalError().c_str());
    return 2;
  }
  // A finished tape gives 0 without asking the autoplayer. The commit below covers code 3 as well
  // as 0.
  const int verdict = tape && tape->Over() ? 0 : AutoplayVerdict(autoplayer);
  if (verdict >= 0) engine.Save().Commit();
  return verdict;
}

}  // namespace sg
