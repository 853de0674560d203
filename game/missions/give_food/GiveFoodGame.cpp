/*
 * Runs the feeding mission from camera placement to win or loss. StartLevel sets isStart and
 * starts the repeating spawn timer; each piece it makes then moves itself and reports back through
 * GiveFood, which starts either the eating or the losing sequence. Both sequences wait before they
 * settle the outcome, and clearing isStart is what stops the belt. The tutorial runs alongside,
 * driven by StartLevel, a delayed call and the pieces' drag events, with its stage kept in the
 * save store.
 */
#include "game/missions/give_food/GiveFoodGame.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/missions/common/TutorialStage.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoGiveFood;
constexpr float kFieldOfView = 85.0f;
constexpr float kEatAnimationSpeed = 2.0f;
constexpr float kTutoHandSpeed = 3.0f;
constexpr float kWaitTuto = 1.2f;

using widget::ChildAt;
using widget::Show;

AnimationController* AnimatorOf(const Handle<SceneObject>& object) {
  return object ? object->GetComponent<AnimationController>() : nullptr;
}

// The mesh of a piece and of its highlight shell.
void PutMesh(SceneObject& piece, const std::string& mesh) {
  if (auto* renderer = piece.GetComponent<MeshRenderer>()) renderer->mesh = mesh;
  if (SceneObject* shell = piece.Child(0))
    if (auto* renderer = shell->GetComponent<MeshRenderer>()) renderer->mesh = mesh;
}

}  // namespace

// ---- moments

void GiveFoodGame::OnStart() {
  Engine& engine = GetEngine();
  engine.time.timeScale = 1.0f;
  Player = engine.Find("SeagullModel");
  Show(engine.Find("PoopDetect"), false);
  Show(engine.Find("PoopDetect2"), false);
  PlaceCamera();
}

// Moves the camera's parent rather than the camera object itself, so a missing parent or marker
// leaves the position alone. The field of view is set in either case.
void GiveFoodGame::PlaceCamera() {
  Engine& engine = GetEngine();
  SceneObject* rig = Object().Parent();
  SceneObject* marker = engine.Find("GiveFoodCamPos");
  if (!marker) Log::Warning("GiveFoodGame: no marker \"GiveFoodCamPos\"; the camera stays where it is");
  if (rig && marker) {
    rig->transform.SetPosition(marker->transform.Position());
    rig->transform.SetLocalEulerAngles(marker->transform.EulerAngles());
  }
  if (Camera* camera = Camera::Main(engine)) camera->fieldOfView = kFieldOfView;
}

// ---- play

void GiveFoodGame::StartLevel() {
  Engine& engine = GetEngine();
  // Has to come before the stage is read at the end of this method: a tutorial left halfway starts
  // over, and only stage 0 triggers the first TutoStep.
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  Show(Restart, true);
  isStart = true;
  // The timer finds the method by its name, so this string has to match the one registered at the
  // end.
  InvokeRepeating("SpawnFood", 0.0f, kSpawnPeriod);
  Show(Counter, true);
  ShowCounter();
  if (engine.Save().GetInt(kTutoKey) == 0) TutoStep();
}

void GiveFoodGame::ShowCounter() {
  widget::SetText(ChildAt(Counter, 0), std::to_string(foodEat) + "/" + std::to_string(totalNeed));
}

void GiveFoodGame::SpawnFood() {
  Engine& engine = GetEngine();
  // Skipping one tick in ten stretches the average gap between pieces from 1.5 s to about 1.67 s.
  if (engine.random.Value() <= 0.1f) return;
  SpawnPos = engine.Find("SpawnFoodPos");
  if (!Food || !SpawnPos) {
    Log::Warning("GiveFoodGame: no food template or no \"SpawnFoodPos\"; nothing spawns");
    return;
  }
  SceneObject& piece = engine.Instantiate(*Food, SpawnPos->transform.Position(), kQuatIdentity);
  Vec3 at = piece.transform.Position();
  // The range is lopsided: pieces land from 0.3 below to 0.4 above the spawn point's x, centred
  // 0.05 above it.
  at.x += engine.random.Range(-0.3f, 0.4f);
  piece.transform.SetPosition(at);
  piece.transform.SetLocalEulerAngles({0.0f, static_cast<float>(engine.random.Range(0, 360)), 0.0f});
  // Dressing comes before activation, so the piece wakes with its final mesh, collider and name.
  // FoodMover compares that name with the volume's to decide between a delivery and a loss.
  DressPiece(piece, engine.random.Value() > 0.2f);
  piece.SetActive(true);
}

// A good piece keeps the template's collider; a bad one is half the size, collides as its own shape and
// wears MatBad.
void GiveFoodGame::DressPiece(SceneObject& piece, bool good) {
  Engine& engine = GetEngine();
  const std::vector<std::string>& shapes = good ? FoodMesh : BadMesh;
  // An empty list leaves the template's own mesh in place; the piece still gets its name and, if
  // bad, its smaller size.
  if (!shapes.empty())
    PutMesh(piece, shapes[static_cast<size_t>(engine.random.Range(0, static_cast<int>(shapes.size())))]);
  piece.name = good ? "Food" : "Bad";
  if (good) return;
  piece.transform.localScale *= 0.5f;
  auto* renderer = piece.GetComponent<MeshRenderer>();
  if (auto* collider = piece.GetComponent<MeshCollider>(); collider && renderer) {
    // Copied from the renderer, which PutMesh has already given the bad shape, so this block must
    // stay after that call.
    collider->mesh = renderer->mesh;
    collider->meshSize = renderer->meshSize;
    collider->points.clear();
    collider->convex = true;
  }
  Material bad;
  std::string error;
  // A null MatBad skips the parse and leaves error empty, so the piece keeps the template's
  // material without a warning. Only a failed parse that gives a reason is logged.
  if (renderer && !MatBad->is_null() && ParseMaterial(MatBad, bad, error))
    renderer->MainMaterial() = bad;
  else if (!error.empty())
    Log::Warning("GiveFoodGame: MatBad is not a material (" + error + ")");
}

