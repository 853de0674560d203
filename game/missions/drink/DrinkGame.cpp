/*
 * Turns a held finger into sips and ends the play in a win or a catch. StartLevel sets isStart,
 * which gates every sip; OnFrame and OnPhysicsStep both add to point, but only the physics step
 * tests for the win. OnFrame also sets isDrinking, which OnTriggerStay reads to choose between a
 * warning and Catch. Win and catch both clear isStart, so drinking stops, and after a catch Fail
 * plays out the loss before reporting it.
 */
#include "game/missions/drink/DrinkGame.h"

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/common/SaveKeys.h"
#include "game/common/TemplateCopy.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/missions/common/OverlayTutorial.h"
#include "game/missions/common/TutorialStage.h"
#include "game/people/PeopleScript.h"

namespace sg {
namespace {

// One key for the overlay, the resume at the start and the win's Finish, so all three work on the
// same stored stage.
constexpr const SaveKey& kTutoKey = save_keys::kTutoDrink;
constexpr OverlayTutorial kTutorial{.key = kTutoKey, .seconds = 2.0f};
constexpr const char* kViewTag = "RedViewDrink";
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kYellow{1.0f, 0.85f, 0.1f, 1.0f};
constexpr Color kRed{1.0f, 0.15f, 0.15f, 1.0f};

using widget::ChildAt;
using widget::Show;

}  // namespace

// ---- moments

void DrinkGame::OnStart() {
  if (auto* animator = Object().GetComponent<AnimationController>()) animator->speed = speedDrink;
  // ChangeText writes its "?" only over an empty text, so a text left in the scene would block
  // that cue.
  SetText("", kWhite);
}

void DrinkGame::OnFrame() {
  Engine& engine = GetEngine();
  SceneObject* sip = ChildAt(engine.Find("Drink"), 0);
  auto* animator = Object().GetComponent<AnimationController>();
  if (Held() && isStart) {
    engine.GetHaptics().Pulse(HapticPulse::Light);
    if (animator) animator->SetBool("IsEating", true);
    isDrinking = true;
    point += kSip;
    Show(sip, true);
    return;
  }
  // After a catch the sip stays as it was, so the seagull is still seen drinking when the cage
  // comes.
  if (!isCatch) Show(sip, false);
  if (animator) animator->SetBool("IsEating", false);
  isDrinking = false;
}

void DrinkGame::OnPhysicsStep() {
  Engine& engine = GetEngine();
  if (Held() && isStart) {
    point += kSip;
    // With the default total of 5 and sips of 0.014, this takes about 358 sips, frames and physics
    // steps counted together.
    if (point >= totalPoint) {
      if (auto* animator = Object().GetComponent<AnimationController>()) animator->SetTrigger("Burp");
      // Clearing isStart keeps later steps out of this branch, so the win is reported once;
      // clearing isDrinking keeps a view that sweeps over the seagull afterwards from counting as
      // a catch.
      isStart = false;
      isDrinking = false;
      // Cuts off the last sip's overshoot, so the fill below comes out at exactly 1.
      point = totalPoint;
      TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
      engine.GetHaptics().Pulse(HapticPulse::Success);
      if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
      Show(DrinkBarre, false);
      Show(Restart, false);
      widget::PlayEffect(ChildAt(engine.Find("DrinkPos"), 0));
    }
  }
  // The fill is set on every step, held or not, which also shows the sips added by frames; a total
  // of zero is skipped to avoid dividing by it.
  if (SceneObject* fill = ChildAt(DrinkBarre, 0); fill && totalPoint > 0.0f)
    widget::SetFill(fill->GetComponent<Image>(), point / totalPoint);
}

// NOTE: a catch is taken once: several physics steps of one frame all see isDrinking, set by the frame
// before, and only the first of them may throw the cage.
void DrinkGame::OnTriggerStay(Collider& other) {
  SceneObject& view = other.Object();
  if (view.tag != kViewTag) return;
  if (isDrinking && !isCatch) {
    Catch(view);
    return;
  }
  SetText("!", isCatch ? kRed : kYellow);
}

void DrinkGame::OnTriggerExit(Collider& other) {
  if (other.Object().tag == kViewTag) SetText("", kWhite);
}

// Ends the play as a loss: it stops the drinking, swaps the panels for the flash and hands the
// rest to Fail. The person is looked up two levels above the view; without one the loss still
// runs, with child 0 of PeopleBar as the thrower.
void DrinkGame::Catch(SceneObject& view) {
  if (auto* mesh = view.GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  SceneObject* group = view.Parent() ? view.Parent()->Parent() : nullptr;
  PeopleScript* person = group ? group->GetComponent<PeopleScript>() : nullptr;
  // Taken as a plain number now, so Fail does not need the person after its waits.
  const int nbr = person ? person->nbr : 0;
  if (person)
    person->isCatch = true;
  else
    Log::Warning("DrinkGame: the view that saw the seagull drink is no person's grandchild");
  isStart = false;
  isCatch = true;
  Show(DrinkBarre, false);
  Show(Restart, false);
  Show(Flash, true);
  GetEngine().GetHaptics().Pulse(HapticPulse::Failure);
  SetText("!", kRed);
  StartSequence(Fail(nbr));
}

// ---- the play

void DrinkGame::StartLevel() {
  Engine& engine = GetEngine();
  isStart = true;
  Show(DrinkBarre, true);
  Show(Restart, true);
  if (PeopleScript* person = PeopleBar ? PeopleBar->GetComponent<PeopleScript>() : nullptr)
    StartSequence(person->LookAroundDrink());
  else
    Log::Warning("DrinkGame: no PeopleScript on PeopleBar; nobody looks around");
  // Must come before Start, which acts only on a stored 0: a stage 1 left by an unfinished play is
  // first put back to 0, while a 2 stored by a win stays and no overlay shows.
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  kTutorial.Start(*this, Tuto);
}

void DrinkGame::ChangeText() {
  const SceneObject* holder = GetEngine().Find("PeopleBarText");
  const auto* text = holder ? holder->GetComponent<TextMesh>() : nullptr;
  // Only an empty text is replaced, so the cue never hides a "!" already showing.
  if (text && text->text.empty()) SetText("?", kWhite);
}

// The throw comes at 0.5 s, the cage at 0.8 s and the loss at 2.3 s. PeopleBar is looked at again
// after each of the first two waits, since it may have gone meanwhile; the cage then falls back to
// the seagull's own place.
Sequence DrinkGame::Fail(int nbr) {
  Engine& engine = GetEngine();
  co_await WaitSeconds{0.5f};
  if (SceneObject* model = ChildAt(PeopleBar, nbr))
    if (auto* animator = model->GetComponent<AnimationController>()) animator->SetTrigger("Throw");
  co_await WaitSeconds{0.3f};
  const Vec3 at = PeopleBar ? PeopleBar->transform.Position() : GetTransform().Position();
  Handle<SceneObject> cage = SpawnShown(engine, Cage.Get(), at + Vec3(0.0f, 1.0f, 0.0f));
  co_await WaitSeconds{1.5f};
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(false);
  Show(ChildAt(cage, 2), true);
}

// ---- the tutorial

// ---- helpers

void DrinkGame::SetText(const std::string& text, Color colour) {
  SceneObject* holder = GetEngine().Find("PeopleBarText");
  auto* mesh = holder ? holder->GetComponent<TextMesh>() : nullptr;
  if (!mesh) return;
  mesh->text = text;
  mesh->color = colour;
}

// NOTE: the physics steps run before the frame moment in one frame; both see the press's edge, and the
// element under it is the same for both.
bool DrinkGame::Held() {
  Engine& engine = GetEngine();
  const auto& pointer = engine.input.pointer;
  // The press alone decides for the whole hold: sliding off RESTART does not start drinking, and
  // sliding onto it does not stop it.
  if (pointer.down) {
    const SceneObject* under = UiSystem::ElementAt(engine, pointer.position);
    const SceneObject* restart = Restart.Get();
    pressOnRestart_ = false;
    // The element hit may be a child of the button, such as its label, so its parents are searched
    // too. Without a RESTART object the loop does not run and any hold drinks.
    for (; under && restart; under = under->Parent())
      if (under == restart) pressOnRestart_ = true;
  }
  return pointer.held && !pressOnRestart_;
}

SG_REGISTER_COMPONENT(DrinkGame, t) {
  t.Field("speedDrink", &DrinkGame::speedDrink);
  t.Field("Drink", &DrinkGame::Drink);
  t.Field("PeopleBar", &DrinkGame::PeopleBar);
  t.Field("Flash", &DrinkGame::Flash);
  t.Field("DrinkBarre", &DrinkGame::DrinkBarre);
  t.Field("Cage", &DrinkGame::Cage);
  t.Field("totalPoint", &DrinkGame::totalPoint);
  t.Field("Tuto", &DrinkGame::Tuto);
  t.Field("Restart", &DrinkGame::Restart);
  t.Method("StartLevel", &DrinkGame::StartLevel);
  t.Method("ChangeText", &DrinkGame::ChangeText);
}

}  // namespace sg
