#include "app/autoplay/CanonStrategy.h"

#include "app/autoplay/Finger.h"
#include "app/autoplay/LaunchSight.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/missions/cannon/CanonGame.h"

namespace sg {
namespace {

constexpr float kSettled = 0.2f;  // degrees from the angles asked
constexpr float kDownAt = 0.3f;   // a shell is down once this low above the person's feet

bool Marked(const SceneObject* person) { return person && autoplay::Shown(person->FindChild("ArrowButtomRed(Clone)")); }

}  // namespace

void CanonStrategy::Play(AutoplayContext& context) {
  CanonGame* game = autoplay::OnCamera<CanonGame>(context.engine);
  if (context.clumsy) {
    beginner_.Play(context, game ? game->lineRenderer.Get() : nullptr, game && autoplay::Shown(game->UI));
    return;
  }
  if (!game || !game->isStart || !game->Bazooka || !game->Poop || !game->variableJoystick) {
    thumb_.Lift(context.finger);
    return;
  }
  if (phase_ != Phase::Choose && !Marked(target_.Get())) phase_ = Phase::Choose;
  switch (phase_) {
    case Phase::Choose:
      Choose(context, *game);
      break;
    case Phase::Grab:
      if (thumb_.Grab(context.finger, *game->variableJoystick, *game->Bazooka, near_)) {
        phase_ = Phase::Aim;
        still_ = -1.0;
      }
      break;
    case Phase::Aim:
      Aim(context, *game);
      break;
    case Phase::Watch:
      Watch(context, *game);
      break;
    case Phase::Hold:
      thumb_.Steer(context.finger, *game->variableJoystick, search_.Throwing());
      if (context.engine.time.time - holding_ > kCaught) phase_ = Phase::Choose;
      break;
  }
}

void CanonStrategy::Choose(AutoplayContext& context, CanonGame& game) {
  SceneObject* launcher = game.Bazooka.Get();
  SceneObject* target = autoplay::NextTarget(context.engine, launcher->transform.Position(), tries_);
  target_ = target;
  if (!target) return;
  near_ = autoplay::LauncherAngles(*launcher, near_);
  search_ = autoplay::AimSearch({near_}, kShellsEach, kOnTarget);
  LineRenderer* line = game.lineRenderer.Get();
  const Vec3 spot = target->transform.Position();
  if (firstLook_ && line)
    if (const std::optional<Vec3> down = autoplay::WhereItComesDown(line->WorldPositions(), spot.y + kDownAt))
      search_.Observe(near_, {down->x - spot.x, down->z - spot.z});
  firstLook_ = false;
  // NOTE: the thumb stays down from person to person; lifting it fires nothing but keeps the aim.
  phase_ = thumb_.Held() ? Phase::Aim : Phase::Grab;
  still_ = -1.0;
}

// Holds the aim asked for; the first shell fired after it has been still a moment is the one to watch.
// An aim beyond this drag's reach: the thumb is lifted and put down again, the next drag starts there.
void CanonStrategy::Aim(AutoplayContext& context, CanonGame& game) {
  const Vec2 asked = search_.Done() ? search_.Throwing() : search_.Next();
  if (!thumb_.Steer(context.finger, *game.variableJoystick, asked)) {
    thumb_.Lift(context.finger);
    phase_ = Phase::Grab;
    return;
  }
  const double time = context.engine.time.time;
  if (glm::length(autoplay::LauncherAngles(*game.Bazooka, asked) - asked) > kSettled) {
    still_ = -1.0;
    return;
  }
  if (still_ < 0.0) {
    still_ = time;
    const Scene& scene = context.engine.ActiveScene();
    for (int i = 0; i < scene.RootCount(); ++i) seen_.insert(autoplay::ObjectKey(*scene.Root(i)));
  }
  if (time - still_ < kSettle) return;
  if (search_.Done()) {
    holding_ = time;
    phase_ = Phase::Hold;
    return;
  }
  if (SceneObject* shell = NewShell(context, game)) {
    shell_ = shell;
    aim_ = autoplay::LauncherAngles(*game.Bazooka, asked);
    lastSeen_ = shell->transform.Position();
    phase_ = Phase::Watch;
  }
}

SceneObject* CanonStrategy::NewShell(AutoplayContext& context, const CanonGame& game) {
  const std::string name = game.Poop->name + "(Clone)";
  const Scene& scene = context.engine.ActiveScene();
  SceneObject* found = nullptr;
  for (int i = 0; i < scene.RootCount(); ++i) {
    SceneObject* root = scene.Root(i);
    if (seen_.insert(autoplay::ObjectKey(*root)).second && root->name == name) found = root;
  }
  return found;
}

// Follows the shell down: where it splashes (its last place before it went) or comes down low, against the
// person's place, is one more look; then the next aim.
void CanonStrategy::Watch(AutoplayContext& context, CanonGame& game) {
  thumb_.Steer(context.finger, *game.variableJoystick, aim_);
  SceneObject* shell = shell_.Get();
  const Vec3 spot = target_->transform.Position();
  if (shell) lastSeen_ = shell->transform.Position();
  if (shell && lastSeen_.y > spot.y + kDownAt) return;
  search_.Observe(aim_, {lastSeen_.x - spot.x, lastSeen_.z - spot.z});
  phase_ = Phase::Aim;
  still_ = -1.0;
}

}  // namespace sg