void GiveFoodGame::GiveFood(Handle<SceneObject> GO, bool good) {
  // The sequences are started on the mission, not on the piece, because EatAnim destroys the piece
  // before its own last steps.
  if (good)
    StartSequence(EatAnim(GO));
  else
    StartSequence(BadFood());
}

Sequence GiveFoodGame::EatAnim(Handle<SceneObject> GO) {
  Engine& engine = GetEngine();
  // Counted before the wait, so the counter changes as the piece enters, while the win is decided
  // only after kEatTime.
  ++foodEat;
  ShowCounter();
  if (AnimationController* seagull = AnimatorOf(Player)) {
    seagull->SetBool("IsEating", true);
    seagull->speed = kEatAnimationSpeed;
  }
  co_await WaitSeconds{kEatTime};
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  widget::PlayEffect(engine.Find("FoodEatingAnim"));
  // The animator is looked up again after the wait instead of keeping the earlier pointer, since
  // the seagull could have gone in between. The piece is checked through its handle for the same
  // reason.
  if (AnimationController* seagull = AnimatorOf(Player)) seagull->SetBool("IsEating", false);
  if (SceneObject* piece = GO.Get()) engine.Destroy(piece);
  // With foodEat at 5 of 6 the sequence ends here; at 6 it goes on to store the finished tutorial
  // and report the win.
  if (foodEat < totalNeed) co_return;
  Show(Restart, false);
  Show(Counter, false);
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
  isStart = false;
}

Sequence GiveFoodGame::BadFood() {
  Engine& engine = GetEngine();
  if (AnimationController* seagull = AnimatorOf(Player)) seagull->SetBool("IsEating", true);
  // isStart stays set during this wait, so the belt keeps moving until the loss is reported.
  co_await WaitSeconds{kLoseDelay};
  Show(Counter, false);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(false);
  isStart = false;
  Show(Flash, true);
  if (AnimationController* seagull = AnimatorOf(Player)) {
    seagull->SetBool("IsEating", false);
    seagull->SetTrigger("Hit");
  }
}

// ---- the tutorial

void GiveFoodGame::TutoStep() {
  // One call handles the stage it finds and then advances. StartLevel brings stage 0, which only
  // starts the 1.2 s wait; the next call, from WaitTuto or from an earlier drag, finds stage 1 and
  // shows the hand in slow motion; a drag at stage 2 restores normal time and hides it. Further
  // drags at stage 2 repeat that without effect.
  Engine& engine = GetEngine();
  const std::vector<Handle<SceneObject>> hand{Tuto};
  TutorialStage tuto(engine, kTutoKey, hand);
  if (tuto.stage == 0) StartSequence(WaitTuto(kWaitTuto));
  if (tuto.stage == 1) {
    tuto.Show(0, true);
    engine.time.timeScale = kTutoSlowMotion;
    if (SceneObject* holder = ChildAt(Tuto, 0))
      if (auto* animator = holder->GetComponent<AnimationController>()) animator->speed = kTutoHandSpeed;
  }
  if (tuto.stage == 2) {
    engine.time.timeScale = 1.0f;
    tuto.Show(0, false);
  }
  tuto.Advance(kLastTutoStage);
}

Sequence GiveFoodGame::WaitTuto(float seconds) {
  co_await WaitSeconds{seconds};
  // The stage is read afresh here, so if a drag has already moved the tutorial past stage 1, the
  // hand is not shown a second time.
  TutoStep();
}

// GiveFood is left out because FoodMover calls it directly, and the counts totalNeed and foodEat
// are not exposed as fields either.
SG_REGISTER_COMPONENT(GiveFoodGame, t) {
  t.Field("isStart", &GiveFoodGame::isStart);
  t.Field("Player", &GiveFoodGame::Player);
  t.Field("Food", &GiveFoodGame::Food);
  t.Field("SpawnPos", &GiveFoodGame::SpawnPos);
  t.Field("FoodMesh", &GiveFoodGame::FoodMesh);
  t.Field("BadMesh", &GiveFoodGame::BadMesh);
  t.Field("Flash", &GiveFoodGame::Flash);
  t.Field("Counter", &GiveFoodGame::Counter);
  t.Field("MatBad", &GiveFoodGame::MatBad);
  t.Field("min", &GiveFoodGame::min);
  t.Field("max", &GiveFoodGame::max);
  t.Field("Tuto", &GiveFoodGame::Tuto);
  t.Field("Restart", &GiveFoodGame::Restart);
  t.Method("StartLevel", &GiveFoodGame::StartLevel);
  t.Method("SpawnFood", &GiveFoodGame::SpawnFood);
  t.Method("TutoStep", &GiveFoodGame::TutoStep);
  t.Method("WaitTuto", &GiveFoodGame::WaitTuto);
}

}  // namespace sg
