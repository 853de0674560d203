/*
 * Flies the seagull through a course of rings in physics steps and decides when the flight is won
 * or lost. OnStart poses it, and StartLevel collects the rings and hands over control. From then
 * on a step first judges the course, then moves, while trigger contacts score rings or end the
 * flight. The endings all go through StopControl, which clears canControl and so stops both the
 * judging and the moving.
 */
#include "game/missions/fly/FlyGame.h"

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/common/SteerInput.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WidgetSteps.h"
#include "game/common/WingBeat.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/common/OverlayTutorial.h"
#include "game/missions/common/Praise.h"
#include "game/missions/common/TutorialStage.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoFlight;
constexpr OverlayTutorial kTutorial{.key = kTutoKey, .seconds = 2.0f};
constexpr const char* kMissionKey = "FlyGame";

using widget::ChildAt;
using widget::Show;

}  // namespace

// ---- staging and start

void FlyGame::OnStart() {
  Engine& engine = GetEngine();
  speed = 0.04f;
  speedForward = 0.095f;
  // The steps move the transform directly, so gravity would drag the seagull off its path, and
  // down while it hovers before the start and after the end.
  if (auto* body = GetComponent<RigidBody>()) body->useGravity = false;
  if (auto* animator = GetComponent<AnimationController>()) {
    animator->SetTrigger("Soar");
    animator->SetBool("IsFlying", true);
  }
  Show(ChildAt(&Object(), 2), true);
  PlaceAtMarker(engine, Object(), "FlyPos");
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) rig->defaultDistance = {-3.82f, 0.88f, 3.35f};
  StartSequence(FLyMove(*this));
}

void FlyGame::StartLevel() {
  Engine& engine = GetEngine();
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  kTutorial.Start(*this, Tuto);
  isStart = true;
  canControl = true;
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) {
    rig->defaultDistance = {0.0f, 1.11f, -4.43f};
    rig->speed = 95.0f;
  }
  if (Joystick* stick = variableJoystick.Get()) stick->Object().SetActive(true);
  Rings.clear();
  for (SceneObject* ring : engine.FindAllWithTag("Ring")) Rings.emplace_back(ring);
  totalPoint = static_cast<int>(Rings.size());
  // Shares its indices with Rings, so the two have to be rebuilt together.
  ahead_.assign(Rings.size(), false);
  Show(RingCount, true);
  ShowCount();
}

// ---- flight

// NOTE: the course is judged before the move: the rings flown through in the last step have had their
// trigger moments, so a ring counted is never also called missed.
void FlyGame::OnPhysicsStep() {
  if (!isStart || !canControl) return;
  if (CheckCourse()) return;
  const Vec2 axes = SteerAxes(GetEngine(), variableJoystick.Get());
  Transform& t = GetTransform();
  // These are distances per step, not per second: half deflection slides 0.5 x 0.04 = 0.02, and
  // changing the physics rate changes the flight speed. The turn below does use the step time:
  // full deflection over 0.02 s gives 0.4 degrees.
  t.Translate({axes.x * speed, axes.y * speed, speedForward}, Space::Self);
  t.RotateAround(t.Position(), {0.0f, 1.0f, 0.0f}, axes.x * Time().deltaTime * kTurnRate);
  if (auto* animator = GetComponent<AnimationController>()) {
    animator->SetFloat("Turn", axes.x);
    animator->SetFloat("UpDown", axes.y * 0.5f);
  }
}

// ---- rings and fail volumes

void FlyGame::OnTriggerEnter(Collider& other) {
  GameController* controller = GameController::Of(GetEngine());
  if (!controller || controller->miniGame != kMissionKey) return;
  SceneObject& volume = other.Object();
  // A passed ring stays until the end of the frame, so without the pending test a second contact
  // in that frame would score it twice.
  if (volume.tag == "Ring" && !volume.IsDestroyPending()) PassRing(volume);
  if (volume.tag == "FailRing") {
    controller->FinishGame(false);
    Show(Flash, true);
    StopControl();
  }
}

