#include "game/missions/poop/PoopGame.h"

#include <cmath>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Glide.h"
#include "game/common/SaveKeys.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/missions/common/TutorialStage.h"
#include "game/people/PeopleScript.h"
#include "game/seagull/JoystickPlayerExample.h"
#include "game/seagull/SeagullCharacter.h"
#include "game/seagull/TargetPointer.h"

namespace sg {
namespace {

// The start rating: the first row whose bound the needle's height reaches.
struct Rating {
  float atLeast;
  const char* text;
};
constexpr Rating kRatings[] = {
    {390.0f, "OMG! Waw!"},  {260.0f, "Great stuff!"}, {130.0f, "Yeahh man!"},   {-120.0f, "Hum, It's ok!"},
    {-250.0f, "Euhhh ???"}, {-370.0f, "Pfff so sad"}, {-INFINITY, "Nooo ...."},
};

constexpr Vec3 kHoverRigOffset{0.57f, -0.28f, -1.3f};  // the rig close behind the hovering seagull
constexpr float kHoverRigSpeed = 30.0f;
constexpr float kPreviewRigSpeed = 30.0f;
constexpr float kCruiseRigSpeed = 20.0f;
constexpr float kRingScale = 0.6926167f;
// The preview camera looks at the target's face, not its feet: the face comes to the middle of the
// screen, clear of the rating popup and the goal above it.
constexpr float kPreviewHeight = 1.5f;
constexpr Vec3 kPoopLocalPosition{0.0f, -0.0005f, 0.0297f};  // under PoopO's child 1
constexpr const SaveKey& kTutoKey = save_keys::kTutoPoop;

using widget::Show;

// Where the seagull hovers for the drop: where it stopped, when that is within `reach` of the target in
// the horizontal plane; else the point at `reach` from the target on the way back to where it stopped.
Vec3 HoverSpot(Vec3 stop, Vec3 target, float reach) {
  const Vec2 away{stop.x - target.x, stop.z - target.z};
  const float length = glm::length(away);
  if (length <= reach) return stop;
  const Vec2 kept = away * (reach / length);
  return {target.x + kept.x, stop.y, target.z + kept.y};
}

// The yaw (degrees) that turns an object's forward from `from` toward `to` in the horizontal plane.
float YawToward(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  if (std::abs(d.x) < 1e-4f && std::abs(d.z) < 1e-4f) return 0.0f;
  return glm::degrees(std::atan2(d.x, d.z));
}

bool IsFlat(const SceneObject& person) {
  const auto* script = person.GetComponent<PeopleScript>();
  return script && script->isFlat;
}

}  // namespace

// ---- moments

void PoopGame::OnCreate() {
  if (!PPV) Log::Warning("PoopGame: no post-processing volume (PPV) set; depth of field and vignette stay as they are");
}

// NOTE: the mission is enabled when it is staged; its start gauge must be up before the press of start
// that reads it.
void PoopGame::OnEnable() { Show(Jauge, true); }

void PoopGame::OnFrame() {
  if (isStanding) TrackDistance();
  OfferTap();
  if (GetEngine().input.pointer.down && TapCounts()) StartSequence(WaitForPoop());
  UpdateVignette();
}

bool PoopGame::TapCounts() const {
  const SceneObject* seagull = Player.Get();
  const auto* character = seagull ? seagull->GetComponent<SeagullCharacter>() : nullptr;
  const bool airborne = character && character->isFlying;
  return init && isStart && readyToStand && tutoPoop && reachedLine_ && airborne && !readyToPoop && !eating;
}

// Heading roughly along +z (a yaw below 80 degrees) the seagull crosses the target's line at the target's
// z; otherwise at its x.
void PoopGame::TrackDistance() {
  SceneObject* seagull = Player.Get();
  SceneObject* target = Target.Get();
  if (!seagull || !target) return;
  const Vec3 s = seagull->transform.Position();
  const Vec3 p = target->transform.Position();
  if (seagull->transform.LocalEulerAngles().y < 80.0f) {
    distance = std::abs(s.z - p.z);
    Log::Info("distar");
  } else {
    distance = std::abs(s.x - p.x);
    Log::Info("distar2");
  }
}

// Taps open once the cruising seagull has come within reach of the target's line and the tutorial lets
// them (its step 3; a finished tutorial at once). NOTE: the prompt shows exactly while a tap counts, so
// no tap under the prompt is ignored, and it goes on every path that ends the moment (a tap, the stop by
// sinking).
void PoopGame::OfferTap() {
  if (!reachedLine_ && readyToStand && distance <= kTapReach) {
    reachedLine_ = true;
    Log::Info("ready");
    Log::Info("TutoPoop:" + std::to_string(GetEngine().Save().GetInt(kTutoKey)));
  }
  if (reachedLine_ && !tutoPoop && GetEngine().Save().GetInt(kTutoKey) > kLastTutoStep) tutoPoop = true;
  Show(StopTap, TapCounts());
}

void PoopGame::UpdateVignette() {
  PostProcessVolume* volume = PPV.Get();
  if (!volume) return;
  if (isPooping && volume->vignetteSmoothness <= 0.45f)
    volume->vignetteSmoothness += 0.01f;
  else if (volume->vignetteSmoothness > 0.0f)
    volume->vignetteSmoothness -= 0.02f;
}

// ---- the start and the target

void PoopGame::StartGame() {
  Engine& engine = GetEngine();
  TutorialStage::Resume(engine, kTutoKey, kLastTutoStep, engine.Save().GetInt(save_keys::kDay) <= 1);
  if (SeagullCharacter* seagull = Seagull()) seagull->SetEnabled(true);
  CurrPeople.clear();
  for (SceneObject* person : engine.FindAllWithTag("People")) CurrPeople.push_back(person);
  StartSequence(SearchTarget());
}

Sequence PoopGame::SearchTarget() {
  SceneObject* drawn = DrawPerson();
  Target = drawn;
  if (!drawn) co_return;
  if (IsFlat(*drawn)) {
    StartSequence(SearchTarget());
    co_await WaitFrame{};
    AimPoop();
    co_return;
  }
  StartSequence(StartGamePoop());
  co_await PreviewTarget(drawn);
  if (SmoothFollow* rig = SmoothFollow::MainRig(GetEngine())) rig->speed = kCruiseRigSpeed;
  if (SceneObject* seagull = Player.Get())
    if (auto* animator = seagull->GetComponent<AnimationController>()) animator->speed = 1.0f;
  TutoStep();
  init = true;
  AimPoop();
  PointAtTarget(true);
}

// The tutorial's fixed target, or a random person. NOTE: a flat person drawn is redrawn by SearchTarget;
// once a draw could repeat without end (the tutorial's fixed index, or too many flat people drawn at
// random) the target is drawn among the people who are not flat instead.
SceneObject* PoopGame::DrawPerson() {
  const int count = static_cast<int>(CurrPeople.size());
  if (GetEngine().Save().GetInt(save_keys::kTutoMenu) == 0) {
    SceneObject* person = count > kTutorialTarget ? CurrPeople[kTutorialTarget].Get() : nullptr;
    if (!person)
      Log::Warning("PoopGame: the tutorial target is the eighth person, and the square has " + std::to_string(count) +
                   " people");
    return person && !IsFlat(*person) ? person : DrawNotFlat();
  }
  if (++randomDraws_ > kMaxRandomDraws) return DrawNotFlat();
  SceneObject* person = count > 0 ? CurrPeople[GetEngine().random.Range(0, count)].Get() : nullptr;
  return person ? person : DrawNotFlat();
}

SceneObject* PoopGame::DrawNotFlat() {
  std::vector<SceneObject*> standing;
  for (const Handle<SceneObject>& person : CurrPeople)
    if (SceneObject* p = person.Get(); p && !IsFlat(*p)) standing.push_back(p);
  if (standing.empty()) {
    Log::Warning("PoopGame: no person in the square who is not flat; there is no target to aim at");
    return nullptr;
  }
  return standing[GetEngine().random.Range(0, static_cast<int>(standing.size()))];
}

Sequence PoopGame::PreviewTarget(Handle<SceneObject> target) {
  Engine& engine = GetEngine();
  SceneObject* person = target.Get();
  const Vec3 at = person->transform.Position();
  SceneObject* marker = SpawnShown(engine, Pos.Get(), at, kQuatIdentity, person);
  if (marker) {
    marker->transform.localPosition = {0.0f, kPreviewHeight, 0.0f};
    marker->transform.SetEulerAngles({0.0f, static_cast<float>(engine.random.Range(-140, -97)), 0.0f});
  }
  if (SceneObject* arrow = SpawnShown(engine, Arrow.Get(), at, kQuatIdentity, person)) {
    arrow->transform.localPosition = {0.0f, 1.35f, 0.0f};
    arrow->transform.SetLocalEulerAngles(Vec3(0.0f));
  }
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) {
    oldTarget = rig->Target;
    if (marker) rig->Target = marker;
    rig->speed = kPreviewRigSpeed;
  } else {
    Log::Warning("PoopGame: no camera rig over the main camera for the target preview");
  }
  co_await WaitSeconds{2.0f};
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) rig->Target = oldTarget;
  co_await WaitSeconds{2.0f};
}

