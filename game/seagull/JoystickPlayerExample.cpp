#include "game/seagull/JoystickPlayerExample.h"

#include <algorithm>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerPicking.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Joystick.h"
#include "game/common/Glide.h"
#include "game/common/Soiling.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/people/PeopleScript.h"
#include "game/seagull/PoopDropMission.h"
#include "game/seagull/PoopSplash.h"

namespace sg {
namespace {

constexpr Vec3 kRestOffset{0.32f, 0.16f, -0.54f};  // the rig by the poop before the release
constexpr Vec3 kReleaseOffset{0.44f, -0.08f, 0.32f};
constexpr Vec3 kAboveOffset{0.1f, 0.7f, 0.0f};   // where the rig's goal jumps half a second in
constexpr Vec3 kFallOffset{0.1f, 0.49f, 0.08f};  // the close view the rig glides to while falling
constexpr float kFallGlideSeconds = 6.0f;
// The close-up camera by the target's face: in front of it and a little to its side, in the person's own
// axes from its head, so the soiled face fills the middle of the picture whichever way the person looks.
constexpr Vec3 kEndCameraOffset{0.7f, 0.15f, 2.1f};
constexpr float kFaceHeight = 1.54f;                   // a person's head above its feet
constexpr float kPullPerSecond = 2.0f;                 // the steering help's pull toward the target
constexpr float kSpinDegrees = 3.0f;                   // per step about each of the model's own axes
constexpr Vec3 kDropRigAngles{-6.65f, -126.0f, 0.0f};  // the rig's local pose once the poop falls
constexpr Vec3 kDropRigPosition{0.4f, -0.05f, 0.31f};
// The landing mark's ray: from just under the poop (clear of its own small collider) down to the ground,
// through people (the mark shows where the splash lands, the people in it are the ones hit).
constexpr float kMarkRayStart = 0.3f;
constexpr float kMarkRayLength = 80.0f;
constexpr float kMarkLift = 0.03f;  // over the ground, so the ground does not hide it
constexpr uint32_t kMarkRayMask = kAllLayers & ~(1u << kPeopleLayer) & ~(1u << kIgnoreRaycastLayer);

Vec3 Level(Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void JoystickPlayerExample::OnStart() {
  Cam = Object().Child(1);
  if (!Cam) Log::Warning(Object().name + ": the falling poop has no camera rig at child 1");
  SetRigOffset(kRestOffset);
  RememberSpeedLines();
}

// NOTE: the speed lines build up over a fall (OnPhysicsStep); a retried fall would start where the last
// one ended, so each fall starts from the look they had at the first.
void JoystickPlayerExample::RememberSpeedLines() {
  SceneObject* lines = SpeedLines();
  const auto* effect = lines ? lines->GetComponent<ParticleSystem>() : nullptr;
  // Only the first call that finds the effect records it; a later one would store values already
  // raised by a fall.
  if (!effect || linesAtRest_) return;
  linesAtRest_ = SpeedLinesLook{effect->startSpeed, effect->emissionRate, effect->minParticleSize};
}

void JoystickPlayerExample::ResetSpeedLines() {
  // Covers a release that comes before OnStart: the look is recorded here first, and the lines
  // below write the same values back.
  RememberSpeedLines();
  SceneObject* lines = SpeedLines();
  auto* effect = lines ? lines->GetComponent<ParticleSystem>() : nullptr;
  if (!effect || !linesAtRest_) return;
  effect->startSpeed = linesAtRest_->startSpeed;
  effect->emissionRate = linesAtRest_->emissionRate;
  effect->minParticleSize = linesAtRest_->minParticleSize;
}

// NOTE: Cam is found at start; a release in the very frame the poop is first shown comes before that.
SceneObject* JoystickPlayerExample::RigObject() const { return Cam ? Cam.Get() : Object().Child(1); }

// Looked up afresh at each call. Null when the rig or its SmoothFollow is missing, which callers
// take as a fall without camera moves.
SmoothFollow* JoystickPlayerExample::Rig() const {
  SceneObject* rig = RigObject();
  return rig ? rig->GetComponent<SmoothFollow>() : nullptr;
}

void JoystickPlayerExample::SetRigOffset(Vec3 offset) {
  if (SmoothFollow* rig = Rig()) rig->defaultDistance = offset;
}

// Null when either the rig or its child is missing; the callers then leave the speed lines out.
SceneObject* JoystickPlayerExample::SpeedLines() const {
  SceneObject* rig = RigObject();
  return rig ? rig->Child(1) : nullptr;
}

void JoystickPlayerExample::Drop() {
  splashed_ = false;
  GetEngine().GetSound().Play("PoopRelease");
  if (auto* body = GetComponent<RigidBody>()) body->useGravity = true;
  Object().SetParent(nullptr);
  GetTransform().SetLocalEulerAngles(Vec3(0.0f));
  if (SceneObject* model = Object().Child(0))
    if (auto* collider = model->GetComponent<Collider>()) collider->isTrigger = false;
  if (SceneObject* rig = Object().Child(1)) {
    rig->transform.SetLocalEulerAngles(kDropRigAngles);
    rig->transform.localPosition = kDropRigPosition;
  }
}

void JoystickPlayerExample::ActiveIt() {
  canControl = true;
  ResetSpeedLines();
  if (PoopDropMission* mission = OnMainCamera<PoopDropMission>(GetEngine())) mission->TutoStep();
  SetRigOffset(kReleaseOffset);
  StartSequence(MoveToPos(kFallOffset, kFallGlideSeconds));
  PlaceLandingMark();
}

Sequence JoystickPlayerExample::MoveToPos(Vec3 FinalPos, float totalTime) { co_await MoveToPlace(FinalPos, totalTime); }

Sequence JoystickPlayerExample::MoveToPlace(Vec3 targetPos, float totalTime) {
  co_await WaitSeconds{0.5f};
  // Looked up after the wait, so no raw pointer is carried across the half second; the glide below
  // is given a Handle as well.
  SmoothFollow* rig = Rig();
  if (!rig) co_return;
  rig->defaultDistance = kAboveOffset;
  co_await GlideField(Handle<SmoothFollow>(rig), &SmoothFollow::defaultDistance, targetPos, totalTime);
}

Sequence JoystickPlayerExample::WaitForFinish() {
  co_await WaitSeconds{1.0f};
  if (PoopDropMission* mission = OnMainCamera<PoopDropMission>(GetEngine())) mission->Won();
  if (GameController* controller = GameController::Of(GetEngine())) controller->FinishGame(true);
}

void JoystickPlayerExample::OnPhysicsStep() {
  if (!canControl) return;
  Steer();
  if (SceneObject* lines = SpeedLines())
    if (auto* effect = lines->GetComponent<ParticleSystem>()) {
      effect->startSpeed += 1.0f;
      effect->emissionRate += 1.0f;
      effect->minParticleSize += 0.001f;
    }
  if (SceneObject* model = Object().Child(0)) model->transform.Rotate(Vec3(kSpinDegrees), Space::Self);
  PlaceLandingMark();
}

// NOTE: the picture's up is the level part of the camera's forward plus its up: the forward alone
// vanishes when the rig looks straight down, the up alone when it looks level.
Vec3 JoystickPlayerExample::StickUp() const {
  const SceneObject* rig = RigObject();
  const Vec3 up = rig ? Level(rig->transform.Forward()) + Level(rig->transform.Up()) : Vec3(0.0f);
  return glm::length(up) < 1e-3f ? Vec3(-1.0f, 0.0f, 0.0f) : glm::normalize(up);
}

Vec3 JoystickPlayerExample::StickRight() const {
  const SceneObject* rig = RigObject();
  const Vec3 right = rig ? Level(rig->transform.Right()) : Vec3(0.0f);
  return glm::length(right) < 1e-3f ? Vec3(0.0f, 0.0f, 1.0f) : glm::normalize(right);
}

void JoystickPlayerExample::PlaceLandingMark() {
  SceneObject* mark = LandingMark.Get();
  if (!mark) return;
  RaycastHit hit;
  const Vec3 from = GetTransform().Position() - Vec3(0.0f, kMarkRayStart, 0.0f);
  if (!canControl || !Raycast(GetEngine(), from, {0.0f, -1.0f, 0.0f}, kMarkRayLength, hit, kMarkRayMask, false)) {
    ShowLandingMark(false);
    return;
  }
  mark->transform.SetPosition(hit.point + Vec3(0.0f, kMarkLift, 0.0f));
  mark->transform.SetEulerAngles(Vec3(0.0f));
  mark->transform.localScale = {radius, 1.0f, radius};
  ShowLandingMark(true);
}

void JoystickPlayerExample::ShowLandingMark(bool show) {
  if (SceneObject* mark = LandingMark.Get(); mark && mark->ActiveSelf() != show) mark->SetActive(show);
}

// NOTE: the move is per step, not scaled by time.
void JoystickPlayerExample::Steer() {
  const Joystick* stick = variableJoystick.Get();
  const float h = stick ? stick->Horizontal() : 0.0f;
  const float v = stick ? stick->Vertical() : 0.0f;
  Transform& t = GetTransform();
  const Vec3 push = StickRight() * h + StickUp() * v;
  if (SceneObject* target = Target.Get(); autoMove && target) {
    const float step = Time().fixedDeltaTime;
    const Vec3 from = t.Position() + push * speed * step;
    const Vec3 goal{target->transform.Position().x, t.Position().y, target->transform.Position().z};
    t.SetPosition(MoveTowards(from, goal, kPullPerSecond * step));
  }
  t.SetPosition(t.Position() + push * speed);
}

// The tests do not exclude each other, so an object is checked for its name and its layer alike.
// Direct touches go by layer, while the people in the splash are found by tag.
void JoystickPlayerExample::OnTriggerEnter(Collider& other) {
  SceneObject& entered = other.Object();
  if (entered.name == "PoopDetect") EnterCloseUp();
  if (entered.name == "PoopDetect2") Splash();
  if (entered.layer == kPeopleLayer) TouchPerson(entered, "TouchPeopleT");
}

// NOTE: a poop that comes down on scenery (a market stall's roof lies below the close-up trigger) would
// otherwise lie there for good, with no way on: it splashes where it landed. Bodies (the seagull, balls)
// are not scenery.
void JoystickPlayerExample::OnCollisionEnter(const Collision& collision) {
  if (collision.object && collision.object->layer == kPeopleLayer)
    TouchPerson(*collision.object, "TouchPeopleN");
  else if (collision.object && !collision.rigidBody)
    Splash();
}

// Counts any person, aimed at or not, once per contact. Someone struck twice adds two, which
// changes nothing in the result, as Splash only asks whether the count is zero.
void JoystickPlayerExample::TouchPerson(SceneObject& person, const char* line) {
  Log::Info(line);
  ++peopleTouched;
  SoilPerson(GetEngine(), person, Poopbody, Poopface, LoseAnim);
}

void JoystickPlayerExample::EnterCloseUp() {
  canControl = false;
  ShowLandingMark(false);
  if (PoopDropMission* mission = OnMainCamera<PoopDropMission>(GetEngine())) mission->SteeringEnded();
  SceneObject* camera = EndCamera.Get();
  if (!camera) {
    Log::Warning(Object().name + ": no EndCamera to show by the target");
    return;
  }
  camera->SetActive(true);
  if (SceneObject* target = AimedPerson()) {
    const Transform& person = target->transform;
    const Vec3 face = person.Position() + person.Up() * kFaceHeight;
    camera->transform.SetPosition(face + person.Right() * kEndCameraOffset.x + person.Up() * kEndCameraOffset.y +
                                  person.Forward() * kEndCameraOffset.z);
    camera->transform.LookAt(face);
  }
}

void JoystickPlayerExample::Splash() {
  if (splashed_) return;
  splashed_ = true;
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  ShowLandingMark(false);
  if (canControl) {
    canControl = false;
    if (PoopDropMission* mission = OnMainCamera<PoopDropMission>(engine)) mission->SteeringEnded();
  }
  Vec3 impact = GetTransform().Position();
  // NOTE: the splash reaches the people standing round where it fell, also from a roof: it is measured
  // from the ground (the splat's own height) whenever the poop came down above it.
  if (const SceneObject* sprite = PoopExplodeSprite.Get())
    impact.y = std::min(impact.y, sprite->transform.Position().y);
  SpawnSplashEffects(engine, PoopExplode.Get(), PoopExplodeSprite.Get(), impact);
  SceneObject* target = AimedPerson();
  for (SceneObject* person : PeopleInSplash(engine, impact, radius)) {
    if (person == target) ++peopleTouched;
    SoilPerson(engine, *person, Poopbody, Poopface, LoseAnim);
  }
  if (peopleTouched != 0)
    StartSequence(WaitForFinish());
  else
    CheerAndLose();
  if (SceneObject* model = Object().Child(0))
    if (auto* collider = model->GetComponent<Collider>()) collider->isTrigger = true;
  if (SceneObject* lines = SpeedLines()) lines->SetActive(false);
}

// Asks the mission each time. The Target field is not used here; it serves only the steering help.
SceneObject* JoystickPlayerExample::AimedPerson() const {
  PoopDropMission* mission = OnMainCamera<PoopDropMission>(GetEngine());
  return mission ? mission->AimedPerson() : nullptr;
}

void JoystickPlayerExample::CheerAndLose() {
  Engine& engine = GetEngine();
  for (SceneObject* person : engine.FindAllWithTag("People")) {
    auto* script = person->GetComponent<PeopleScript>();
    // People marked isFlat do not cheer. A tagged object without a PeopleScript is not skipped and
    // still gets the trigger.
    if (script && script->isFlat) continue;
    if (auto* animator = person->GetComponent<AnimationController>()) animator->SetTrigger("Win");
  }
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(false);
}

SG_REGISTER_COMPONENT(JoystickPlayerExample, t) {
  t.Field("speed", &JoystickPlayerExample::speed);
  t.Field("variableJoystick", &JoystickPlayerExample::variableJoystick);
  t.Field("EndCamera", &JoystickPlayerExample::EndCamera);
  t.Field("PoopExplode", &JoystickPlayerExample::PoopExplode);
  t.Field("PoopExplodeSprite", &JoystickPlayerExample::PoopExplodeSprite);
  t.Field("radius", &JoystickPlayerExample::radius);
  t.Field("Poopface", &JoystickPlayerExample::Poopface);
  t.Field("Poopbody", &JoystickPlayerExample::Poopbody);
  t.Field("LoseAnim", &JoystickPlayerExample::LoseAnim);
  t.Field("peopleTouched", &JoystickPlayerExample::peopleTouched);
  t.Field("Target", &JoystickPlayerExample::Target);
  t.Field("autoMove", &JoystickPlayerExample::autoMove);
  t.Field("LandingMark", &JoystickPlayerExample::LandingMark);
  t.Method("Drop", &JoystickPlayerExample::Drop);
  t.Method("ActiveIt", &JoystickPlayerExample::ActiveIt);
  t.Method("WaitForFinish", &JoystickPlayerExample::WaitForFinish);
}

}  // namespace sg
