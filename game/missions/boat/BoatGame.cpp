/*
 * Carries the boat ride from seating the seagull to the result. OnStart makes the seagull a child
 * of the boat and records the guide line; StartLevel gathers the targets and sets isStart and
 * canControl, which gate all movement. Each physics step then reads the pointer, steers, advances
 * the boat and measures its distance from the guide line, while OnFrame picks up presses that no
 * step saw and turns the arrow. Contacts lead to Ram or HitBomb, and a win, a bomb and leaving the
 * area all finish through EndPlay. Steering reads the seagull's rotation but writes the boat's, so
 * it relies on the two being aligned.
 */
#include "game/missions/boat/BoatGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/common/OverlayTutorial.h"
#include "game/missions/common/Praise.h"
#include "game/missions/common/TutorialStage.h"
#include "game/people/PeopleScript.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoBoat;
constexpr OverlayTutorial kTutorial{.key = kTutoKey, .seconds = 2.0f};
constexpr const char* kMissionKey = "BoatGame";
constexpr Vec3 kArrowOffset{0.0f, 1.35f, 0.0f};
constexpr float kArrowScale = 0.225509f;
// The pointer's tip is raised so its face turns toward the camera riding behind: flat, it shows edge on.
constexpr float kPointerTilt = -35.0f;

using widget::ChildAt;
using widget::Show;

// Released and blown away from `centre`.
void BlowAway(RigidBody* body, float force, Vec3 centre, float radius, float lift) {
  // Callers pass the result of GetComponent straight in, so an object without a body is simply not
  // thrown.
  if (!body) return;
  // The freeze has to go first: a body with all its axes frozen would not answer the explosion.
  body->constraints = kFreezeNone;
  body->AddExplosionForce(force, centre, radius, lift);
}

// The distance from `p` to the segment a..b, in the water's plane.
float PlaneDistance(Vec3 a, Vec3 b, Vec3 p) {
  const Vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
  const float length2 = glm::dot(ab, ab);
  // The clamp keeps the nearest point on the segment. With a (0, 0), b (10, 0) and p (13, 4), t is
  // 130 / 100 = 1.3, cut to 1, so the distance is measured to b and is 5. Two coinciding points
  // give t = 0 and the distance to a.
  const float t = length2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(ap - t * ab);
}

// The normalised interpolation of two rotations, along the shorter way.
Quat Nlerp(Quat from, Quat to, float t) {
  // A quaternion and its negative are the same rotation; without the flip, a pair with a negative
  // dot product would blend the long way round.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

// ---- staging and start

void BoatGame::OnStart() {
  Engine& engine = GetEngine();
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) {
    rig->defaultDistance = {0.0f, 3.11f, -9.43f};
    rig->speed = 0.0f;
  }
  SceneObject* boat = BoatObject();
  if (!boat) return;
  SeatOnBoat(*boat);
  MarkPeople();
  DrawGuideLine(*boat);
}

void BoatGame::SeatOnBoat(SceneObject& boat) {
  Object().SetParent(&boat, false);
  // A zero local pose gives the seagull the boat's heading, which Steer depends on when it eases
  // from the seagull's rotation.
  GetTransform().localPosition = Vec3(0.0f);
  GetTransform().SetLocalEulerAngles(Vec3(0.0f));
  // Keeps physics from pushing the seagull off its seat; HitBomb lifts the freeze through
  // BlowAway.
  if (auto* body = GetComponent<RigidBody>()) body->constraints = kFreezeAll;
}

void BoatGame::MarkPeople() {
  Engine& engine = GetEngine();
  for (SceneObject* person : engine.FindAllWithTag("People")) {
    SceneObject* arrow = SpawnShown(engine, Arrow.Get(), person->transform.Position(), kQuatIdentity, person);
    // Everyone gets the same template, so once a copy fails the rest are not tried.
    if (!arrow) return;
    arrow->transform.localPosition = kArrowOffset;
    arrow->transform.localScale = Vec3(kArrowScale);
    arrow->transform.SetLocalEulerAngles(Vec3(0.0f));
  }
}