void PoopGame::AimPoop() {
  if (JoystickPlayerExample* poop = FallingPoopControl()) poop->Target = Target;
}

Sequence PoopGame::StartGamePoop() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Medium);
  TutoStep();
  isStanding = true;
  engine.GetAnalytics().Progression(ProgressionStatus::Start, {"start"});
  co_await WaitSeconds{0.0f};
  ShowRating();
  if (JoystickPlayerExample* poop = FallingPoopControl()) poop->radius = 1.5f;
  if (SeagullCharacter* seagull = Seagull()) {
    seagull->takeoffTime += 0.5f;
    seagull->Soar();
  }
}

void PoopGame::ShowRating() {
  SceneObject* gauge = Jauge.Get();
  SceneObject* needle = gauge ? gauge->Child(0) : nullptr;
  if (!needle) {
    Log::Warning("PoopGame: no start gauge needle (child 0 of Jauge) to rate the start");
    return;
  }
  const float h = needle->transform.localPosition.y;
  size_t row = 0;
  while (h < kRatings[row].atLeast) ++row;
  gauge->SetActive(false);
  SceneObject* popup = Mot.Get();
  if (!popup) return;
  popup->SetActive(true);
  if (SceneObject* label = popup->Child(0))
    if (auto* text = label->GetComponent<Text>()) text->text = kRatings[row].text;
  if (SceneObject* picture = popup->Child(1))
    if (auto* image = picture->GetComponent<Image>()) {
      if (row < Emoji.size())
        image->sprite = Emoji[row];
      else
        Log::Warning("PoopGame: no rating picture " + std::to_string(row) + " (Emoji has " +
                     std::to_string(Emoji.size()) + ")");
    }
}

