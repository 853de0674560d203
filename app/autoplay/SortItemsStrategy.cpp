#include "app/autoplay/SortItemsStrategy.h"

#include <cmath>

#include "app/autoplay/Beginner.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "game/missions/common/PointerDrag.h"
#include "game/missions/sort_items/FruitsMove.h"
#include "game/missions/sort_items/SortItemsGame.h"

namespace sg {
namespace {

constexpr float kStridePixels = 40.0f;  // the finger's longest move in a frame
constexpr float kOverBasket = 0.1f;     // metres from the basket's middle, on the ground, to let go
constexpr int kGiveUpFrames = 300;
constexpr int kRestFrames = 3;
constexpr int kFallFrames = 45;  // a let-go fruit falls into its basket meanwhile
// The beginner's eye: a basket's rim reaches this far from its middle, metres; a landing mark within this
// share of it is over the basket; a look after each stroke; a fruit let go after this many strokes.
constexpr float kBasketHalfWidth = 0.26f;
constexpr float kAimedShare = 0.45f;
constexpr double kLookTime = 0.15;
constexpr double kFallTime = 1.0;
constexpr int kMaxStrokes = 8;

// A fruit that does not lie in the basket of its name, and the basket it goes to.
bool NextFruit(Engine& engine, const SortItemsGame& mission, SceneObject*& fruit, SceneObject*& basket) {
  std::vector<SceneObject*> fruits;
  engine.ActiveScene().ForEachObject([&](SceneObject& o) {
    if (o.GetComponent<FruitsMove>() && o.ActiveInHierarchy()) fruits.push_back(&o);
  });
  for (SceneObject* f : fruits) {
    const SceneObject* parent = f->Parent();
    if (parent && parent->tag == "Fruits" && parent->name == f->name) continue;
    for (const Handle<SceneObject>& b : mission.Fruits)
      if (b && b->name == f->name && b->ActiveInHierarchy()) {
        fruit = f;
        basket = b.Get();
        return true;
      }
  }
  return false;
}

// The screen point that puts a fruit dragged at `depth` over `ground` (its x and z): the point above it
// at that depth. Depth grows linearly with height under a tilted camera.
bool PointOver(const Camera& camera, Vec3 ground, float depth, Vec2& out) {
  const float d0 = camera.WorldToScreenPoint({ground.x, 0.0f, ground.z}).z;
  const float d1 = camera.WorldToScreenPoint({ground.x, 1.0f, ground.z}).z;
  if (std::abs(d1 - d0) < 1e-4f) return false;  // a level camera: height does not change depth
  const Vec3 s = camera.WorldToScreenPoint({ground.x, (depth - d0) / (d1 - d0), ground.z});
  out = {s.x, s.y};
  return s.z > 0.0f;
}

// The basket a fruit's look goes to, and where the basket shows: its middle and how far its rim reaches
// across the screen.
struct SeenBasket {
  Vec2 middle{0.0f};
  float reach = 0.0f;
};

bool SeeBasket(Engine& engine, const SceneObject& basket, SeenBasket& seen) {
  Vec2 side;
  const Vec3 at = basket.transform.Position();
  if (!autoplay::WorldToScreen(engine, at, seen.middle) ||
      !autoplay::WorldToScreen(engine, at + Vec3(kBasketHalfWidth, 0.0f, 0.0f), side))
    return false;
  seen.reach = glm::distance(seen.middle, side);
  return true;
}

const SceneObject* BasketFor(const SortItemsGame& mission, const SceneObject& fruit) {
  for (const Handle<SceneObject>& b : mission.Fruits)
    if (b && b->name == fruit.name && b->ActiveInHierarchy()) return b.Get();
  return nullptr;
}

// A fruit that shows on the screen outside the basket of its kind.
SceneObject* FruitToSort(Engine& engine, const SortItemsGame& mission) {
  SceneObject* found = nullptr;
  engine.ActiveScene().ForEachObject([&](SceneObject& o) {
    const SceneObject* basket = o.GetComponent<FruitsMove>() && o.ActiveInHierarchy() ? BasketFor(mission, o) : nullptr;
    Vec2 at;
    SeenBasket seen;
    if (found || !basket || !autoplay::WorldToScreen(engine, o.transform.Position(), at) ||
        !PointerDrag::OnScreen(engine, at) || !SeeBasket(engine, *basket, seen))
      return;
    if (glm::distance(at, seen.middle) > seen.reach) found = &o;
  });
  return found;
}

}  // namespace

void SortItemsStrategy::PlayByEye(AutoplayContext& context, const SortItemsGame& mission) {
  Engine& engine = context.engine;
  const double now = engine.time.unscaledTime;
  if (now < waitUntil_) return;
  SceneObject* fruit = fruit_.Get();
  const SceneObject* basket = fruit ? BasketFor(mission, *fruit) : nullptr;
  if (!fruit || !basket) {
    fruit_ = fruit = FruitToSort(engine, mission);
    if (!fruit || !autoplay::WorldToScreen(engine, fruit->transform.Position(), finger_)) return;
    context.finger.Press(finger_);
    strokes_ = 0;
    waitUntil_ = now + autoplay::Beginner::kMaxReaction + kLookTime;
    return;
  }
  const SceneObject* mark = fruit->FindChild(FruitsMove::kDropMark);
  Vec2 landing;
  SeenBasket seen;
  const bool held = autoplay::Shown(fruit->Child(0));
  if (!held || !autoplay::Shown(mark) || !autoplay::WorldToScreen(engine, mark->transform.Position(), landing) ||
      !SeeBasket(engine, *basket, seen) || ++strokes_ > kMaxStrokes) {
    LetGo(context);  // the press missed it, or it would not go
    return;
  }
  const Vec2 error = seen.middle - landing;
  if (glm::length(error) < seen.reach * kAimedShare) {
    LetGo(context);
    return;
  }
  // One stroke toward the basket, then a look at where the mark has gone.
  finger_ = glm::clamp(finger_ + error, Vec2(1.0f), engine.screenSize - 1.0f);
  context.finger.MoveTo(finger_);
  waitUntil_ = now + autoplay::Beginner::kMaxReaction + kLookTime;
}

void SortItemsStrategy::LetGo(AutoplayContext& context) {
  context.finger.Release();
  fruit_.Reset();
  waitUntil_ = context.engine.time.unscaledTime + autoplay::Beginner::kMaxReaction + kFallTime;
}

void SortItemsStrategy::Play(AutoplayContext& context) {
  const SortItemsGame* mission = autoplay::OnCamera<SortItemsGame>(context.engine);
  if (!mission || !mission->isStart) {
    autoplay::LiftFinger(context.finger);
    fruit_.Reset();
    return;
  }
  if (context.clumsy) {
    PlayByEye(context, *mission);
    return;
  }
  if (rest_.Resting(kRestFrames)) return;
  if (fruit_)
    Steer(context);
  else
    PickFruit(context);
}

void SortItemsStrategy::PickFruit(AutoplayContext& context) {
  Engine& engine = context.engine;
  const SortItemsGame* mission = autoplay::OnCamera<SortItemsGame>(engine);
  const Camera* camera = Camera::Main(engine);
  SceneObject *fruit = nullptr, *basket = nullptr;
  if (!camera || !NextFruit(engine, *mission, fruit, basket)) return;
  const Vec3 screen = camera->WorldToScreenPoint(fruit->transform.Position());
  finger_ = {screen.x, screen.y};
  depth_ = screen.z;
  fruit_ = fruit;
  basket_ = basket;
  frames_ = 0;
  context.finger.Press(finger_);
}

void SortItemsStrategy::Steer(AutoplayContext& context) {
  Engine& engine = context.engine;
  SceneObject* fruit = fruit_.Get();
  const FruitsMove* mover = fruit ? fruit->GetComponent<FruitsMove>() : nullptr;
  const Camera* camera = Camera::Main(engine);
  Vec2 to;
  const bool seen = mover && basket_ && camera && PointOver(*camera, basket_->transform.Position(), depth_, to);
  const bool missed = frames_ > 2 && mover && !mover->Held();
  const Vec3 gap = seen ? fruit->transform.Position() - basket_->transform.Position() : Vec3(0.0f);
  const bool over = seen && std::hypot(gap.x, gap.z) < kOverBasket;
  if (!seen || missed || over || ++frames_ > kGiveUpFrames) {
    context.finger.Release();
    fruit_.Reset();
    rest_.Rest(over ? kFallFrames : kRestFrames);
    return;
  }
  Vec2 step = to - finger_;
  if (const float length = glm::length(step); length > kStridePixels) step *= kStridePixels / length;
  finger_ = glm::clamp(finger_ + step, Vec2(1.0f), engine.screenSize - 1.0f);
  context.finger.MoveTo(finger_);
}

}  // namespace sg
