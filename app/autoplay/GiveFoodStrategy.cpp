#include "app/autoplay/GiveFoodStrategy.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay/Beginner.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/missions/give_food/FoodMover.h"
#include "game/missions/give_food/GiveFoodGame.h"

namespace sg {
namespace {

constexpr float kStridePixels = 45.0f;  // the finger's longest move in a frame
constexpr float kGain = 0.5f;           // the piece moves about twice as far as the finger
constexpr int kGiveUpFrames = 240;      // a drag that has not delivered by then is let go
constexpr int kRestFrames = 3;          // between a release and the next press
constexpr float kLookDistance = 0.6f;   // a piece is taken once it has ridden this far, as a person looks first
// The beginner: how long a piece is watched before the press, the lag the press is aimed ahead by (the
// middle of a beginner's reaction), a look after each stroke, and the strokes before a piece is let go.
constexpr double kWatchTime = 0.25;
constexpr double kExpectedLag = 0.55;
constexpr double kLookTime = 0.1;
constexpr int kMaxStrokes = 6;

// The trigger volume named `name` in the day's variant of the mission.
SceneObject* Volume(Engine& engine, const std::string& name) {
  SceneObject* variant = autoplay::DayVariant(engine, engine.Find("GiveFoodGame"));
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
    if (!autoplay::WorldToScreen(engine, o->transform.Position(), screen) || !PointerDrag::OnScreen(engine, screen))
      continue;
    if (!best || o->transform.Position().z > best->transform.Position().z) best = o;
  }
  return best;
}

// Where the place for a piece of this look shows: the red bowl for food, the lid of the bin for bad food.
bool SeePlaceFor(Engine& engine, const SceneObject& piece, Vec2& out) {
  const SceneObject* variant = autoplay::DayVariant(engine, engine.Find("GiveFoodGame"));
  const SceneObject* place = variant ? variant->FindByPath(piece.name == "Bad" ? "Bin/Lid" : "Bowl") : nullptr;
  return autoplay::Shown(place) && autoplay::WorldToScreen(engine, place->transform.Position(), out);
}

// The piece on the belt that shows nearest the belt's end (lowest first on the screen's left, where the
// belt runs), free: not lit as held, and still riding.
SceneObject* PieceInSight(Engine& engine, const std::vector<Handle<SceneObject>>& tried) {
  SceneObject* best = nullptr;
  Vec2 bestAt{0.0f};
  Scene& scene = engine.ActiveScene();
  for (int i = 0; i < scene.RootCount(); ++i) {
    SceneObject* o = scene.Root(i);
    Vec2 at;
    if (!o->GetComponent<FoodMover>() || !o->ActiveInHierarchy() || autoplay::Shown(o->Child(0))) continue;
    if (std::find(tried.begin(), tried.end(), Handle<SceneObject>(o)) != tried.end()) continue;
    if (!autoplay::WorldToScreen(engine, o->transform.Position(), at) || !PointerDrag::OnScreen(engine, at)) continue;
    if (!best || at.x < bestAt.x) {
      best = o;
      bestAt = at;
    }
  }
  return best;
}

}  // namespace

// The beginner: looks at a piece for a moment to see how it rides, presses where it will be once the hand
// gets there, and once it lights up as held, carries it in strokes of half the way left on the screen (it
// goes twice as far as the finger), a look after each, until it is taken.
void GiveFoodStrategy::PlayByEye(AutoplayContext& context) {
  Engine& engine = context.engine;
  const double now = engine.time.unscaledTime;
  if (now < waitUntil_) return;
  SceneObject* piece = piece_.Get();
  if (!piece) {
    LookForPiece(context);
    return;
  }
  Vec2 at, to;
  const bool seen = autoplay::WorldToScreen(engine, piece->transform.Position(), at);
  if (!watched_) {
    // The look: the piece's ride across the screen over a short while, then the press ahead of it.
    watched_ = true;
    if (!seen) return Forget(context);
    seenAt_ = at;
    waitUntil_ = now + kWatchTime;
    return;
  }
  if (!pressed_) {
    if (!seen) return Forget(context);
    const Vec2 speed = (at - seenAt_) / static_cast<float>(kWatchTime);
    finger_ = at + speed * static_cast<float>(kExpectedLag);
    context.finger.Press(finger_);
    pressed_ = true;
    strokes_ = 0;
    waitUntil_ = now + autoplay::Beginner::kMaxReaction + kLookTime;
    return;
  }
  if (!seen || !autoplay::Shown(piece->Child(0)) || !SeePlaceFor(engine, *piece, to) || ++strokes_ > kMaxStrokes)
    return Forget(context);  // missed, taken, or it would not go
  finger_ = glm::clamp(finger_ + (to - at) * kGain, Vec2(1.0f), engine.screenSize - 1.0f);
  context.finger.MoveTo(finger_);
  waitUntil_ = now + autoplay::Beginner::kMaxReaction + kLookTime;
}

void GiveFoodStrategy::LookForPiece(AutoplayContext& context) {
  autoplay::LiftFinger(context.finger);
  SceneObject* piece = PieceInSight(context.engine, tried_);
  if (!piece) return;
  piece_ = piece;
  tried_.emplace_back(piece);
  watched_ = pressed_ = false;
}

void GiveFoodStrategy::Forget(AutoplayContext& context) {
  context.finger.Release();
  piece_.Reset();
  waitUntil_ = context.engine.time.unscaledTime + autoplay::Beginner::kMaxReaction + kLookTime;
}

void GiveFoodStrategy::Play(AutoplayContext& context) {
  const GiveFoodGame* mission = autoplay::OnCamera<GiveFoodGame>(context.engine);
  if (!mission || !mission->isStart) {
    autoplay::LiftFinger(context.finger);
    piece_.Reset();
    return;
  }
  miss_.Decide(context);
  if (rest_.Resting(kRestFrames)) return;
  if (context.clumsy) {
    PlayByEye(context);
    return;
  }
  if (piece_)
    Steer(context);
  else
    PickPiece(context);
}

void GiveFoodStrategy::PickPiece(AutoplayContext& context) {
  Engine& engine = context.engine;
  const GiveFoodGame* mission = autoplay::OnCamera<GiveFoodGame>(engine);
  SceneObject* piece = NextPiece(engine, mission && autoplay::Shown(mission->Tuto));
  if (!piece) return;
  const bool good = piece->name == "Food";
  SceneObject* target = Volume(engine, miss_.Missing() ? (good ? "Bad" : "Food") : piece->name);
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
    rest_.Rest(kRestFrames);
    return;
  }
  Vec2 step = (to - at) * kGain;
  if (const float length = glm::length(step); length > kStridePixels) step *= kStridePixels / length;
  finger_ = glm::clamp(finger_ + step, Vec2(1.0f), engine.screenSize - 1.0f);
  context.finger.MoveTo(finger_);
}

}  // namespace sg