void PoopGame::Flying() {
  readyToStand = true;
  isStart = true;
  Show(Vent, true);
  Show(Mot, false);
}

// ---- the hover, the release and the retry

Sequence PoopGame::WaitForPoop() {
  TutoStep();
  eating = true;
  Show(StopTap, false);
  GetEngine().GetHaptics().Pulse(HapticPulse::Medium);
  if (SeagullCharacter* seagull = Seagull()) seagull->stand = true;
  StartSequence(ComeWithinReach(kComeBackSeconds));
  co_await WaitSeconds{1.2f};
  SetDepthOfField(0.74f, 45.0f, 17.5f);
  CloseInOnSeagull();
  co_await WaitSeconds{0.4f};
  Show(Poop, true);
  if (SeagullCharacter* seagull = Seagull()) seagull->stand = true;
  CloseInOnSeagull();
  co_await WaitSeconds{1.2f};
  RingTarget();
  readyToPoop = true;
  eating = false;
  Show(PushPoop, true);
  Show(PushJauge, true);
  Show(Restart, true);
}

float PoopGame::Reach() const { return GetEngine().Save().GetInt(save_keys::kDay) <= 1 ? kHelpedReach : kSteeredReach; }

// NOTE: a stop far from the target (a late tap, the stop by sinking) would give a fall that cannot reach
// it, and every retry repeats the fall from this same hover: so the hover turns the seagull to the target
// and, when it stopped out of reach, brings it back within reach over the hover's first moments.
Sequence PoopGame::ComeWithinReach(float seconds) {
  Handle<SceneObject> seagull = Player;
  SceneObject* target = Target.Get();
  if (!seagull || !target) co_return;
  const Vec3 from = seagull->transform.Position();
  const Vec3 to = HoverSpot(from, target->transform.Position(), Reach());
  const Vec3 angles = seagull->transform.EulerAngles();
  const float yaw = YawToward(to, target->transform.Position());
  for (float elapsed = 0.0f; elapsed < seconds;) {
    elapsed += Time().deltaTime;
    const float k = std::min(elapsed / seconds, 1.0f);
    seagull->transform.SetPosition(glm::mix(from, to, k));
    seagull->transform.SetEulerAngles({angles.x, LerpAngle(angles.y, yaw, k), angles.z});
    co_await WaitFrame{};
    if (!seagull) co_return;
  }
}

