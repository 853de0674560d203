/*
 * Runs the courting mission as a loop of question and answer around one meter. NewQuestion deals a
 * line to each button and names its text, CheckAnswer reads that name, starts a glide of points
 * and asks again, and OnFrame draws points as a share of totalPoints. The two endings are decided
 * in different places: a win at once from the value an answer aims at, a loss only when a glide
 * lands at 0 or below. StartLevel must run first, since totalPoints is 0 until then.
 */
#include "game/missions/love/LoveGame.h"

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/missions/common/TutorialStage.h"

namespace sg {
namespace {

constexpr const SaveKey& kTutoKey = save_keys::kTutoLove;
constexpr float kPartnerIdleSpeed = 0.2f;
constexpr float kPartnerUpsetSpeed = 1.5f;

using widget::ChildAt;
using widget::Show;

Text* TextOf(SceneObject* object) { return object ? object->GetComponent<Text>() : nullptr; }

ParticleSystem* EffectOf(Engine& engine, const char* name) {
  SceneObject* holder = engine.Find(name);
  if (!holder) Log::Warning(std::string("LoveGame: no object \"") + name + "\" holding the answer's effect");
  return holder ? holder->GetComponentInChildren<ParticleSystem>() : nullptr;
}

}  // namespace

// ---- moments

void LoveGame::OnStart() {
  Engine& engine = GetEngine();
  // The child order matters throughout: in each button child 0 is the text and child 1 the icon.
  O1 = TextOf(ChildAt(ChildAt(Choice, 0), 0));
  O2 = TextOf(ChildAt(ChildAt(Choice, 1), 0));
  if (!O1 || !O2) Log::Warning("LoveGame: the answer buttons (children 0 and 1 of Choice) need a text as first child");
  // Searched here, before the first question names the button texts "Good" and "Bad" too; a later
  // search by name could find one of those texts instead of the effect.
  GoodC = EffectOf(engine, "Good");
  BadC = EffectOf(engine, "Bad");
  if (SceneObject* partner = Partner())
    if (auto* animator = partner->GetComponent<AnimationController>()) animator->speed = kPartnerIdleSpeed;
}

// NOTE: totalPoints is 0 until StartLevel, and the meter stays hidden until then.
void LoveGame::OnFrame() {
  if (totalPoints <= 0.0f) return;
  if (SceneObject* fill = ChildAt(LoveBar, 0)) widget::SetFill(fill->GetComponent<Image>(), points / totalPoints);
}

// ---- the questions

void LoveGame::StartLevel() {
  Engine& engine = GetEngine();
  // Must come before NewQuestion, which reads the stage to decide whether this is the tutorial's
  // question.
  TutorialStage::ResumeUntilWon(engine, kTutoKey, kLastTutoStage);
  isStart = true;
  Show(Restart, true);
  Show(LoveBar, true);
  Show(Choice, true);
  NewQuestion();
  totalPoints = 100.0f;
  // Called directly so that the meter is drawn at its starting fill at once, without waiting for
  // the next frame.
  OnFrame();
  if (AnimationController* heart = HeartAnimator()) heart->speed = 0.0f;
}

void LoveGame::NewQuestion() {
  Engine& engine = GetEngine();
  SceneObject* first = ChildAt(Choice, 0);
  SceneObject* second = ChildAt(Choice, 1);
  // Both icons are hidden first because PutAnswer only ever switches an icon on; without this,
  // icons from the previous question would stay.
  Show(ChildAt(first, 1), false);
  Show(ChildAt(second, 1), false);
  widget::PlayState(Choice, "LoveChoose");
  // Gives 0 or 1; 1 puts the sweet line on the second button.
  int side = engine.random.Range(0, 2);
  // The tutorial's question shows both icons and keeps the sweet line on the first button.
  // TutoStep moves the stage on from 0, so later questions are shuffled again.
  if (engine.Save().GetInt(kTutoKey) == 0) {
    Show(ChildAt(first, 1), true);
    Show(ChildAt(second, 1), true);
    TutoStep();
    side = 0;
  }
  PutAnswer(side == 1 ? second : first, true);
  PutAnswer(side == 1 ? first : second, false);
}

// The line on the button's text, its name, and its icon, shown half the time (and always while the
// tutorial shows both).
void LoveGame::PutAnswer(SceneObject* button, bool good) {
  Engine& engine = GetEngine();
  const std::string line = good ? DealLine(GoodWordss, goodShown_, "sweet", "You are lovely.")
                                : DealLine(BadWordss, badShown_, "rude", "Whatever.");
  SceneObject* label = ChildAt(button, 0);
  if (label) {
    widget::SetText(label, line);
    // CheckAnswer tells the answers apart by this name alone, so it must be set together with the
    // text on every deal.
    label->name = good ? "Good" : "Bad";
  }
  SceneObject* icon = ChildAt(button, 1);
  widget::SetPicture(icon, good ? GoodSprite : BadSprite);
  if (engine.random.Value() <= 0.5f) Show(icon, true);
}

std::string LoveGame::DealLine(std::vector<std::string>& pool, std::vector<std::string>& shown, const char* what,
                               const char* stock) {
  // Needs at least two shown lines, as the last one is held back. With A, B and C shown, A and B
  // return to the pool and C stays in shown, so the next line cannot be C.
  if (pool.empty() && shown.size() > 1) {
    Log::Info(std::string("LoveGame: every ") + what + " line has been shown; they are dealt again");
    pool.assign(shown.begin(), shown.end() - 1);
    shown.erase(shown.begin(), shown.end() - 1);
  }
  if (pool.empty()) {
    if (shown.empty()) {
      Log::Error(std::string("LoveGame: the scene sets no ") + what + " lines; a stock line stands in");
      return stock;
    }
    return shown.back();  // a pool of one line can only repeat it
  }
  const int i = GetEngine().random.Range(0, static_cast<int>(pool.size()));
  // Copied before the erase, which would otherwise destroy the line about to be returned.
  std::string line = pool[static_cast<size_t>(i)];
  pool.erase(pool.begin() + i);
  shown.push_back(line);
  return line;
}

void LoveGame::CheckAnswer(Handle<SceneObject> GO) {
  Engine& engine = GetEngine();
  if (engine.Save().GetInt(kTutoKey) == 1) TutoStep();
  SceneObject* answer = GO.Get();
  // The tests below use this aim and not points, which is still at the start of its glide.
  // Answered one at a time, six sweet lines bring the meter to 90 and the seventh aims at 105,
  // which wins.
  float target = points;
  if (answer && answer->name == "Good") {
    engine.GetHaptics().Pulse(HapticPulse::Heavy);
    target = points + kGoodStep;
    StartSequence(ChangePoints(target, 1.0f, kGlideTime));
    if (ParticleSystem* effect = GoodC.Get()) effect->Play();
  } else if (answer && answer->name == "Bad") {
    target = points - kBadStep;
    StartSequence(ChangePoints(target, 1.0f, kGlideTime));
    if (ParticleSystem* effect = BadC.Get()) effect->Play();
  }
  if (totalPoints <= 0.0f) return;  // a press before StartLevel: there is no meter yet
  // An aim of 45 out of 100 gives the heart a speed of 0.45.
  if (AnimationController* heart = HeartAnimator()) heart->speed = target / totalPoints;
  // The threshold is 10 points, so a first sweet line from 0, aiming at 15, already sets it.
  // Nothing here clears it again.
  if (target >= totalPoints / 10.0f) canDie = true;
  if (target >= totalPoints) {
    Won();
    return;
  }
  NewQuestion();
}

void LoveGame::Won() {
  Engine& engine = GetEngine();
  isStart = false;
  Show(Restart, false);
  widget::PlayEffect(ChildAt(engine.Find("LovePos"), 0));
  TutorialStage::Finish(engine, kTutoKey, kLastTutoStage);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(true);
  Show(Choice, false);
}

// NOTE: not the kit's glide: the end of the glide itself decides the loss, in the frame it lands.
Sequence LoveGame::ChangePoints(float value, float sign, float totalTime) {
  float remaining = totalTime;
  // Fixed at the start, so the speed of the glide stays even: from 0 to 15 in 0.5 s, a frame of
  // 0.1 s adds 3 points. A totalTime of 0 skips the loop, and with it the division.
  const float delta = value - points;
  while (remaining > 0.0f) {
    const float dt = Time().deltaTime;
    points += delta * (dt * sign) / totalTime;
    remaining -= dt;
    co_await WaitFrame{};
  }
  // Frame times rarely add up to totalTime exactly. With frames of 0.2 s the same glide takes
  // three steps of 6 and reaches 18, and this line puts it back to 15.
  points = value;
  // Tests the aim, which may be negative: a rude line at 15 aims at -20, the meter is set to 0,
  // and since 15 had already set canDie, the mission is lost.
  if (value <= 0.0f) {
    points = 0.0f;
    if (canDie) StartSequence(Fail());
  }
  co_await WaitFrame{};
}

Sequence LoveGame::Fail() {
  Engine& engine = GetEngine();
  if (AnimationController* heart = HeartAnimator()) {
    heart->speed = 0.0f;
    widget::SetPicture(&heart->Object(), BreakHeart);
  }
  Show(Flash, true);
  Show(Restart, false);
  if (SceneObject* partner = Partner())
    if (auto* animator = partner->GetComponent<AnimationController>()) {
      // Raised from the idle 0.2, at which the reaction triggered next would play in slow motion.
      animator->speed = kPartnerUpsetSpeed;
      animator->SetTrigger("Burp");
    }
  Show(Choice, false);
  if (GameController* controller = GameController::Of(engine)) controller->FinishGame(false);
  // Nothing is awaited here, and a function returning a Sequence this way needs at least one co_
  // keyword to be a coroutine.
  co_return;
}

// ---- the tutorial

void LoveGame::TutoStep() {
  // NewQuestion calls this at stage 0 to show the overlay, and the first answer calls it at stage
  // 1 to hide it.
  TutorialStage tuto(GetEngine(), kTutoKey, Tuto);
  if (tuto.stage == 0) tuto.Show(0, true);
  if (tuto.stage == 1) tuto.Show(0, false);
  tuto.Advance(kLastTutoStage);
}

// ---- helpers

AnimationController* LoveGame::HeartAnimator() const {
  // Looked up on each call and null if any step of the path is missing, so callers test the
  // result.
  SceneObject* heart = ChildAt(ChildAt(LoveBar, 1), 0);
  return heart ? heart->GetComponent<AnimationController>() : nullptr;
}

// The partner is the second child of the parent of "LovePos", the camera's target.
SceneObject* LoveGame::Partner() const {
  SceneObject* target = GetEngine().Find("LovePos");
  SceneObject* partner = target ? ChildAt(target->Parent(), 1) : nullptr;
  if (!partner) Log::Warning("LoveGame: no partner (the second child beside \"LovePos\")");
  return partner;
}

// GoodC and BadC are not registered because OnStart finds them by name, and the running score
// stays private to the component.
SG_REGISTER_COMPONENT(LoveGame, t) {
  t.Field("isStart", &LoveGame::isStart);
  t.Field("LoveBar", &LoveGame::LoveBar);
  t.Field("Choice", &LoveGame::Choice);
  t.Field("BadSprite", &LoveGame::BadSprite);
  t.Field("GoodSprite", &LoveGame::GoodSprite);
  t.Field("BreakHeart", &LoveGame::BreakHeart);
  t.Field("GoodWordss", &LoveGame::GoodWordss);
  t.Field("BadWordss", &LoveGame::BadWordss);
  t.Field("Flash", &LoveGame::Flash);
  t.Field("Restart", &LoveGame::Restart);
  t.Field("Tuto", &LoveGame::Tuto);
  t.Method("StartLevel", &LoveGame::StartLevel);
  t.Method("CheckAnswer", &LoveGame::CheckAnswer);
  t.Method("NewQuestion", &LoveGame::NewQuestion);
  t.Method("Fail", &LoveGame::Fail);
  t.Method("TutoStep", &LoveGame::TutoStep);
}

}  // namespace sg
