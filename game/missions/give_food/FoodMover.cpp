/*
 * Carries one piece between three states: riding the belt, held by the finger, and settled in a
 * volume. held_ switches between the first two, and isFinish, once set, ends both. isStart is a
 * copy of the mission's flag taken on each physics step, so the pointer and trigger handlers act
 * on the value of the last step. Undecided pieces are let go through Drop, while a trigger entry
 * goes through Deliver, which freezes and reparents the piece.
 */
#include "game/missions/give_food/FoodMover.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/common/Praise.h"
#include "game/missions/give_food/GiveFoodGame.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoGiveFood;
constexpr Vec3 kInVolume{0.0f, 0.0f, -0.18f};  // where a piece sits in the volume that took it

// Freezing also clears both velocities, so that no earlier motion is left to resume once the
// constraints are lifted.
void Freeze(SceneObject& piece, bool freeze) {
  if (auto* body = piece.GetComponent<RigidBody>()) {
    body->constraints = freeze ? kFreezeAll : kFreezeNone;
    if (freeze) {
      body->SetVelocity(Vec3(0.0f));
      body->SetAngularVelocity(Vec3(0.0f));
    }
  }
}

void ShowShell(SceneObject& piece, bool show) {
  if (SceneObject* shell = piece.Child(0)) shell->SetActive(show);
}

}  // namespace

GiveFoodGame* FoodMover::Mission() const { return OnMainCamera<GiveFoodGame>(GetEngine()); }

void FoodMover::OnStart() {
  if (const GiveFoodGame* mission = Mission()) {
    min = mission->min;
    max = mission->max;
  }
  Freeze(Object(), false);
}

void FoodMover::OnPhysicsStep() {
  const GiveFoodGame* mission = Mission();
  isStart = mission && mission->isStart;
  // The tutorial's slow motion (0.3) lies below kMinTravelScale (0.5), so the belt stands still
  // while the hand shows.
  if (held_ || !isStart || isFinish || Time().timeScale <= kMinTravelScale) return;
  GetTransform().SetPosition(GetTransform().Position() + Vec3(0.0f, 0.0f, kStep));
}

void FoodMover::OnPointerDown() {
  if (!isStart || isFinish) return;
  if (!drag_.Grab(GetEngine(), GetTransform().Position(), kDepthScale)) return;
  GetEngine().GetHaptics().Pulse(HapticPulse::Medium);
  ShowShell(Object(), true);
  held_ = true;
  Freeze(Object(), true);
}

void FoodMover::OnPointerDrag() {
  if (GiveFoodGame* mission = Mission()) {
    // Comes before the guards below, so a drag moves the tutorial on even when this piece cannot
    // be moved.
    const int stage = GetEngine().Save().GetInt(kTutoKey);
    if (stage == 1 || stage == 2) mission->TutoStep();
  }
  if (isFinish || !isStart || !drag_.Held()) return;
  Vec3 to;
  if (!drag_.Follow(GetEngine(), to)) {
    Drop();  // the pointer left the screen
    return;
  }
  held_ = true;
  // std::clamp needs a lower bound no greater than the upper one; with min 1 and max 0 the inner
  // max makes both 1.
  to.y = std::clamp(to.y, min, std::max(min, max));
  GetTransform().SetPosition(to);
}

void FoodMover::OnPointerUp() {
  if (isFinish) {
    ShowShell(Object(), false);
    held_ = false;
    drag_.Release();
    return;
  }
  Drop();
}

void FoodMover::Drop() {
  ShowShell(Object(), false);
  held_ = false;
  drag_.Release();
  Freeze(Object(), false);
}

void FoodMover::OnTriggerEnter(Collider& other) {
  SceneObject& volume = other.Object();
  GiveFoodGame* mission = Mission();
  if (volume.name == Object().name) {
    // Set before the isStart test, so a piece arriving after the mission's end is settled without
    // being counted.
    isFinish = true;
    if (!isStart) return;
    SpawnPerfect(GetEngine());
    GetEngine().GetHaptics().Pulse(HapticPulse::Heavy);
    Deliver(volume, true);
    return;
  }
  isFinish = true;
  if (mission) mission->GiveFood(&Object(), false);
  Deliver(volume, false);
}

// The piece goes into the volume, first among its children, and stays there.
void FoodMover::Deliver(SceneObject& volume, bool eat) {
  SceneObject& piece = Object();
  held_ = false;
  drag_.Release();
  ShowShell(piece, false);
  Freeze(piece, true);
  // Parented first, because kInVolume is an offset in the volume's own space.
  piece.SetParent(&volume, false);
  piece.transform.localPosition = kInVolume;
  piece.SetAsFirstSibling();
  if (eat)
    if (GiveFoodGame* mission = Mission()) mission->GiveFood(&piece, true);
}

SG_REGISTER_COMPONENT(FoodMover, t) {}

}  // namespace sg
