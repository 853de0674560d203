/*
 * Runs a duel as two independent loops that share the health values, isStart and timeAttack.
 * Attack lands a blow and starts itself again while isStart holds; OnFrame turns presses on the
 * target into strikes. Blows raise timeAttack and frames lower it, and a strike counts once it is
 * down to 0. Whichever side's health runs out first clears isStart, reports to GameController and
 * stops the sequences. StartLevel has to run first, since it finds the crow and fills both
 * healths.
 */
#include "game/missions/fight/FightGame.h"

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/common/SaveKeys.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/missions/common/Praise.h"
#include "game/missions/common/TutorialStage.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoFight;
constexpr float kTapReach = 500.0f;  // metres a tap's ray looks for the target

using widget::ChildAt;
using widget::Show;

SceneObject* ParentOf(const Handle<Image>& image) {
  Image* i = image.Get();
  return i ? i->Object().Parent() : nullptr;
}

// A full health of 0 gives an empty bar instead of a division by zero; 45 left of 100 gives 0.45.
float Share(float left, float full) { return full > 0.0f ? left / full : 0.0f; }

}  // namespace

// ---- the start and the frame

void FightGame::StartLevel() {
  Engine& engine = GetEngine();
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  isStart = true;
  const GameController* controller = GameController::Of(engine);
  Crow = ChildAt(ChildAt(Game, controller ? controller->kind : 0), 1);
  Target = ChildAt(Crow, 2);
  if (!Target) Log::Warning("FightGame: no crow's target (child 2 of child 1 of the day's variant of Game)");
  Show(Target, true);
  // Attack reads isStart and Crow, which are set above. It touches health only after its wait of
  // at least 0.3 s, so filling the healths on the next lines is early enough.
  StartSequence(Attack());
  currCrowHealth = crowHealth;
  currPlayerHealth = playerHealth;
  Show(ParentOf(PlayerHealth) ? ParentOf(PlayerHealth)->Parent() : nullptr, true);
  if (engine.Save().GetInt(kTutoKey) == 0) TutoStep();
}

void FightGame::OnFrame() {
  // Drawn before the isStart test, so the bars still show the last damage on the frame after the
  // duel has ended.
  ShowHealth();
  if (!isStart) return;
  timeAttack -= Time().deltaTime;
  SceneObject* hit = Pressed();
  if (hit && hit->tag == "Target" && timeAttack <= 0.0f) Strike(*hit);
}

void FightGame::ShowHealth() {
  widget::SetFill(CrowHealth, Share(currCrowHealth, crowHealth));
  widget::SetFill(PlayerHealth, Share(currPlayerHealth, playerHealth));
}

SceneObject* FightGame::Pressed() const {
  Engine& engine = GetEngine();
  if (!engine.input.pointer.down) return nullptr;
  const Camera* camera = Camera::Main(engine);
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(engine.input.pointer.position);
  RaycastHit hit;
  return Raycast(engine, ray.origin, ray.direction, kTapReach, hit) ? hit.object : nullptr;
}

// ---- the player's strikes

void FightGame::Strike(SceneObject& hit) {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Medium);
  if (engine.random.Value() < kPraiseChance) SpawnPerfect(engine);
  if (engine.Save().GetInt(kTutoKey) == 2) TutoStep();
  currCrowHealth -= kDamage;
  engine.GetSound().Play("Hit");
  Fire(Player.Get(), "Attack");
  Fire(&hit, "Hit");
  widget::PlayEffect(ChildAt(engine.Find("Curseur"), 0));
  HitEffect(hit);
  // Full health of 100 lasts 20 counted taps. The test is for 0 or less because other values can
  // step over 0: 12 goes to 7, 2, then -3.
  if (currCrowHealth <= 0.0f) CrowDefeated(hit);
}

