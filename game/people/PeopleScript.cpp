/*
 * Drives one townsperson from the role its mission's table row gives it. OnStart copies that role
 * and prepares the person, choosing a model before any step that works on the chosen one. After
 * that, look-around sequences restart themselves until isCatch is set, OnFrame moves a chasing
 * person once StartGame has run, and OnTriggerEnter turns a matching contact into a rescue or a
 * poop hit. Both kinds of hit report to the mission on the main camera and meet in MarkCaught;
 * isCatch is the shared flag that ends the loops and blocks further hits.
 */
#include "game/people/PeopleScript.h"

#include <glm/geometric.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/common/Soiling.h"
#include "game/common/TemplateCopy.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/MissionTable.h"
#include "game/people/CharacterMovementController.h"
#include "game/people/DrinkSight.h"
#include "game/people/HandItemController.h"
#include "game/people/PeopleHitMission.h"
#include "game/people/RescueRing.h"
#include "game/people/TransChange.h"

namespace sg {
namespace {

// Looked up by name without a warning: if the marker copies were named differently, MarkCaught
// would silently leave them showing.
constexpr const char* kMarkerName = "ArrowButtomRed(Clone)";  // the target marker copies of the aim missions

}  // namespace

void PeopleScript::OnStart() {
  CopyMissionKey();
  switch (role_.atStart) {
    case PeopleRole::Stand:
      break;
    case PeopleRole::ShowOne:
      ChoosePeople();
      break;
    case PeopleRole::LookAround:
      ChoosePeople();
      StartSequence(LookAround());
      break;
    case PeopleRole::Pinned:
      ChoosePeople();
      SavePeople();
      break;
    case PeopleRole::Seated:
      ChoosePeople();
      ActiveBoats();
      break;
    case PeopleRole::IdlePose:
      SetIdlePose(&Object());
      break;
    case PeopleRole::IdlePoseModel:
      SetIdlePose(Object().Child(0));
      break;
  }
  Log::Info(miniGame);
}

// Without a controller both miniGame and role_ keep their earlier values. A key that has no row
// resets role_ to the default instead, so the previous mission's behaviour does not linger.
void PeopleScript::CopyMissionKey() {
  GameController* controller = GameController::Of(GetEngine());
  if (!controller) {
    Log::Warning(Object().name + ": no GameController on the main camera; the person keeps mission \"" + miniGame +
                 "\"");
    return;
  }
  miniGame = controller->miniGame;
  const MissionEntry* mission = FindMission(miniGame);
  role_ = mission ? mission->people : PeopleRole{};
}

void PeopleScript::SetIdlePose(SceneObject* holder) {
  if (Anim.empty()) {
    Log::Warning(Object().name + ": no idle pose in Anim; the person keeps its default pose");
    return;
  }
  // The upper bound of Range is exclusive, so with three poses the draw is 0, 1 or 2. The empty
  // check above has to come first, or there would be no valid index to draw.
  const std::string& pose = Anim[static_cast<size_t>(GetEngine().random.Range(0, static_cast<int>(Anim.size())))];
  if (AnimationController* anim = AnimatorOf(holder)) anim->SetBool(pose, true);
}

void PeopleScript::ChoosePeople() {
  SceneObject& group = Object();
  const int count = group.ChildCount();
  // A group of five draws from 1 to 3, so child 0 and the last child are never picked; a group of
  // three always gets 1.
  nbr = count < 3 ? 1 : GetEngine().random.Range(1, count - 1);
  SceneObject* first = group.Child(1);
  if (!first) {
    Log::Warning(group.name + ": a person group keeps its models from child 1 on, but it has " + std::to_string(count) +
                 " children");
    return;
  }
  // Hiding comes before showing because nbr may be 1 itself; the other way round, the chosen model
  // would end up hidden. Only child 1 is switched off here, so the remaining alternatives have to
  // be inactive already.
  first->SetActive(false);
  if (SceneObject* model = group.Child(nbr)) model->SetActive(true);
}

// Works on child nbr, so ChoosePeople has to run first; otherwise nbr is still 0 and the wrong
// child would be pinned.
void PeopleScript::SavePeople() {
  SceneObject* model = Model();
  RigidBody* body = model ? model->GetComponent<RigidBody>() : nullptr;
  if (!body) {
    Log::Warning(Object().name + ": person model " + std::to_string(nbr) + " has no rigid body to pin in place");
    return;
  }
  body->constraints = kFreezeAll;
}

void PeopleScript::ActiveBoats() {
  SceneObject* model = Model();
  if (!model) {
    Log::Warning(Object().name + ": no person model " + std::to_string(nbr) + " to seat in the boat");
    return;
  }
  if (auto* movement = model->GetComponent<CharacterMovementController>()) movement->SetEnabled(false);
  if (auto* hand = model->GetComponent<HandItemController>()) hand->SetEnabled(false);
  if (auto* body = model->GetComponent<RigidBody>())
    body->constraints = kFreezePositionY;
  else
    Log::Warning(model->name + ": no rigid body to keep at the boat's height");
  // Set by hand because the movement controller, which normally reports this flag, has just been
  // switched off.
  if (AnimationController* anim = AnimatorOf(model)) anim->SetBool("Grounded", true);
}

Sequence PeopleScript::LookAround() {
  Engine& engine = GetEngine();
  const int a = engine.random.Range(0, 150);
  Log::Info("LookAround");
  const Vec3 e = GetTransform().LocalEulerAngles();
  // With a yaw of 100 and a draw of 40, clockwise aims at 60 and the other direction at 140. The
  // yaw read may be one from the middle of a glide, since a new pass can begin before the last
  // turn has finished.
  const float yaw = clockwise ? e.y - static_cast<float>(a) : e.y + static_cast<float>(a);
  StartSequence(TransChange::Rotating(Handle<SceneObject>(&Object()), {e.x, yaw, e.z}, 1.0f));
  co_await WaitSeconds{static_cast<float>(engine.random.Range(0, 3))};
  // isCatch is looked at only here, after the wait, so a glide already under way still runs to its
  // end.
  if (!isCatch) StartSequence(LookAround());
}

// NOTE: the drink mission runs the first loop as its own sequence; it ends with this person all the same
// (a sequence ends with the component whose code it runs, Sequence.h).
Sequence PeopleScript::LookAroundDrink() {
  Engine& engine = GetEngine();
  if (engine.Save().GetInt(save_keys::kTutoDrink) <= 0) {
    co_await WaitSeconds{1.0f};
    StartSequence(LookAroundDrink());
    co_return;
  }
  const Handle<SceneObject> self(&Object());
  // The draw covers -181 to 180. The glide and TurnReaches both reduce it to the shorter arc, so
  // -181 turns the person by +179 and the prediction agrees with the movement.
  const float r = static_cast<float>(engine.random.Range(-181, 181));
  // NOTE: a random turn may sweep the view over the seagull; it is announced like a look, or the "?"
  // would lie to a player who lets go on it.
  if (const SceneObject* seagull = engine.Find("SeagullModel");
      seagull && DrinkSight::TurnReaches(Object(), *seagull, r)) {
    ChangeDrinkText();
    co_await WaitSeconds{DrinkSight::kCueLead};
  }
  Vec3 e = GetTransform().LocalEulerAngles();
  StartSequence(TransChange::Rotating(self, {e.x, e.y + r, e.z}, 1.0f));
  // A wait of 2 or 3 s outlasts the 1 s glide, so the random turn has ended before the next cue. A
  // pass without the extra cue takes about 5.5 or 6.5 s, and one with it 1.5 s more.
  co_await WaitSeconds{static_cast<float>(engine.random.Range(2, 4))};
  ChangeDrinkText();
  co_await WaitSeconds{DrinkSight::kCueLead};
  // Read again after the waits because the random turn has changed the angles; the yaw is then
  // replaced by an absolute one, so this look ends in the same direction on each pass.
  e = GetTransform().LocalEulerAngles();
  StartSequence(TransChange::Rotating(self, {e.x, -130.0f, e.z}, 1.0f));
  co_await WaitSeconds{2.0f};
  if (!isCatch) StartSequence(LookAroundDrink());
}

void PeopleScript::ChangeDrinkText() {
  SceneObject* seagull = GetEngine().Find("SeagullModel");
  if (!seagull || !seagull->SendMessage("ChangeText"))
    WarnOnce(warnedNoDrinkGame_, "no DrinkGame on \"SeagullModel\" to cue that the person looks (ChangeText)");
}

void PeopleScript::StartWaking() { StartSequence(WaitWakeUp()); }

// Only speed is written. Chase reads it every frame and isStart stays as it was, so a person
// halted by speed 0 sets off again without another StartGame.
Sequence PeopleScript::WaitWakeUp() {
  co_await WaitSeconds{1.5f};
  speed = GetEngine().random.Range(5.0f, 6.5f);
}

void PeopleScript::StartGame() {
  // role_ is filled in by CopyMissionKey, so a call made before OnStart is judged by the default
  // role.
  if (!role_.chases) return;
  Player = GetEngine().Find("SeagullModel");
  isStart = true;
  speed = GetEngine().random.Range(3.0f, 6.0f);
}

void PeopleScript::OnFrame() {
  if (isStart) {
    Chase();
  } else if (role_.chases) {
    if (AnimationController* anim = AnimatorOf(Model())) anim->SetFloat("MoveSpeed", 0.0f);
  }
}

void PeopleScript::Chase() {
  SceneObject* player = Player.Get();
  if (!player) {
    WarnOnce(warnedNoPlayer_, "told to chase, but there is no \"SeagullModel\"");
    return;
  }
  Transform& self = GetTransform();
  const Vec3 target = player->transform.Position();
  const float dt = Time().deltaTime;
  // The step scales with frame time: at speed 5 and a frame of 0.02 s it is 0.1 units. The facing
  // below is worked out from the position after this move.
  self.SetPosition(MoveTowards(self.Position(), target, speed * dt));
  if (AnimationController* anim = AnimatorOf(Model())) anim->SetFloat("MoveSpeed", speed);
  // NOTE: the person turns to face away from the seagull it closes in on, not toward it.
  const Vec3 away = self.Position() - target;
  // NOTE: standing on the seagull's point there is no direction to face; keep the last one.
  if (glm::length(away) > 1e-5f) self.SetRotation(Slerp(self.Rotation(), LookRotation(away), rotationSpeed * dt));
}

void PeopleScript::OnTriggerEnter(Collider& other) {
  SceneObject& o = other.Object();
  // Refreshed before role_ is used, so the contact is judged by the mission being played now and
  // HitMission looks up the current key.
  CopyMissionKey();
  Log::Info("Coll");
  Log::Info(o.name + " " + o.tag);
  // Lets each person count once, however many projectiles or rings touch it afterwards.
  if (isCatch) return;
  if (role_.reached == PeopleRole::Untouched || o.tag != role_.reachedBy) return;
  if (role_.reached == PeopleRole::Rescued)
    Rescue(o);
  else
    TakePoopHit(o);
}

void PeopleScript::Rescue(SceneObject& ring) {
  PeopleHitMission* mission = HitMission();
  if (mission) mission->TouchPeople();
  MarkCaught(mission);
  if (AnimationController* anim = AnimatorOf(Model())) anim->SetBool("Win", true);
  // Child 0 is outside the range ChoosePeople draws from, so hiding it does not hide the model
  // that has just been told to play its win.
  if (SceneObject* first = Object().Child(0)) first->SetActive(false);
  if (auto* reached = ring.GetComponent<RescueRing>())
    reached->ReachedPerson();
  else
    Log::Warning(ring.name + " reached " + Object().name + " but is no rescue ring (no BuoyScript)");
}

void PeopleScript::TakePoopHit(SceneObject& projectile) {
  // Raised before TouchPeople, so the person already reads as caught while the mission counts the
  // hit.
  isCatch = true;
  PeopleHitMission* mission = HitMission();
  if (mission) mission->TouchPeople();
  MarkCaught(mission);
  // The animated model is child 0 in this mission, so the Model() lookup by nbr is not used here.
  SceneObject* model = Object().Child(0);
  if (AnimationController* anim = AnimatorOf(model)) anim->SetBool("Lose", true);
  Soil(model, mission);
  GetEngine().Destroy(&projectile);
}

// A null mission gets no effect and no second warning, since HitMission has already logged it; the
// person is marked as caught all the same.
void PeopleScript::MarkCaught(PeopleHitMission* mission) {
  SceneObject* effect = mission ? mission->HitEffect() : nullptr;
  if (effect)
    SpawnShown(GetEngine(), effect, GetTransform().Position());
  else if (mission)
    Log::Warning(std::string(mission->HitMissionKey()) + " has no hit effect (PA) to copy at " + Object().name);
  isCatch = true;
  if (SceneObject* marker = Object().FindChild(kMarkerName)) marker->SetActive(false);
}

void PeopleScript::Soil(SceneObject* model, PeopleHitMission* mission) {
  if (!model) {
    Log::Warning(Object().name + ": no model at child 0 to soil");
    return;
  }
  if (mission) PutPoopTextures(*model, mission->PoopBodyTexture(), mission->PoopFaceTexture());
}

PeopleHitMission* PeopleScript::HitMission() {
  PeopleHitMission* mission = PeopleHitMission::OnMainCamera(GetEngine(), miniGame);
  if (!mission) Log::Warning(Object().name + " was hit, but no " + miniGame + " on the main camera counts it");
  return mission;
}

SceneObject* PeopleScript::Model() const { return Object().Child(nbr); }

// Chasing roles call this every frame, hence the one-time warning. The flag is shared by all
// callers, so a different model lacking its controller later on is not logged.
AnimationController* PeopleScript::AnimatorOf(SceneObject* model) {
  AnimationController* anim = model ? model->GetComponent<AnimationController>() : nullptr;
  if (!anim)
    WarnOnce(warnedNoAnimator_, "no animation controller on its person model " + (model ? model->name : "(missing)"));
  return anim;
}

void PeopleScript::WarnOnce(bool& warned, const std::string& what) {
  if (warned) return;
  warned = true;
  Log::Warning(Object().name + ": " + what);
}

// The strings are the names that by-name lookups use, so renaming a C++ member must leave its
// string unchanged.
SG_REGISTER_COMPONENT(PeopleScript, t) {
  t.Field("Anim", &PeopleScript::Anim);
  t.Field("isFlat", &PeopleScript::isFlat);
  t.Field("speed", &PeopleScript::speed);
  t.Field("rotationSpeed", &PeopleScript::rotationSpeed);
  t.Field("clockwise", &PeopleScript::clockwise);
  t.Method("ChoosePeople", &PeopleScript::ChoosePeople);
  t.Method("LookAround", &PeopleScript::LookAround);
  t.Method("LookAroundDrink", &PeopleScript::LookAroundDrink);
  t.Method("StartWaking", &PeopleScript::StartWaking);
  t.Method("WaitWakeUp", &PeopleScript::WaitWakeUp);
  t.Method("StartGame", &PeopleScript::StartGame);
  t.Method("SavePeople", &PeopleScript::SavePeople);
  t.Method("ActiveBoats", &PeopleScript::ActiveBoats);
}

}  // namespace sg
