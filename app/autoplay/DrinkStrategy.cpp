/*
 * Decides frame by frame whether the thumb drinks. Play gathers the seagull, the person, their
 * view and the text above them, lifts the finger if one is lacking, and otherwise asks the
 * expert's or the beginner's rule. Each rule takes a speed from the difference between this
 * reading and the last, which the strategy keeps between calls. A deliberate miss replaces the
 * rule's answer afterwards.
 */
#include "app/autoplay/DrinkStrategy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/math/Euler.h"
#include "engine/physics/MeshCollider.h"
#include "game/missions/drink/DrinkGame.h"
#include "game/people/DrinkSight.h"

namespace sg {
namespace {

using autoplay::Shown;

// Pixels from p to the triangle abc on the screen; 0 inside it.
float GapToTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Equal signs for all three sides put p inside, whichever way the projected triangle winds on
  // the screen.
  const auto side = [](Vec2 u, Vec2 v, Vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
  const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
  if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return 0.0f;
  const auto toSegment = [p](Vec2 u, Vec2 v) {
    const Vec2 uv = v - u;
    const float len2 = glm::dot(uv, uv);
    // For u (0,0), v (10,0) and p (13,4), t is clamped from 1.3 to 1 and the distance is 5. Two
    // corners on one spot give len2 0, which must not be divided by.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - u, uv) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (u + t * uv));
  };
  return std::min({toSegment(a, b), toSegment(b, c), toSegment(c, a)});
}

}  // namespace

void DrinkStrategy::Play(AutoplayContext& context) {
  Engine& engine = context.engine;
  SceneObject* seagull = autoplay::Player(engine);
  auto* drink = seagull ? seagull->GetComponent<DrinkGame>() : nullptr;
  const SceneObject* person = drink ? drink->PeopleBar.Get() : nullptr;
  const SceneObject* view = person ? DrinkSight::ViewOf(*person) : nullptr;
  const SceneObject* label = engine.Find("PeopleBarText");
  const auto* text = label ? label->GetComponent<TextMesh>() : nullptr;
  if (!drink || !Shown(drink->DrinkBarre) || !view || !text) return autoplay::LiftFinger(context.finger);
  const bool missing = miss_.Decide(context);
  const std::string shown = Shown(label) ? text->text : std::string();
  bool hold = context.clumsy ? BeginnerHolds(context, *view, *seagull, shown)
                             : ExpertHolds(context, *person, *view, *seagull, shown);
  // The rule has run even on a miss, so its last reading stays current; only its answer is
  // replaced.
  if (missing) hold = shown == "!";
  autoplay::HoldScreen(engine, context.finger, hold);
}

bool DrinkStrategy::ExpertHolds(AutoplayContext& context, const SceneObject& person, const SceneObject& view,
                                const SceneObject& seagull, const std::string& text) {
  Engine& engine = context.engine;
  const Vec3 apex = person.transform.Position();
  const float yaw = BearingOf(view.transform.Position() - apex);
  const float turn = seen_ ? DeltaAngle(lastYaw_, yaw) / engine.time.deltaTime : 0.0f;
  seen_ = true;
  lastYaw_ = yaw;
  const auto* volume = view.GetComponent<MeshCollider>();
  // Half the angle the view opens to: a volume 4 wide and 4 long gives atan(2 / 4), about 27
  // degrees.
  const float half = volume ? glm::degrees(std::atan2(0.5f * volume->meshSize.x, volume->meshSize.y)) : 30.0f;
  const float off = DeltaAngle(yaw, BearingOf(seagull.transform.Position() - apex));  // how far it looks beside
  // A turn with the same sign as the offset is closing in. With half at 30 the thumb is up within
  // 55 degrees anyway; a turn of 100 degrees a second toward the seagull widens that to 85.
  const bool toward = turn * off > 0.0f && std::fabs(off) - half - kMargin < std::fabs(turn) * kLookAhead;
  // The first sighting's time is kept while the "?" stays, so one that outlasts kCueFor stops
  // counting until the text has changed.
  if (text == "?" && cueAt_ < 0.0) cueAt_ = engine.time.time;
  if (text != "?") cueAt_ = -1.0;
  const bool cue = cueAt_ >= 0.0 && engine.time.time - cueAt_ < kCueFor;
  return !cue && text != "!" && std::fabs(off) > half + kMargin && !toward;
}

// NOTE: the gap is read every frame, so its fall per second is how fast the drawn view closes in; a turn
// away from the seagull, or a person at rest, lets the thumb down once the gap is wide enough.
bool DrinkStrategy::BeginnerHolds(AutoplayContext& context, const SceneObject& view, const SceneObject& seagull,
                                  const std::string& text) {
  const float gap = DrawnGap(context, view, seagull);
  const float dt = context.engine.time.deltaTime;
  const float closing = seen_ && gap >= 0.0f && lastGap_ >= 0.0f && dt > 0.0f ? (lastGap_ - gap) / dt : 0.0f;
  seen_ = true;
  lastGap_ = gap;
  if (text == "?" || text == "!") return false;
  if (gap < 0.0f) return true;  // no view drawn: nobody can see the seagull
  // A gap going from 210 to 200 pixels in 0.02 s closes at 500 a second, so the thumb waits for
  // more than 540. A widening gap makes closing negative, and the first test then still keeps the
  // 40 pixels.
  return gap > kNearPixels && gap > kNearPixels + closing * kBeginnersLookAhead;
}

// A single vertex that cannot be projected makes the whole result -1, which BeginnerHolds takes as
// no view drawn.
float DrinkStrategy::DrawnGap(AutoplayContext& context, const SceneObject& view, const SceneObject& seagull) {
  const auto* renderer = view.GetComponent<MeshRenderer>();
  const MeshData* mesh = renderer && renderer->Enabled() && Shown(&view) ? renderer->Mesh() : nullptr;
  Vec2 bird;
  if (!mesh || !autoplay::WorldToScreen(context.engine, seagull.transform.Position(), bird)) return -1.0f;
  std::vector<Vec2> drawn(mesh->positions.size());
  for (size_t i = 0; i < drawn.size(); ++i)
    if (!autoplay::WorldToScreen(context.engine, view.transform.TransformPoint(mesh->positions[i]), drawn[i]))
      return -1.0f;
  float gap = -1.0f;
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const float g =
        GapToTriangle(bird, drawn[mesh->indices[i]], drawn[mesh->indices[i + 1]], drawn[mesh->indices[i + 2]]);
    // The -1 start means no triangle measured yet, so the first one sets the gap.
    if (gap < 0.0f || g < gap) gap = g;
  }
  return gap;
}

}  // namespace sg