// The line through the points the boat's parent holds after its first child.
void BoatGame::DrawGuideLine(SceneObject& boat) {
  SceneObject* holder = boat.Parent();
  if (!holder) {
    Log::Warning("BoatGame: \"Boat\" has no parent holding the guide line's points; no line");
    return;
  }
  auto& line = holder->AddComponent<LineRenderer>();
  for (int i = 1; i < holder->ChildCount(); ++i) line.positions.push_back(holder->Child(i)->transform.Position());
  // Kept as world positions for OutOfPlayArea. Without a holder the list stays empty and the play
  // area has no edge.
  guide_ = line.positions;
  line.startWidth = 0.1f;
  std::string error;
  if (!Line->is_null() && !ParseMaterial(Line, line.material, error))
    Log::Warning("BoatGame: the guide line's material (Line) is not a material: " + error);
}

void BoatGame::StartLevel() {
  Engine& engine = GetEngine();
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  isStart = true;
  canControl = true;
  SceneObject* boat = BoatObject();
  // From here the camera moves as the boat's child, so the follow rig must not steer it as well.
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) rig->SetEnabled(false);
  if (SceneObject* camera = MainCameraObject(engine); camera && boat) camera->SetParent(boat, true);
  if (Joystick* stick = variableJoystick.Get()) stick->Object().SetActive(true);
  Boats.clear();
  for (SceneObject* target : engine.FindAllWithTag("Boats")) Boats.emplace_back(target);
  // Fixed at the start press: this is the number of rams that wins, and targets appearing later
  // would not raise it.
  totalPoint = static_cast<int>(Boats.size());
  Show(ChildAt(boat, 0), true);
  Show(RingCount, true);
  Show(Restart, true);
  ShowCount();
  if (boat) PointAtNearest(*boat);
  kTutorial.Start(*this, Tuto);
}

// ---- steering and travel

void BoatGame::OnPhysicsStep() {
  if (!isStart || !canControl) return;
  SceneObject* boat = BoatObject();
  if (!boat) return;
  // Read before the isSailing test because the first press is what sets isSailing; the boat thus
  // casts off in the same step.
  ReadPointerEdges();
  if (!isSailing) return;
  Steer(*boat);
  // A distance per step, not scaled by time: at 50 steps a second, 0.06 gives 3 units a second.
  // Changing the physics rate would change the boat's speed.
  boat->transform.Translate({0.0f, 0.0f, speedForward}, Space::Self);
  if (OutOfPlayArea(*boat)) LeavePlayArea();
}

void BoatGame::OnFrame() {
  if (!isStart || !canControl) return;
  // Does nothing if a physics step has already read this frame's edges.
  ReadPointerEdges();
  if (SceneObject* boat = BoatObject()) PointAtNearest(*boat);
}

void BoatGame::ReadPointerEdges() {
  const uint64_t frame = Time().frameCount;
  // A press stays set for the whole frame, which may hold several physics steps. Handling it again
  // in the second would take lastDir from a boat that the first had already begun to turn.
  if (edgesFrame_ == frame) return;
  edgesFrame_ = frame;
  const PointerState& pointer = GetEngine().input.pointer;
  if (pointer.down) {
    if (SceneObject* boat = BoatObject()) lastDir = boat->transform.EulerAngles().y;
    startTouchX = pointer.position.x;
    touchAfterStart = true;
    isSailing = true;
  }
  if (pointer.up) lastDir = GetTransform().EulerAngles().y;
}

void BoatGame::Steer(SceneObject& boat) {
  const PointerState& pointer = GetEngine().input.pointer;
  if (!pointer.held || !touchAfterStart) return;
  const Vec3 now = GetTransform().EulerAngles();
  // A press at x = 400 with the boat heading 90 degrees, slid to x = 550, aims at 90 + 150 x 0.2 =
  // 120 degrees. The aim is measured from the start of the press, so holding the finger still
  // holds the heading. Pitch and roll stay as they are.
  const Quat target = EulerToQuat({now.x, lastDir + (pointer.position.x - startTouchX) * rotCoef, now.z});
  // With a step of 0.02 s the boat covers a tenth of the remaining turn each time, fast at first
  // and then slower.
  boat.transform.SetRotation(Nlerp(GetTransform().Rotation(), target, Time().deltaTime * kEase));
}

