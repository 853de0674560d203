#include "app/autoplay/GiveFoodStrategy.h"

#include <algorithm>
#include <string>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/game_flow/GameController.h"
#include "game/missions/give_food/FoodMover.h"
#include "game/missions/give_food/GiveFoodGame.h"

namespace sg {
namespace {

constexpr float kStridePixels = 45.0f;  // the finger's longest move in a frame
constexpr float kGain = 0.5f;           // the piece moves about twice as far as the finger
constexpr int kGiveUpFrames = 240;      // a drag that has not delivered by then is let go
constexpr int kRestFrames = 3;          // between a release and the next press
constexpr float kLookDistance = 0.6f;   // a piece is taken once it has ridden this far, as a person looks first

// The trigger volume named `name` in the day's variant of the mission.
SceneObject* Volume(Engine& engine, const std::string& name) {
  const GameController* controller = autoplay::OnCamera<GameController>(engine);
  SceneObject* container = engine.Find("GiveFoodGame");
  SceneObject* variant = container && controller ? container->Child(controller->kind) : nullptr;
  for (int i = 0; variant && i < variant->ChildCount(); ++i) {
    SceneObject* child = variant->Child(i);
    const Collider* collider = child->GetComponent<Collider>();
    if (child->name == name && collider && collider->isTrigger) return child;
  }
  return nullptr;
}

// The piece on the belt nearest its end that shows on the screen and has ridden a little (any piece while
// the tutorial's hand shows: the belt stands still then), free to take.
SceneObject* NextPiece(Engine& engine, bool handShown) {
  const SceneObject* spawn = engine.Find("SpawnFoodPos");
  if (!spawn) return nullptr;
  SceneObject* best = nullptr;
  Scene& scene = engine.ActiveScene();
  for (int i = 0; i < scene.RootCount(); ++i) {
    SceneObject* o = scene.Root(i);
    const FoodMover* mover = o->GetComponent<FoodMover>();
    Vec2 screen;
    if (!mover || !o->ActiveInHierarchy() || mover->Finished() || mover->Held()) continue;
    if (!handShown && o->transform.Position().z < spawn->transform.Position().z + kLookDistance) continue;
    if (!autoplay::WorldToScreen(engine, o->transform.Position(), screen) || !PointerDrag::OnScreen(engine, screen)) continue;
    if (!best || o->transform.Position().z > best->transform.Position().z) best = o;
  }
  return best;
}

}  // namespace

void GiveFoodStrategy::Play(AutoplayContext& context) {
  const GiveFoodGame* mission = autoplay::OnCamera<GiveFoodGame>(context.engine);
  if (!mission || !mission->isStart) {
    if (context.finger.Down()) context.finger.Release();
    piece_.Reset();
    return;
  }
  if (!decided_) {
    decided_ = true;
    missing_ = context.missesLeft > 0;
    if (missing_) --context.missesLeft;
  }
  if (!begun_) {
    // NOTE: the tap on start is still lifting: a press in the same poll would be released with it.
    begun_ = true;
    rest_ = kRestFrames;
  }
  if (rest_ > 0) {
    --rest_;
    return;
  }
  if (piece_) Steer(context);
  else PickPiece(context);
}

void GiveFoodStrategy::PickPiece(AutoplayContext& context) {
  Engine& engine = context.engine;
  const GiveFoodGame* mission = autoplay::OnCamera<GiveFoodGame>(engine);
  SceneObject* piece = NextPiece(engine, mission && autoplay::Shown(mission->Tuto));
  if (!piece) return;
  const bool good = piece->name == "Food";
  SceneObject* target = Volume(engine, missing_ ? (good ? "Bad" : "Food") : piece->name);
  if (!target || !autoplay::WorldToScreen(engine, piece->transform.Position(), finger_)) return;
  context.finger.Press(finger_);
  piece_ = piece;
  target_ = target;
  frames_ = 0;
}

void GiveFoodStrategy::Steer(AutoplayContext& context) {
  Engine& engine = context.engine;
  SceneObject* piece = piece_.Get();
  const FoodMover* mover = piece ? piece->GetComponent<FoodMover>() : nullptr;
  Vec2 at, to;
  const bool seen = mover && target_ && autoplay::WorldToScreen(engine, piece->transform.Position(), at) &&
                    autoplay::WorldToScreen(engine, target_->transform.Position(), to);
  // A press that missed the piece (another took the pointer) shows as a piece that is not held.
  const bool lost = frames_ > 2 && mover && !mover->Held() && !mover->Finished();
  if (!seen || mover->Finished() || lost || ++frames_ > kGiveUpFrames) {
    context.finger.Release();
    piece_.Reset();
    rest_ = kRestFrames;
    return;
  }
  Vec2 step = (to - at) * kGain;
  if (const float length = glm::length(step); length > kStridePixels) step *= kStridePixels / length;
  finger_ = glm::clamp(finger_ + step, Vec2(1.0f), engine.screenSize - 1.0f);
  context.finger.MoveTo(finger_);
}

}  // namespace sg