void PoopGame::CloseInOnSeagull() {
  if (SmoothFollow* rig = SmoothFollow::MainRig(GetEngine())) {
    rig->speed = kHoverRigSpeed;
    rig->defaultDistance = kHoverRigOffset;
  }
}

void PoopGame::RingTarget() {
  SceneObject* person = Target.Get();
  if (!person) return;
  SceneObject* ring = SpawnShown(GetEngine(), Cercle.Get(), person->transform.Position(), kQuatIdentity, person);
  if (!ring) return;
  ring->transform.localScale = Vec3(kRingScale);
  ring->transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  ring->transform.localPosition = {0.0f, 0.1f, 0.0f};
}

void PoopGame::Stand() { StartSequence(WaitForPoop()); }

void PoopGame::ForcePoopStop() { StartSequence(WaitForPoop()); }

void PoopGame::Init() { init = true; }

// The poop under the seagull, ready to fall: under PoopO's child 1, turned to zero, its model upright.
void PoopGame::PosePoop() {
  SceneObject* poop = FallPoop.Get();
  SceneObject* holder = PoopO.Get();
  if (!poop) return;
  if (SceneObject* attach = holder ? holder->Child(1) : nullptr)
    poop->SetParent(attach);
  else
    Log::Warning("PoopGame: no PoopO child 1 on the seagull to hold the poop");
  poop->transform.localPosition = kPoopLocalPosition;
  SceneObject* model = poop->Child(0);
  if (model) {
    model->transform.localScale = {0.079f, 0.16f, 0.079f};
    model->transform.SetLocalEulerAngles({127.3f, -221.0f, -136.74f});
  }
  poop->transform.SetLocalEulerAngles(Vec3(0.0f));
  if (model) model->transform.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
}

void PoopGame::FallingPoop() {
  Show(Restart, false);
  Show(FallPoop, true);
  PosePoop();
  Show(Joystick, true);
  SetDepthOfField(0.57f, 32.0f, 10.0f);
  StartSequence(ChangeAperture(18.0f, 1.0f, 6.0f));
  StartSequence(HelpPlayer());
}

Sequence PoopGame::HelpPlayer() {
  co_await WaitSeconds{3.0f};
  if (GetEngine().Save().GetInt(save_keys::kDay) != 1) co_return;
  if (JoystickPlayerExample* poop = FallingPoopControl()) poop->autoMove = true;
}

Sequence PoopGame::ChangeAperture(float value, float sign, float totalTime) {
  return GlideField(PPV, &PostProcessVolume::aperture, value, totalTime, sign);
}

void PoopGame::RetryFall() { StartSequence(RetryFallEnum()); }