bool FlyGame::CheckCourse() {
  const Vec3 at = GetTransform().Position();
  float nearest = -1.0f;
  for (size_t i = 0; i < Rings.size(); ++i) {
    SceneObject* ring = Rings[i].Get();
    if (!ring || ring->IsDestroyPending()) continue;
    const Vec3 offset = at - ring->transform.Position();
    // Signed distance along the ring's forward axis: negative before its plane, positive behind
    // it. The axis therefore has to point down the course.
    const float past = glm::dot(offset, ring->transform.Forward());
    // A ring can be missed only after the seagull has been before its plane, so one that starts
    // out behind the seagull does not lose the flight. For a ring at z 10 facing +z, 9.9 marks it
    // as ahead, 10.5 is still within the margin and 11.05 loses.
    if (past < 0.0f) ahead_[i] = true;
    if (ahead_[i] && past > kMissDepth) {
      Lose(kMissedText);
      return true;
    }
    const float d = glm::length(offset);
    if (nearest < 0.0f || d < nearest) nearest = d;
  }
  // With no ring left nearest is still -1 and passes this test, so an emptied course does not
  // count as straying. Exactly 40 is still on course.
  if (nearest <= kStrayDistance) return false;
  if (nearest > 0.0f) Lose(kOffCourseText);
  return nearest > 0.0f;
}

// StopControl makes OnPhysicsStep return early from the next step on, so CheckCourse cannot report
// the same loss again.
void FlyGame::Lose(const char* why) {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  widget::SetText(ChildAt(Flash, 0), why);
  Show(Flash, true);
  StopControl();
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(false);
}

void FlyGame::PassRing(SceneObject& ring) {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  engine.GetSound().Play("Ring");
  // Counted before the end ring is judged, so that ring includes itself: of 10 rings, 9 passed
  // before it make 10 and win, 8 make 9 and lose.
  ++points;
  // The ring lives on until the end of the frame, which is why its name and its child can still be
  // used below.
  engine.Destroy(&ring);
  SpawnShown(engine, PA.Get(), GetTransform().Position(), kQuatIdentity, nullptr, kEffectLife);
  if (ring.name == "EndRing") {
    End(points >= totalPoint, &ring);
  } else {
    SpawnPerfect(engine);
  }
  ShowCount();
}

// NOTE: the end ring's child shows as the ring goes (it is destroyed at the end of this frame), so it is
// carried out of the ring first.
void FlyGame::End(bool win, SceneObject* endRing) {
  Engine& engine = GetEngine();
  GameController* controller = GameController::Of(engine);
  if (win) {
    TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
    if (controller) controller->FinishGame(true);
    if (SceneObject* burst = ChildAt(endRing, 0)) {
      burst->SetParent(nullptr, true);
      burst->SetActive(true);
    }
  } else {
    if (controller) controller->FinishGame(false);
    Show(Flash, true);
  }
  StopControl();
}

// The count and the stick go with the flight: left up, they are drawn over the result panel.
void FlyGame::StopControl() {
  // isStart stays true after the end; canControl is the flag that halts the flight.
  canControl = false;
  Show(RingCount, false);
  if (Joystick* stick = variableJoystick.Get()) stick->Object().SetActive(false);
}

void FlyGame::ShowCount() {
  widget::SetText(ChildAt(RingCount, 0), std::to_string(points) + "/" + std::to_string(totalPoint));
}

// ---- the tutorial

SG_REGISTER_COMPONENT(FlyGame, t) {
  // The values of speed and speedForward are replaced in OnStart, so changing the flight's pace
  // means changing them there.
  t.Field("speed", &FlyGame::speed);
  t.Field("speedForward", &FlyGame::speedForward);
  t.Field("variableJoystick", &FlyGame::variableJoystick);
  t.Field("PA", &FlyGame::PA);
  t.Field("Flash", &FlyGame::Flash);
  t.Field("RingCount", &FlyGame::RingCount);
  t.Field("Tuto", &FlyGame::Tuto);
  t.Method("StartLevel", &FlyGame::StartLevel);
}

}  // namespace sg
