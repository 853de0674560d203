#include "app/autoplay/FightStrategy.h"

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/missions/fight/FightGame.h"

namespace sg {
namespace {

using autoplay::Shown;

// Frames from one tap to the next: a quick thumb, about fifteen taps a second.
constexpr int kTapFrames = 4;

// The crow's target in the day's variant: the third child of the crow, the second child of the variant.
SceneObject* CrowTarget(Engine& engine, const FightGame& fight) {
  SceneObject* variant = autoplay::DayVariant(engine, fight.Game.Get());
  SceneObject* crow = variant ? variant->Child(1) : nullptr;
  return crow ? crow->Child(2) : nullptr;
}

}  // namespace

void FightStrategy::Play(AutoplayContext& context) {
  Engine& engine = context.engine;
  FightGame* fight = autoplay::OnCamera<FightGame>(engine);
  SceneObject* target = fight ? CrowTarget(engine, *fight) : nullptr;
  const Image* bar = fight ? fight->PlayerHealth.Get() : nullptr;
  if (!Shown(target) || !bar) return;
  const bool missing = miss_.Decide(context);
  if (health_ >= 0.0f && bar->fillAmount < health_) lastBlow_ = engine.time.time;
  health_ = bar->fillAmount;
  if (wait_ > 0) --wait_;
  // NOTE: the beginner taps as fast as the hand lets it (the finger drops a tap while the last one is on
  // its way), heeding no recovery: its lag would make any timing of the blows a guess.
  const bool waitOutBlow = !context.clumsy && engine.time.time - lastBlow_ < FightGame::kRecovery;
  if (missing || wait_ > 0 || waitOutBlow) return;
  Vec2 point;
  if (!autoplay::WorldToScreen(engine, target->transform.Position(), point)) return;
  context.finger.Tap(point);
  wait_ = kTapFrames;
}

}  // namespace sg
