/*
 * Plays the ring-throwing mission as a loop of four phases, one step per frame: choose a swimmer,
 * take hold of the stick, turn the ring and let go, then follow the ring down. Each landing goes
 * into one search as a pair, the angles at release and the offset from the swimmer, and the next
 * aim comes from that search. The search lasts until the swimmer loses its mark or the settled aim
 * has been thrown; then a swimmer is chosen afresh.
 */
#include "app/autoplay/SavePeopleStrategy.h"

#include "app/autoplay/Finger.h"
#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Joystick.h"
#include "game/missions/save_people/SavePeopleGame.h"

namespace sg {
namespace {

constexpr float kSettled = 0.2f;  // degrees from the angles asked
constexpr float kDownAt = 0.3f;   // a ring is down once this low above the swimmer's feet line

bool Marked(const SceneObject* person) { return person && autoplay::Shown(person->FindChild("ArrowButtomRed(Clone)")); }

}  // namespace

void SavePeopleStrategy::Play(AutoplayContext& context) {
  SavePeopleGame* game = autoplay::OnCamera<SavePeopleGame>(context.engine);
  if (context.clumsy) {
    beginner_.Play(context, game ? game->lineRenderer.Get() : nullptr, game && autoplay::Shown(game->UI));
    return;
  }
  if (!game || !game->isStart || !game->Ring || !game->variableJoystick) {
    thumb_.Lift(context.finger);
    return;
  }
  switch (phase_) {
    case Phase::Choose:
      Choose(context, *game);
      break;
    case Phase::Grab:
      if (thumb_.Grab(context.finger, *game->variableJoystick, *game->Ring, near_)) {
        phase_ = Phase::Aim;
        still_ = -1.0;
      }
      break;
    case Phase::Aim:
      Aim(context, *game);
      break;
    case Phase::Fly:
      Fly(context, *game);
      break;
  }
}

// With no target the phase stays Choose, so the next frame asks again. A new target gets a new
// search, started from the angles the ring has now.
void SavePeopleStrategy::Choose(AutoplayContext& context, SavePeopleGame& game) {
  SceneObject* ring = game.Ring.Get();
  SceneObject* target = autoplay::NextTarget(context.engine, ring->transform.Position(), tries_);
  target_ = target;
  if (!target) return;
  near_ = autoplay::LauncherAngles(*ring, near_);
  search_ = autoplay::AimSearch({near_}, kThrowsEach, kOnTarget);
  if (!dragged_) ReadTheFirstLine(game, *target);
  phase_ = Phase::Grab;
}

void SavePeopleStrategy::ReadTheFirstLine(SavePeopleGame& game, SceneObject& target) {
  LineRenderer* line = game.lineRenderer.Get();
  const Vec3 spot = target.transform.Position();
  // Read at the same height as Fly reads a landing, so both kinds of look compare. Down at x 3.5
  // with the swimmer at 3.0 is an offset of 0.5.
  const std::optional<Vec3> down =
      line ? autoplay::WhereItComesDown(line->WorldPositions(), spot.y + kDownAt) : std::nullopt;
  if (down) search_.Observe(near_, {down->x - spot.x, down->z - spot.z});
}

// Turns the ring to the aim asked and throws once it has been still there a moment (or as far as this
// drag reaches: the next drag goes on from there).
void SavePeopleStrategy::Aim(AutoplayContext& context, SavePeopleGame& game) {
  const Vec2 asked = search_.Done() ? search_.Throwing() : search_.Next();
  const bool reachable = thumb_.Steer(context.finger, *game.variableJoystick, asked);
  const Vec2 now = autoplay::LauncherAngles(*game.Ring, asked);
  const double time = context.engine.time.time;
  dragged_ = true;
  // An aim out of reach skips this wait, and the ring is thrown from wherever the drag got it.
  if (reachable && glm::length(now - asked) > kSettled) {
    still_ = -1.0;
    return;
  }
  if (still_ < 0.0) still_ = time;
  if (time - still_ < kSettle) return;
  // The list must be taken before the lift, which throws: a ring already in it would never be
  // found by FindThrown.
  seenRings_.clear();
  const Scene& scene = context.engine.ActiveScene();
  for (int i = 0; i < scene.RootCount(); ++i) seenRings_.insert(autoplay::ObjectKey(*scene.Root(i)));
  // The angles reached, not those asked, so that the search pairs the landing with its true aim.
  thrownAt_ = now;
  thumb_.Lift(context.finger);
  releasedAt_ = time;
  thrown_ = nullptr;
  phase_ = Phase::Fly;
}

SceneObject* SavePeopleStrategy::FindThrown(AutoplayContext& context, const SavePeopleGame& game) {
  const std::string name = game.Ring->name + "(Clone)";
  const Scene& scene = context.engine.ActiveScene();
  for (int i = 0; i < scene.RootCount(); ++i) {
    SceneObject* root = scene.Root(i);
    if (root->name == name && !seenRings_.count(autoplay::ObjectKey(*root))) return root;
  }
  return nullptr;
}

// Follows the ring down; its landing, against the swimmer's place, is one more look for the search.
void SavePeopleStrategy::Fly(AutoplayContext& context, SavePeopleGame& game) {
  SceneObject* target = target_.Get();
  if (!Marked(target)) {
    phase_ = Phase::Choose;
    return;
  }
  if (!thrown_) thrown_ = FindThrown(context, game);
  SceneObject* ring = thrown_.Get();
  const double flying = context.engine.time.time - releasedAt_;
  if (!ring) {
    if (flying > kFlight) phase_ = Phase::Grab;  // no ring came: throw again
    return;
  }
  const Vec3 at = ring->transform.Position();
  const Vec3 spot = target->transform.Position();
  const auto* body = ring->GetComponent<RigidBody>();
  // A ring still rising through this height has not landed.
  const bool falling = body && body->Velocity().y < 0.0f;
  if (!((falling && at.y <= spot.y + kDownAt) || flying > kFlight)) return;
  // Asked before Observe, so that it tells about the aim just thrown and not the search after this
  // landing.
  const bool last = search_.Done();  // this was the throw at the aim the search settled on
  search_.Observe(thrownAt_, {at.x - spot.x, at.z - spot.z});
  phase_ = last ? Phase::Choose : Phase::Grab;
}

}  // namespace sg
