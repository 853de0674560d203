#include "app/autoplay/PoopStrategy.h"

#include <cmath>

#include "app/autoplay/Finger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/poop/PoopGame.h"

namespace sg {
namespace {

// A free spot of the screen to tap or hold on: above the bottom controls, below the top widgets.
constexpr Vec2 kFreeSpot{0.5f, 0.42f};

bool Shown(const Handle<SceneObject>& object) {
  SceneObject* o = object.Get();
  return o && o->ActiveInHierarchy();
}

Vec2 FreeSpot(Engine& engine) { return engine.screenSize * kFreeSpot; }

}  // namespace

void PoopStrategy::Play(AutoplayContext& context) {
  PoopGame* poop = OnMainCamera<PoopGame>(context.engine);
  if (!poop) return;
  SceneObject* stickObject = poop->Joystick.Get();
  Joystick* stick = stickObject ? stickObject->GetComponent<Joystick>() : nullptr;
  if (stick && stickObject->ActiveInHierarchy()) {
    Steer(context, *poop, *stick);
    return;
  }
  if (steering_) {
    context.finger.Release();
    steering_ = false;
  }
  if (poop->readyToPoop) {
    Push(context, *poop);
  } else {
    Tap(context, *poop);
  }
}

// Taps when the prompt shows, or, as a player watching the seagull would, when it passes over the
// target's line (on the first day the tutorial may take the prompt's place); a refused tap is tried again.
void PoopStrategy::Tap(AutoplayContext& context, PoopGame& poop) {
  if (poop.eating || !poop.init || !poop.isStart) return;
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  SceneObject* seagull = poop.Player.Get();
  SceneObject* target = poop.Target.Get();
  bool over = Shown(poop.StopTap);
  if (seagull && target) {
    const Vec3 s = seagull->transform.Position(), t = target->transform.Position();
    const float along = seagull->transform.LocalEulerAngles().y < 80.0f ? std::abs(s.z - t.z) : std::abs(s.x - t.x);
    over = over || along <= 1.5f;
  }
  if (!over) return;
  context.finger.Tap(FreeSpot(context.engine));
  cooldown_ = 10;
}

// Holds until the gauge is nearly full, then lets it drain to empty before pushing again.
void PoopStrategy::Push(AutoplayContext& context, PoopGame& poop) {
  SceneObject* panel = poop.PushJauge.Get();
  SceneObject* gaugeObject = panel ? panel->FindChild("Gauge") : nullptr;
  Image* gauge = gaugeObject ? gaugeObject->GetComponent<Image>() : nullptr;
  if (!gauge || !panel->ActiveInHierarchy()) return;
  if (resting_ && gauge->fillAmount <= 0.0f) resting_ = false;
  if (!resting_ && gauge->fillAmount >= 0.85f) resting_ = true;
  if (resting_) {
    if (context.finger.Down()) context.finger.Release();
  } else if (!context.finger.Down()) {
    context.finger.Press(FreeSpot(context.engine));
  }
}

void PoopStrategy::Steer(AutoplayContext& context, PoopGame& poop, Joystick& stick) {
  Finger& finger = context.finger;
  const CanvasMapping mapping = CanvasMapping::ForScreen(context.engine.screenSize);
  if (!steering_) {
    // A finger still down from the push must lift first: a new press needs a frame of its own.
    if (finger.Down()) {
      finger.Release();
      return;
    }
    UiPlacement area;
    if (!UiRect::Place(stick.Object(), area)) return;
    stickCentre_ = area.Bounds().Centre();
    finger.Press(mapping.ToScreen(stickCentre_));
    steering_ = true;
    missing_ = context.missesLeft > 0;
    if (missing_) --context.missesLeft;
    return;
  }
  SceneObject* fall = poop.FallPoop.Get();
  SceneObject* target = poop.Target.Get();
  if (!fall || !target) return;
  // The stick moves the poop by (-V, 0, H) in the world: H steers along z, V against x.
  const Vec3 d = target->transform.Position() - fall->transform.Position();
  Vec2 axes{d.z, -d.x};
  const float length = glm::length(axes);
  axes = length > 0.05f ? axes / std::max(length, 0.6f) : Vec2(0.0f);
  // A miss goes off the square's side, where nobody stands.
  if (missing_) axes = {0.0f, -1.0f};
  finger.MoveTo(mapping.ToScreen(stickCentre_ + axes * stick.Radius() * 0.95f));
}

}  // namespace sg