// ---- rams and bombs

void BoatGame::OnTriggerEnter(Collider& other) {
  GameController* controller = GameController::Of(GetEngine());
  if (!controller || controller->miniGame != kMissionKey) return;
  SceneObject& volume = other.Object();
  if (volume.tag == "Boats") Ram(volume);
  // A destroyed bomb can still report contacts until it is removed; the test keeps one bomb from
  // exploding and losing the mission twice.
  if (volume.tag == "Bomb" && !volume.IsDestroyPending()) HitBomb(volume);
}

void BoatGame::Ram(SceneObject& target) {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  engine.GetSound().Play("Hit");
  auto* box = target.GetComponent<Collider>();
  if (auto* own = GetComponent<Collider>(); own && box) IgnoreCollision(*own, *box);
  SceneObject* group = target.Child(0);
  PeopleScript* people = group ? group->GetComponent<PeopleScript>() : nullptr;
  ++points;
  // The boat and its passenger are both thrown from the seagull's position, so they fly away from
  // the player.
  const Vec3 at = GetTransform().Position();
  BlowAway(target.GetComponent<RigidBody>(), 3000.0f, at, 5.0f, 3.0f);
  // The passenger is the child of the group that its PeopleScript picks by nbr; without that
  // script only the boat is thrown.
  if (SceneObject* passenger = people ? group->Child(people->nbr) : nullptr)
    BlowAway(passenger->GetComponent<RigidBody>(), 3000.0f, at, 5.0f, 3.0f);
  // This marks the boat as rammed: it gives no further contact to count, and PointAtNearest passes
  // over it from now on.
  if (box) box->SetEnabled(false);
  SpawnShown(engine, PA.Get(), at, kQuatIdentity, nullptr, kEffectLife);
  // The point is already counted, so with three boats the first two rams bring praise and the
  // third goes to the win.
  if (points < totalPoint) {
    SpawnPerfect(engine);
  } else {
    Show(ChildAt(BoatObject(), 1), true);
    TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
    if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
    Show(group, true);
    Show(RingCount, false);
    // Stops the boat where it is, since both OnPhysicsStep and OnFrame return without it.
    canControl = false;
    EndPlay();
  }
  ShowCount();
}

void BoatGame::HitBomb(SceneObject& bomb) {
  Engine& engine = GetEngine();
  SceneObject* boat = BoatObject();
  // Detached before the explosion, or the camera would tumble along with the boat it is parented
  // to.
  if (SceneObject* camera = MainCameraObject(engine)) camera->SetParent(nullptr, true);
  SpawnShown(engine, BombPA.Get(), bomb.transform.Position(), kQuatIdentity, nullptr, kEffectLife);
  engine.GetSound().Play("Splash");
  engine.Destroy(&bomb);
  Random& random = engine.random;
  const Vec3 at = GetTransform().Position();
  if (RigidBody* body = boat ? boat->GetComponent<RigidBody>() : nullptr) {
    BlowAway(body, 1000.0f, at, 3.0f, 2.0f);
    // Spin about y and z only, drawn separately for the boat and the seagull so that the two
    // tumble differently.
    body->AddTorque({0.0f, static_cast<float>(random.Range(0, 360)), static_cast<float>(random.Range(0, 360))});
  }
  if (auto* body = GetComponent<RigidBody>()) {
    // Twice the boat's force, from the same centre, so the seagull is thrown harder than what it
    // sat on.
    BlowAway(body, 2000.0f, at, 3.0f, 2.0f);
    body->AddTorque({0.0f, static_cast<float>(random.Range(0, 360)), static_cast<float>(random.Range(0, 360))});
  }
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(false);
  if (auto* animator = GetComponent<AnimationController>()) {
    animator->SetBool("IsFlying", true);
    animator->SetTrigger("Soar");
  }
  // The wreck travels on after the loss; with its collider off, the seagull cannot ram another
  // boat or set off another bomb on the way.
  if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) rig->SetEnabled(false);
  EndPlay();
}

