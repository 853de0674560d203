#include "app/autoplay/ThrowPoopStrategy.h"

#include "app/autoplay/Finger.h"
#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/missions/throw_poop/ThrowPoopGame.h"

namespace sg {
namespace {

// The preview is recomputed every 0.5 s: a line looked at this long after the aim settled is fresh.
constexpr double kFreshLine = ThrowPoopGame::kPreviewPeriod + 0.1;
constexpr float kSettled = 0.2f;      // degrees from the angles asked
constexpr float kBodyMiddle = 0.95f;  // height above a person's feet the line should pass through
// The first aims after the launcher's own: lobbed (the throw's elevation grows as its angle about z
// shrinks), then flatter.
constexpr Vec2 kLob{0.0f, -22.0f};
constexpr Vec2 kFlat{0.0f, 10.0f};

}  // namespace

void ThrowPoopStrategy::Play(AutoplayContext& context) {
  ThrowPoopGame* game = autoplay::OnCamera<ThrowPoopGame>(context.engine);
  if (context.clumsy) {
    beginner_.Play(context, game ? game->lineRenderer.Get() : nullptr, game && autoplay::Shown(game->UI));
    return;
  }
  if (!game || !game->isStart || !game->PoopToThrow || !game->variableJoystick) {
    thumb_.Lift(context.finger);
    return;
  }
  switch (phase_) {
    case Phase::Choose:
      Choose(context, *game);
      break;
    case Phase::Grab:
      if (thumb_.Grab(context.finger, *game->variableJoystick, *game->PoopToThrow, rest_)) phase_ = Phase::Search;
      break;
    case Phase::Search:
      Search(context, *game);
      break;
    case Phase::Throw:
      if (HeldFresh(context, *game, search_.Throwing())) Release(context);
      break;
    case Phase::Watch: {
      SceneObject* target = target_.Get();
      const bool hit = !target || !autoplay::Shown(target->FindChild("ArrowButtomRed(Clone)"));
      if (hit || context.engine.time.time - thrownAt_ > kFlight) phase_ = Phase::Choose;
      break;
    }
  }
}

void ThrowPoopStrategy::Choose(AutoplayContext& context, ThrowPoopGame& game) {
  SceneObject* launcher = game.PoopToThrow.Get();
  target_ = autoplay::NextTarget(context.engine, launcher->transform.Position(), tries_);
  if (!target_) return;
  rest_ = autoplay::LauncherAngles(*launcher, rest_);
  search_ = autoplay::AimSearch({rest_, rest_ + kLob, rest_ + kFlat}, kLooksEach, kOnTarget);
  if (!thumb_.Held()) thumb_ = autoplay::LauncherStick(game.AimRange());
  steady_ = false;
  phase_ = Phase::Grab;
}

// Holds each aim the search asks for until a fresh line shows where it comes down.
void ThrowPoopStrategy::Search(AutoplayContext& context, ThrowPoopGame& game) {
  SceneObject* target = target_.Get();
  LineRenderer* line = game.lineRenderer.Get();
  if (!target || !line) {
    phase_ = Phase::Choose;
    return;
  }
  const Vec2 asked = search_.Next();
  if (!HeldFresh(context, game, asked)) return;
  const Vec3 spot = target->transform.Position();
  const std::optional<Vec3> down = autoplay::WhereItComesDown(line->WorldPositions(), spot.y + kBodyMiddle);
  if (!down) return;
  search_.Observe(autoplay::LauncherAngles(*game.PoopToThrow, asked), {down->x - spot.x, down->z - spot.z});
  steady_ = false;
  if (search_.Done()) phase_ = Phase::Throw;
}

// NOTE: an aim beyond this drag's reach is thrown at as far as it goes; the next drag starts from there.
bool ThrowPoopStrategy::HeldFresh(AutoplayContext& context, ThrowPoopGame& game, Vec2 angles) {
  if (!thumb_.Steer(context.finger, *game.variableJoystick, angles)) {
    Release(context);
    return false;
  }
  const double time = context.engine.time.time;
  if (glm::length(autoplay::LauncherAngles(*game.PoopToThrow, angles) - angles) > kSettled) {
    steady_ = false;
    return false;
  }
  if (!steady_) steadySince_ = time;
  steady_ = true;
  return time - steadySince_ >= kFreshLine;
}

void ThrowPoopStrategy::Release(AutoplayContext& context) {
  thumb_.Lift(context.finger);
  thrownAt_ = context.engine.time.time;
  phase_ = Phase::Watch;
}

}  // namespace sg