// The target stays; the fall starts again from under the seagull, which still hovers.
Sequence PoopGame::RetryFallEnum() {
  Engine& engine = GetEngine();
  SceneObject* trans = engine.Find("Trans");
  if (auto* wipe = trans ? trans->GetComponent<AnimationController>() : nullptr)
    wipe->Play("TransStart");
  else
    Log::Warning("PoopGame: no \"Trans\" transition to open the retry");
  Show(FallPoop, false);
  Show(PoopO, true);
  if (GameController* controller = GameController::Of(engine)) controller->gameFinish = false;
  JoystickPlayerExample* control = FallingPoopControl();
  if (control) control->autoMove = false;
  SceneObject* poop = FallPoop.Get();
  if (auto* body = poop ? poop->GetComponent<RigidBody>() : nullptr) {
    body->useGravity = false;
    body->SetVelocity(Vec3(0.0f));
  }
  HoverAgain();
  PosePoop();
  Show(Joystick, true);
  SetDepthOfField(0.57f, 32.0f, 10.0f);
  if (SceneObject* endCamera = engine.Find("EndCamera")) endCamera->SetActive(false);
  PointAtTarget(true);
  co_await WaitSeconds{1.2f};
  StartSequence(HelpPlayer());
  ReleaseAgain();
  StartSequence(ChangeAperture(18.0f, 1.0f, 6.0f));
}

// NOTE: a seagull that landed before it stopped (its ground ray met a roof) has no hover to drop from; it
// is put back in the air within reach of the target, behind the opening transition.
void PoopGame::HoverAgain() {
  SeagullCharacter* character = Seagull();
  SceneObject* seagull = Player.Get();
  SceneObject* target = Target.Get();
  if (!character || character->stand || !seagull || !target) return;
  Vec3 at = seagull->transform.Position();
  at.y = std::max(at.y, kLandedHoverHeight);
  const Vec3 spot = HoverSpot(at, target->transform.Position(), Reach());
  seagull->transform.SetPosition(spot);
  seagull->transform.SetEulerAngles({0.0f, YawToward(spot, target->transform.Position()), 0.0f});
  character->Hover();
}

void PoopGame::SteeringEnded() {
  Show(Joystick, false);
  Show(Mot, false);
  TutorialStage(GetEngine(), kTutoKey, Tuto).Show(1, false);
  PointAtTarget(false);
}

void PoopGame::PointAtTarget(bool on) {
  SceneObject* holder = GetEngine().Find("TargetPointer");
  if (auto* pointer = holder ? holder->GetComponent<TargetPointer>() : nullptr)
    pointer->Target = on ? Target : Handle<SceneObject>();
}

void PoopGame::ReleaseAgain() {
  SceneObject* poop = FallPoop.Get();
  JoystickPlayerExample* control = FallingPoopControl();
  if (!poop || !control) return;
  poop->SetActive(true);
  // NOTE: dropped (detached) before PoopO is hidden, so the poop does not go dark and light again.
  control->Drop();
  Show(PoopO, false);
  SceneObject* rig = poop->Child(1);
  if (SceneObject* lines = rig ? rig->Child(1) : nullptr) lines->SetActive(true);
  if (auto* body = poop->GetComponent<RigidBody>()) body->SetVelocity(Vec3(0.0f));
  control->ActiveIt();
  control->peopleTouched = 0;
  poop->transform.localScale = Vec3(1.0f);
}

// ---- the tutorial