void FightGame::CrowDefeated(SceneObject& hit) {
  Engine& engine = GetEngine();
  Fire(&hit, "Death");
  Show(ChildAt(engine.Find("FightPos"), 0), true);
  Show(ParentOf(CrowHealth), false);
  isStart = false;
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
  Show(Target, false);
  // Cancels the blow the crow is winding up. Attack deals its damage after the wait without
  // looking at isStart, so with 5 health left the seagull would still fall and a loss would be
  // reported after the win.
  StopAllSequences();
}

// ---- the crow's blows

Sequence FightGame::Attack() {
  Engine& engine = GetEngine();
  Fire(Crow.Get(), "Attack");
  Fire(Player.Get(), "Hit");
  engine.GetSound().Play("Caw");
  co_await WaitSeconds{engine.random.Range(0.3f, 1.0f)};
  engine.GetHaptics().Pulse(HapticPulse::Light);
  currPlayerHealth -= kDamage;
  if (SceneObject* seagull = Player.Get()) HitEffect(*seagull);
  // Adds to what is there instead of setting it. From 0, a blow after 0.6 s makes -0.6 into -0.1
  // and taps still count; another 0.3 s later makes -0.4 into 0.1, so taps are ignored for 0.1 s.
  timeAttack += kRecovery;
  if (currPlayerHealth <= 0.0f) SeagullDefeated();
  // SeagullDefeated on the line above may have cleared isStart; testing it here keeps the next
  // blow from starting after the loss.
  if (isStart) StartSequence(Attack());
}

void FightGame::SeagullDefeated() {
  isStart = false;
  if (GameController* controller = GameController::Of(GetEngine())) controller->FinishGame(false);
  Fire(Player.Get(), "Death");
  Show(ParentOf(PlayerHealth), false);
  Show(Flash, true);
  Show(Target, false);
  StopAllSequences();
}

// ---- helpers

void FightGame::HitEffect(SceneObject& on) {
  // The copy becomes a child of whoever was hit, and the zero local position keeps it at that
  // object's origin as it moves.
  if (SceneObject* burst = SpawnShown(GetEngine(), Explosion.Get(), on.transform.Position(), kQuatIdentity, &on))
    burst->transform.localPosition = Vec3(0.0f);
}

void FightGame::Fire(SceneObject* object, const char* trigger) {
  if (auto* animator = object ? object->GetComponent<AnimationController>() : nullptr) animator->SetTrigger(trigger);
}

// ---- the tutorial

void FightGame::TutoStep() {
  // The calls come from StartLevel at stage 0, from WaitTuto at 1 and from the first counted tap
  // at 2; Advance then stores the step for the next caller.
  TutorialStage tuto(GetEngine(), kTutoKey, Tuto);
  if (tuto.stage == 0) StartSequence(WaitTuto(0.1f));
  if (tuto.stage == 1) tuto.Show(0, true);
  if (tuto.stage == 2) tuto.Show(0, false);
  tuto.Advance(kLastTutoStage);
}

Sequence FightGame::WaitTuto(float time) {
  co_await WaitSeconds{time};
  TutoStep();
}

// Crow, Target and the current healths are not registered, as StartLevel fills them.
SG_REGISTER_COMPONENT(FightGame, t) {
  t.Field("Explosion", &FightGame::Explosion);
  t.Field("Game", &FightGame::Game);
  t.Field("Player", &FightGame::Player);
  t.Field("CrowHealth", &FightGame::CrowHealth);
  t.Field("PlayerHealth", &FightGame::PlayerHealth);
  t.Field("Flash", &FightGame::Flash);
  t.Field("playerHealth", &FightGame::playerHealth);
  t.Field("crowHealth", &FightGame::crowHealth);
  t.Field("Tuto", &FightGame::Tuto);
  t.Method("StartLevel", &FightGame::StartLevel);
  t.Method("Attack", &FightGame::Attack);
  t.Method("TutoStep", &FightGame::TutoStep);
}

}  // namespace sg
