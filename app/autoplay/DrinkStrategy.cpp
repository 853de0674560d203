#include "app/autoplay/DrinkStrategy.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/MeshCollider.h"
#include "game/game_flow/GameController.h"
#include "game/missions/drink/DrinkGame.h"

namespace sg {
namespace {

using autoplay::Shown;

float YawOf(Vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

// a - b in (-180, 180].
float AngleBetween(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// The person's red view: the first "RedViewDrink" below them.
const SceneObject* ViewOf(const SceneObject* person) {
  for (int i = 0; person && i < person->ChildCount(); ++i)
    for (int j = 0; j < person->Child(i)->ChildCount(); ++j)
      if (person->Child(i)->Child(j)->tag == "RedViewDrink") return person->Child(i)->Child(j);
  return nullptr;
}

}  // namespace

void DrinkStrategy::Play(AutoplayContext& context) {
  Engine& engine = context.engine;
  GameController* controller = autoplay::OnCamera<GameController>(engine);
  SceneObject* seagull = controller ? controller->Player.Get() : nullptr;
  auto* drink = seagull ? seagull->GetComponent<DrinkGame>() : nullptr;
  const SceneObject* person = drink ? drink->PeopleBar.Get() : nullptr;
  const SceneObject* view = ViewOf(person);
  const SceneObject* label = engine.Find("PeopleBarText");
  const auto* text = label ? label->GetComponent<TextMesh>() : nullptr;
  if (!drink || !Shown(drink->DrinkBarre) || !view || !text) {
    if (context.finger.Down()) context.finger.Release();
    return;
  }
  if (!decided_) {
    decided_ = true;
    missing_ = context.missesLeft > 0;
    if (missing_) --context.missesLeft;
  }
  const Vec3 apex = person->transform.Position();
  const float yaw = YawOf(view->transform.Position() - apex);
  const float turn = seen_ ? AngleBetween(yaw, lastYaw_) / engine.time.deltaTime : 0.0f;
  seen_ = true;
  lastYaw_ = yaw;
  const auto* volume = view->GetComponent<MeshCollider>();
  const float half = volume ? glm::degrees(std::atan2(0.5f * volume->meshSize.x, volume->meshSize.y)) : 30.0f;
  const float off = AngleBetween(YawOf(seagull->transform.Position() - apex), yaw);  // how far it looks beside
  // NOTE: the beginner's thumb comes up a reaction late, so it gets out of the way of a turn that far ahead.
  const float ahead = context.clumsy ? kBeginnersLookAhead : kLookAhead;
  const float margin = context.clumsy ? kBeginnersMargin : kMargin;
  const bool toward = turn * off > 0.0f && std::fabs(off) - half - margin < std::fabs(turn) * ahead;
  if (text->text == "?" && cueAt_ < 0.0) cueAt_ = engine.time.time;
  if (text->text != "?") cueAt_ = -1.0;
  const bool cue = cueAt_ >= 0.0 && engine.time.time - cueAt_ < kCueFor;
  bool hold = !cue && text->text != "!" && std::fabs(off) > half + margin && !toward;
  if (missing_) hold = text->text == "!";
  if (hold && !context.finger.Down()) context.finger.Press(autoplay::ScreenSpot(engine, {0.5f, 0.5f}));
  else if (!hold && context.finger.Down()) context.finger.Release();
}

}  // namespace sg