// ---- the way to the boats and the edge of the play area

// NOTE: a rammed boat's box is off at once, while the boat itself still flies: that is what "rammed" is.
void BoatGame::PointAtNearest(SceneObject& boat) {
  SceneObject* pointer = boat.FindChild(kPointerName);
  if (!pointer) return;
  const Vec3 at = boat.transform.Position();
  SceneObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Handle<SceneObject>& handle : Boats) {
    SceneObject* target = handle.Get();
    const auto* box = target ? target->GetComponent<Collider>() : nullptr;
    if (!box || !box->Enabled()) continue;
    const float d = glm::distance(target->transform.Position(), at);
    if (d < best) best = d, nearest = target;
  }
  // Switched before the early return, so the arrow also disappears once the last target is gone.
  pointer->SetActive(nearest != nullptr);
  if (!nearest) return;
  const Vec3 to = nearest->transform.Position() - at;
  // Set as world angles each time, so the boat turning beneath its child does not swing the arrow
  // off the target.
  pointer->transform.SetEulerAngles({kPointerTilt, BearingOf(to), 0.0f});
}

bool BoatGame::OutOfPlayArea(const SceneObject& boat) const {
  if (guide_.empty()) return false;
  const Vec3 at = boat.transform.Position();
  // Starting from the first point lets a guide of a single point work too: the play area is then a
  // circle around it. Height is left out, so waves or a tumbling boat do not count as distance.
  float nearest = glm::distance(Vec2(at.x, at.z), Vec2(guide_[0].x, guide_[0].z));
  for (size_t i = 1; i < guide_.size(); ++i) nearest = std::min(nearest, PlaneDistance(guide_[i - 1], guide_[i], at));
  return nearest > leaveDistance;
}

void BoatGame::LeavePlayArea() {
  Engine& engine = GetEngine();
  GameController* controller = GameController::Of(engine);
  // After a bomb the wreck keeps moving and may drift over the edge; the finished game must not be
  // lost a second time.
  if (controller && controller->gameFinish) return;
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  // Also ends the edge test, which would otherwise come back here at the next step.
  canControl = false;
  Show(Flash, true);
  Show(RingCount, false);
  EndPlay();
  if (controller) controller->FinishGame(false);
}

// The stick goes with the play: left up, it is drawn over the result panel.
void BoatGame::EndPlay() {
  Show(Restart, false);
  if (Joystick* stick = variableJoystick.Get()) stick->Object().SetActive(false);
  if (SceneObject* boat = BoatObject()) Show(boat->FindChild(kPointerName), false);
}

void BoatGame::ShowCount() {
  widget::SetText(ChildAt(RingCount, 0), std::to_string(points) + "/" + std::to_string(totalPoint));
}

SceneObject* BoatGame::BoatObject() const {
  // Searched by name at each call, so no stale pointer is kept; callers have to handle null.
  SceneObject* boat = GetEngine().Find("Boat");
  if (!boat) Log::Warning("BoatGame: no object \"Boat\" for the seagull to ride");
  return boat;
}

// ---- the tutorial

SG_REGISTER_COMPONENT(BoatGame, t) {
  // The entries are the settings and references a scene supplies; the state of a run, such as
  // points and isSailing, starts from the initialisers in the class.
  t.Field("speed", &BoatGame::speed);
  t.Field("speedForward", &BoatGame::speedForward);
  t.Field("variableJoystick", &BoatGame::variableJoystick);
  t.Field("PA", &BoatGame::PA);
  t.Field("Flash", &BoatGame::Flash);
  t.Field("Restart", &BoatGame::Restart);
  t.Field("leaveDistance", &BoatGame::leaveDistance);
  t.Field("RingCount", &BoatGame::RingCount);
  t.Field("BombPA", &BoatGame::BombPA);
  t.Field("Arrow", &BoatGame::Arrow);
  t.Field("Tuto", &BoatGame::Tuto);
  t.Field("Line", &BoatGame::Line);
  t.Method("StartLevel", &BoatGame::StartLevel);
}

}  // namespace sg
