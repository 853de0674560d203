#include "app/autoplay/EscapeStrategy.h"

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/missions/escape/EscapeGame.h"

namespace sg {
namespace {

using autoplay::Shown;

constexpr int kTapFrames = 6;         // frames from one tap to the next
constexpr float kLead = 0.55f;        // seconds a beginner's tap lands after the look: the hand's usual lag
constexpr float kBetweenTaps = 0.3f;  // seconds between a beginner's taps
constexpr float kSmoothing = 0.3f;    // weight of the newest look in a pursuer's seen speed

// The knock-out's stars over a pursuer: a pursuer that shows them stands still for now.
bool Dazed(const SceneObject& tapArea) {
  const SceneObject* spot = tapArea.FindByPath("FX/Spot");
  return spot && spot->ChildCount() > 0 && Shown(spot->Child(0));
}

}  // namespace

// What the beginner watches: each pursuer's tap area on the screen and how it moves there; one coming
// closer to the bird on the screen, without stars over it, is tapped where it will be one usual reaction
// later, the nearest first.
void EscapeStrategy::PlayAsBeginner(AutoplayContext& context, const SceneObject& seagull, const SceneObject& pursuers) {
  Engine& engine = context.engine;
  const double now = engine.time.unscaledTime;
  Vec2 bird;
  if (!autoplay::WorldToScreen(engine, seagull.transform.Position(), bird)) return;
  const Vec2* aim = nullptr;
  float nearest = 1e9f;
  Vec2 best{0.0f};
  for (int i = 0; i < pursuers.ChildCount(); ++i) {
    const SceneObject* area = pursuers.Child(i)->Child(0);
    Vec2 s;
    if (!area || !Shown(area) || !autoplay::SeenOnScreen(engine, area->transform.Position(), s)) continue;
    Track& track = tracks_[autoplay::ObjectKey(*area)];
    const float gap = glm::length(s - bird);
    const float dt = static_cast<float>(now - track.at);
    const bool fresh = track.at >= 0.0 && dt > 0.0f && dt < 0.5f;
    if (fresh) track.velocity = glm::mix(track.velocity, (s - track.screen) / dt, kSmoothing);
    const bool coming = fresh && gap < track.gap - 1e-3f && !Dazed(*area);
    track = {s, track.velocity, gap, now};
    if (!coming || gap >= nearest) continue;
    nearest = gap;
    best = s + track.velocity * kLead;
    aim = &best;
  }
  if (!aim || now < nextTap_) return;
  context.finger.Tap(*aim);
  nextTap_ = now + kBetweenTaps;
}

void EscapeStrategy::Play(AutoplayContext& context) {
  Engine& engine = context.engine;
  SceneObject* seagull = autoplay::Player(engine);
  auto* escape = seagull ? seagull->GetComponent<EscapeGame>() : nullptr;
  SceneObject* variant = escape ? autoplay::DayVariant(engine, escape->Game.Get()) : nullptr;
  SceneObject* pursuers = variant ? variant->Child(1) : nullptr;
  if (!escape || !escape->isStart || !pursuers) return;
  if (context.clumsy) return PlayAsBeginner(context, *seagull, *pursuers);
  const bool missing = miss_.Decide(context);
  if (wait_ > 0) --wait_;
  const Vec3 at = seagull->transform.Position();
  SceneObject* nearest = nullptr;
  float best = kTapDistance;
  for (int i = 0; i < pursuers->ChildCount(); ++i) {
    SceneObject* pursuer = pursuers->Child(i);
    const Vec3 p = pursuer->transform.Position();
    const auto last = seen_.find(autoplay::ObjectKey(*pursuer));
    const bool running = last != seen_.end() && glm::length(p - last->second) > 1e-4f;
    seen_[autoplay::ObjectKey(*pursuer)] = p;
    const float d = glm::length(p - at);
    if (running && d < best && Shown(pursuer->Child(0))) best = d, nearest = pursuer;
  }
  if (missing || wait_ > 0 || !nearest) return;
  Vec2 point;
  if (!autoplay::WorldToScreen(engine, nearest->Child(0)->transform.Position(), point)) return;
  context.finger.Tap(point);
  wait_ = kTapFrames;
}

}  // namespace sg
