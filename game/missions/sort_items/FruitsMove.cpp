#include "game/missions/sort_items/FruitsMove.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Haptics.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/common/Praise.h"
#include "game/missions/sort_items/SortItemsGame.h"

namespace sg {
namespace {

void Freeze(SceneObject& fruit, bool freeze) {
  if (auto* body = fruit.GetComponent<RigidBody>()) {
    body->constraints = freeze ? kFreezeAll : kFreezeNone;
    // Speeds are cleared both ways: a grabbed fruit loses its fall, and a released one drops from
    // rest instead of being flung.
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
  }
}

void ShowHighlight(SceneObject& fruit, bool show) {
  if (SceneObject* highlight = fruit.Child(0)) highlight->SetActive(show);
  if (SceneObject* mark = fruit.FindChild(FruitsMove::kDropMark); mark && !show) mark->SetActive(false);
}

// The mark on what lies under a held fruit: where it will land when let go. From the height of a fruit
// held in its band, the screen alone does not tell whether it is over the basket or short of it.
void PlaceDropMark(Engine& engine, SceneObject& fruit) {
  SceneObject* mark = fruit.FindChild(FruitsMove::kDropMark);
  if (!mark) return;
  RaycastHit hit;
  const Vec3 below = fruit.transform.Position() - Vec3(0.0f, FruitsMove::kMarkRayStart, 0.0f);
  const bool found = Raycast(engine, below, {0.0f, -1.0f, 0.0f}, FruitsMove::kMarkRayLength, hit, kAllLayers, false);
  mark->SetActive(found);
  if (!found) return;
  mark->transform.SetPosition(hit.point + Vec3(0.0f, 0.005f, 0.0f));
  mark->transform.SetRotation(kQuatIdentity);
}

}  // namespace

SortItemsGame* FruitsMove::Mission() const { return OnMainCamera<SortItemsGame>(GetEngine()); }

void FruitsMove::OnStart() {
  if (minH <= 0.0f) {
    minH = kDefaultMinH;
    maxH = kDefaultMaxH;
  }
  home_ = GetTransform().Position();
  homeRotation_ = GetTransform().Rotation();
  homeParent_ = Object().Parent();
  Freeze(Object(), false);
}

void FruitsMove::OnFrame() {
  const SortItemsGame* mission = Mission();
  isStart = mission && mission->isStart;
  // Through a gap in the floor, or a town without one: it would fall for ever out of sight.
  if (!held_ && !returning_ && GetTransform().Position().y < home_.y - kLostDrop) GoHome();
}

void FruitsMove::OnCollisionEnter(const Collision& collision) {
  if (held_ || returning_ || !inside_.empty() || !collision.object || collision.object->name != kFloorName) return;
  returning_ = true;
  StartSequence(BackToTable());
}

Sequence FruitsMove::BackToTable() {
  co_await WaitSeconds{kOnFloorTime};
  // NOTE: a fruit in a basket may touch the floor through the basket's bottom: it stays.
  if (!held_ && inside_.empty()) GoHome();
  returning_ = false;
}

// Back on its place on the table, out of any basket it entered before.
void FruitsMove::GoHome() {
  returning_ = false;
  Object().SetParent(homeParent_.Get(), true);
  GetTransform().SetPosition(home_);
  GetTransform().SetRotation(homeRotation_);
  Freeze(Object(), false);
}

void FruitsMove::OnPointerDown() {
  if (!isStart || isFinish) return;
  if (!drag_.Grab(GetEngine(), GetTransform().Position())) return;
  GetEngine().GetHaptics().Pulse(HapticPulse::Medium);
  ShowHighlight(Object(), true);
  held_ = true;
  if (SortItemsGame* mission = Mission()) mission->isHeld = true;
  Freeze(Object(), true);
}

void FruitsMove::OnPointerDrag() {
  if (!isStart || !drag_.Held()) return;
  Vec3 to;
  if (!drag_.Follow(GetEngine(), to)) {
    Drop();  // the pointer left the screen
    return;
  }
  to.y = std::clamp(to.y, minH, std::max(minH, maxH));
  GetTransform().SetPosition(to);
  PlaceDropMark(GetEngine(), Object());
}

void FruitsMove::OnPointerUp() { Drop(); }

void FruitsMove::Drop() {
  ShowHighlight(Object(), false);
  held_ = false;
  drag_.Release();
  if (SortItemsGame* mission = Mission()) mission->isHeld = false;
  Freeze(Object(), false);
  if (SortItemsGame* mission = Mission()) mission->Check();
}

bool FruitsMove::Inside(const SceneObject& volume) const {
  return std::find(inside_.begin(), inside_.end(), Handle<SceneObject>(&volume)) != inside_.end();
}

void FruitsMove::OnTriggerExit(Collider& other) { std::erase(inside_, Handle<SceneObject>(&other.Object())); }

void FruitsMove::OnTriggerEnter(Collider& other) {
  if (!Inside(other.Object())) inside_.emplace_back(&other.Object());
  SceneObject& volume = other.Object();
  const bool own = volume.name == Object().name;
  if (own && !isRight) {
    isRight = true;
    if (isStart) SpawnPerfect(GetEngine());
  }
  GetEngine().GetHaptics().Pulse(HapticPulse::Heavy);
  Object().SetParent(&volume, true);
  Object().SetAsFirstSibling();
  if (SortItemsGame* mission = Mission()) mission->Check();
}

SG_REGISTER_COMPONENT(FruitsMove, t) {
  t.Field("minH", &FruitsMove::minH);
  t.Field("maxH", &FruitsMove::maxH);
}

}  // namespace sg