void PoopGame::TutoStep() {
  Engine& engine = GetEngine();
  TutorialStage tuto(engine, kTutoKey, Tuto);
  const int s = tuto.stage;
  if (s > kLastTutoStep || engine.Save().GetInt(save_keys::kDay) > 1) return;
  switch (s) {
    case 0:
      tuto.Show(0, true);
      break;
    case 1:
      tuto.Show(0, false);
      StartSequence(WaitTuto(2.0f));
      break;
    case 2:
      StartSequence(WaitTuto(0.0f));
      break;
    case 3:
      tutoPoop = true;
      break;
    case 4:
      tuto.Show(3, false);
      StartSequence(WaitTuto(3.0f));
      break;
    case 5:
      tuto.Show(2, true);
      break;
    case 6:
      tuto.Show(2, false);
      StartSequence(WaitTuto(4.0f));
      break;
    case 7:
      engine.time.timeScale = 1.0f;
      tuto.Show(1, true);
      StartSequence(WaitTuto(2.5f));
      break;
    case 8:
      engine.time.timeScale = 1.0f;
      tuto.Show(1, false);
      break;
    default:
      break;
  }
  Log::Info(std::string(kTutoKey.Name()) + std::to_string(s));
  tuto.Advance(kLastTutoStep);
}

void PoopGame::Won() { TutorialStage::Finish(GetEngine(), kTutoKey, kLastTutoStep); }

Sequence PoopGame::WaitTuto(float time) {
  co_await WaitSeconds{time};
  TutoStep();
}

// ---- helpers

void PoopGame::SetDepthOfField(float focusDistance, float focalLength, float aperture) {
  PostProcessVolume* volume = PPV.Get();
  if (!volume) return;
  volume->focusDistance = focusDistance;
  volume->focalLength = focalLength;
  volume->aperture = aperture;
}

SeagullCharacter* PoopGame::Seagull() const {
  SceneObject* seagull = Player.Get();
  auto* character = seagull ? seagull->GetComponent<SeagullCharacter>() : nullptr;
  if (!character) Log::Warning("PoopGame: the seagull (Player) has no SeagullCharacter");
  return character;
}

JoystickPlayerExample* PoopGame::FallingPoopControl() const {
  SceneObject* poop = FallPoop.Get();
  auto* control = poop ? poop->GetComponent<JoystickPlayerExample>() : nullptr;
  if (!control) Log::Warning("PoopGame: the falling poop (FallPoop) has no JoystickPlayerExample");
  return control;
}

SG_REGISTER_COMPONENT(PoopGame, t) {
  t.Field("Player", &PoopGame::Player);
  t.Field("Vent", &PoopGame::Vent);
  t.Field("Jauge", &PoopGame::Jauge);
  t.Field("Mot", &PoopGame::Mot);
  t.Field("Poop", &PoopGame::Poop);
  t.Field("PushPoop", &PoopGame::PushPoop);
  t.Field("FallPoop", &PoopGame::FallPoop);
  t.Field("PushJauge", &PoopGame::PushJauge);
  t.Field("Joystick", &PoopGame::Joystick);
  t.Field("PoopO", &PoopGame::PoopO);
  t.Field("Target", &PoopGame::Target);
  t.Field("Arrow", &PoopGame::Arrow);
  t.Field("Pos", &PoopGame::Pos);
  t.Field("Cercle", &PoopGame::Cercle);
  t.Field("Emoji", &PoopGame::Emoji);
  t.Field("isStart", &PoopGame::isStart);
  t.Field("readyToPoop", &PoopGame::readyToPoop);
  t.Field("readyToStand", &PoopGame::readyToStand);
  t.Field("isStanding", &PoopGame::isStanding);
  t.Field("isPooping", &PoopGame::isPooping);
  t.Field("eating", &PoopGame::eating);
  t.Field("init", &PoopGame::init);
  t.Field("PPV", &PoopGame::PPV);
  t.Field("Tuto", &PoopGame::Tuto);
  t.Field("StopTap", &PoopGame::StopTap);
  t.Field("Restart", &PoopGame::Restart);
  t.Method("StartGame", &PoopGame::StartGame);
  t.Method("Flying", &PoopGame::Flying);
  t.Method("WaitForPoop", &PoopGame::WaitForPoop);
  t.Method("RetryFall", &PoopGame::RetryFall);
  t.Method("Stand", &PoopGame::Stand);
  t.Method("Init", &PoopGame::Init);
  t.Method("FallingPoop", &PoopGame::FallingPoop);
  t.Method("TutoStep", &PoopGame::TutoStep);
}

}  // namespace sg
