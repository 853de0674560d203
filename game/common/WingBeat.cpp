#include "game/common/WingBeat.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg {
namespace {

void SetForward(Component& bird, float value) {
  if (auto* animator = bird.Object().GetComponent<AnimationController>()) animator->SetFloat("Forward", value);
}

}  // namespace

// NOTE: one loop in place of a sequence that starts a fresh copy of itself: the same beats, one frame.
Sequence FLyMove(Component& bird) {
  Random& random = bird.GetEngine().random;
  for (;;) {
    SetForward(bird, 0.0f);
    co_await WaitSeconds{random.Range(1.5f, 3.0f)};
    SetForward(bird, 1.0f);
    co_await WaitSeconds{random.Range(0.5f, 2.0f)};
  }
}

}  // namespace sg
