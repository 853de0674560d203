/*
 * Goes over the pursuers on each frame, comparing each one's position with the one stored a frame
 * ago to tell who is running, and keeps the nearest in reach as the one to tap. The pass comes
 * before the checks that may hold the tap back, so the stored positions stay current during the
 * wait and on a lost attempt.
 */
#include "app/autoplay/EscapeStrategy.h"

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/game_flow/GameController.h"
#include "game/missions/escape/EscapeGame.h"

namespace sg {
namespace {

using autoplay::Shown;

constexpr int kTapFrames = 6;  // frames from one tap to the next

}  // namespace

void EscapeStrategy::Play(AutoplayContext& context) {
  Engine& engine = context.engine;
  GameController* controller = autoplay::OnCamera<GameController>(engine);
  SceneObject* seagull = controller ? controller->Player.Get() : nullptr;
  auto* escape = seagull ? seagull->GetComponent<EscapeGame>() : nullptr;
  SceneObject* variant = escape && escape->Game ? escape->Game->Child(controller->kind) : nullptr;
  SceneObject* pursuers = variant ? variant->Child(1) : nullptr;
  if (!escape || !escape->isStart || !pursuers) return;
  if (!decided_) {
    decided_ = true;
    missing_ = context.missesLeft > 0;
    if (missing_) --context.missesLeft;
  }
  if (wait_ > 0) --wait_;
  const Vec3 at = seagull->transform.Position();
  SceneObject* nearest = nullptr;
  // Starts at the limit, so one comparison tests both reach and nearness: a pursuer at 4 never
  // passes, and one at 3 gives way to one at 2.
  float best = kTapDistance;
  for (int i = 0; i < pursuers->ChildCount(); ++i) {
    SceneObject* pursuer = pursuers->Child(i);
    const Vec3 p = pursuer->transform.Position();
    const auto last = seen_.find(autoplay::ObjectKey(*pursuer));
    // A pursuer met for the first time has no stored position and counts as standing until the
    // next frame.
    const bool running = last != seen_.end() && glm::length(p - last->second) > 1e-4f;
    seen_[autoplay::ObjectKey(*pursuer)] = p;
    const float d = glm::length(p - at);
    if (running && d < best && Shown(pursuer->Child(0))) best = d, nearest = pursuer;
  }
  if (missing_ || wait_ > 0 || !nearest) return;
  Vec2 point;
  // A failed projection leaves wait_ at zero, so the next frame tries again.
  if (!autoplay::WorldToScreen(engine, nearest->Child(0)->transform.Position(), point)) return;
  context.finger.Tap(point);
  wait_ = kTapFrames;
}

}  // namespace sg
