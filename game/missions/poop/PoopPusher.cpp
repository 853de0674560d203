#include "game/missions/poop/PoopPusher.h"

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollider.h"
#include "engine/ui/UiGraphic.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/poop/PoopGame.h"
#include "game/seagull/JoystickPlayerExample.h"

namespace sg {
namespace {

constexpr float kFillPerPush = 0.015f;
constexpr float kDrainPerStep = 0.03f;
// A red gauge under a finger still held cools at a fraction of the pace it does with the finger lifted:
// holding on works, but a push in bursts gets the poop out sooner.
constexpr float kHeldDrainPerStep = 0.0125f;
constexpr Color kExhausted{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kReady{0.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kPushWords = "PUSH IN\nBURSTS!";
constexpr const char* kWaitWords = "RED: LET GO\nA MOMENT!";

// The plunger may be a user-interface element or a 3D object: whichever picture and collider it has.
void HidePicture(SceneObject* object) {
  if (!object) return;
  if (auto* renderer = object->GetComponent<Renderer>()) renderer->SetEnabled(false);
  if (auto* graphic = object->GetComponent<UiGraphic>()) graphic->SetEnabled(false);
}

void SwitchOffCollider(SceneObject& object) {
  if (auto* collider = object.GetComponent<Collider>()) collider->SetEnabled(false);
  if (auto* collider = object.GetComponent<UiCollider>()) collider->SetEnabled(false);
}

}  // namespace

void PoopPusher::OnPhysicsStep() {
  PoopGame* game = OnMainCamera<PoopGame>(GetEngine());
  if (!game) return;
  readyToPoop = game->readyToPoop;
  const bool held = GetEngine().input.pointer.held;
  if (held && readyToPoop && !finishPooping) {
    if (Push(*game)) return;
  } else {
    game->isPooping = false;
    const float height = GetTransform().localPosition.y;
    if (height < kRestHeight && height > kReleaseHeight) MovePlunger(speedR * 0.001f);
  }
  Recover(held);
}

// True when the step is done: the poop was released, or the plunger went down.
bool PoopPusher::Push(PoopGame& game) {
  if (GetTransform().localPosition.y <= kReleaseHeight) {
    game.isPooping = false;
    SetCameraShake(false);
    finishPooping = true;
    StartSequence(FallPoop());
    if (Image* gauge = PushJauge.Get()) gauge->Object().SetActive(false);
    return true;
  }
  if (canPush) {
    if (instance) StartSequence(PushAnim());
    GetEngine().GetHaptics().Pulse(HapticPulse::Light);
    game.isPooping = true;
    SetCameraShake(true);
    MovePlunger(speed * -0.001f);
    if (Image* gauge = PushJauge.Get()) {
      gauge->fillAmount += kFillPerPush;
      if (gauge->fillAmount >= 1.0f) {
        canPush = false;
        ShowGaugeState(true);
      }
    }
    return true;
  }
  // Held with the gauge exhausted: the plunger stays where the push took it while the gauge drains.
  game.isPooping = false;
  return false;
}

void PoopPusher::Recover(bool held) {
  SetCameraShake(false);
  Image* gauge = PushJauge.Get();
  if (gauge && gauge->fillAmount > 0.0f) {
    gauge->fillAmount -= held && !canPush ? kHeldDrainPerStep : kDrainPerStep;
    return;
  }
  canPush = true;
  ShowGaugeState(false);
}

// The move follows the plunger's own tilted up axis, while the release test reads plain local
// height: tilted by 60 degrees, a delta of 0.2 changes the height by just 0.1.
void PoopPusher::MovePlunger(float delta) {
  Transform& t = GetTransform();
  t.localPosition += t.localRotation * Vec3(0.0f, delta, 0.0f);
}

// The main camera's animation shakes the view while the player pushes.
void PoopPusher::SetCameraShake(bool on) {
  SceneObject* camera = MainCameraObject(GetEngine());
  if (auto* animator = camera ? camera->GetComponent<AnimationController>() : nullptr) animator->SetEnabled(on);
}

// NOTE: the words say "red": the whole fill turns red with the state light, which alone is a dot a player
// hardly sees while watching the seagull.
void PoopPusher::ShowGaugeState(bool exhausted) {
  SceneObject* state = PushJauge ? PushJauge->Object().Child(0) : nullptr;
  if (auto* image = state ? state->GetComponent<Image>() : nullptr) image->color = exhausted ? kExhausted : kReady;
  if (Image* gauge = PushJauge.Get()) {
    if (exhausted && !fillColour_) fillColour_ = gauge->color;
    if (fillColour_) gauge->color = exhausted ? kExhausted : *fillColour_;
  }
  if (Text* hint = Hint.Get()) hint->text = exhausted ? kWaitWords : kPushWords;
}

Sequence PoopPusher::PushAnim() {
  instance = false;
  if (auto* effect = PA ? PA->GetComponent<ParticleSystem>() : nullptr) effect->Play();
  co_await WaitSeconds{0.1f};
  instance = true;
}

Sequence PoopPusher::FallPoop() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  if (PoopGame* game = OnMainCamera<PoopGame>(engine)) {
    game->TutoStep();
    game->FallingPoop();
  }
  widget::Show(PushPoop, false);
  if (SceneObject* flash = Object().Child(0)) flash->SetActive(true);
  ShowMessage();
  HidePicture(Object().Child(1));
  co_await WaitSeconds{1.2f};
  SwitchOffCollider(Object());
  PoopGame* game = OnMainCamera<PoopGame>(engine);
  SceneObject* poop = game ? game->FallPoop.Get() : nullptr;
  if (auto* control = poop ? poop->GetComponent<JoystickPlayerExample>() : nullptr) {
    control->Drop();
    control->ActiveIt();
  } else {
    Log::Warning("PoopPusher: no falling poop (FallPoop of PoopGame) to release");
  }
  // The cheer is for the release: during the fall the top of the picture is where the target or its
  // edge arrow may be, and the player must see them to steer.
  widget::Show(Mot, false);
  // NOTE: hiding the plunger ends this sequence here; nothing below runs.
  Object().SetActive(false);
  co_await WaitSeconds{1.5f};
}

void PoopPusher::ShowMessage() {
  SceneObject* popup = Mot.Get();
  if (!popup) return;
  popup->SetActive(true);
  Random& random = GetEngine().random;
  // Text and picture are drawn independently, so they are not matched pairs. An empty list leaves
  // what the popup already shows, and the index relies on Range leaving out its upper bound.
  if (auto* text = popup->Child(0) ? popup->Child(0)->GetComponent<Text>() : nullptr; text && !mot.empty())
    text->text = mot[random.Range(0, static_cast<int>(mot.size()))];
  if (auto* image = popup->Child(1) ? popup->Child(1)->GetComponent<Image>() : nullptr; image && !MotSprite.empty())
    image->sprite = MotSprite[random.Range(0, static_cast<int>(MotSprite.size()))];
}

SG_REGISTER_COMPONENT(PoopPusher, t) {
  t.Field("speed", &PoopPusher::speed);
  t.Field("speedR", &PoopPusher::speedR);
  t.Field("PA", &PoopPusher::PA);
  t.Field("Mot", &PoopPusher::Mot);
  t.Field("PushPoop", &PoopPusher::PushPoop);
  t.Field("MotSprite", &PoopPusher::MotSprite);
  t.Field("PushJauge", &PoopPusher::PushJauge);
  t.Field("Hint", &PoopPusher::Hint);
  t.Field("mot", &PoopPusher::mot);
  t.Field("finishPooping", &PoopPusher::finishPooping);
  t.Method("FallPoop", &PoopPusher::FallPoop);
  t.Method("PushAnim", &PoopPusher::PushAnim);
}

}  // namespace sg
