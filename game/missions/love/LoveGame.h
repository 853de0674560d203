// The love mission ("LoveGame"): the seagull courts a partner by picking, question after question, one of
// two lines, one sweet and one rude. It sits on the main camera beside GameController, which enables it
// when the mission is staged and calls StartLevel on the press of start.
//
// A sweet line aims the love meter 15 points higher, a rude one 35 lower; the meter glides there over
// 0.5 s (ChangePoints) from wherever it stands at the answer, so quick answers build on each other. An
// answer that aims at 100 or more wins at once. A glide that ends at 0 or below loses (Fail), but only once
// some answer has aimed at 10 or more (canDie): rude answers before the first sweet one cost nothing.
//
// Every question deals one line of each pool and takes it out, so no line shows twice while the pool
// lasts. NOTE: rude answers at 0 can go on without end, so a pool can run out; an empty pool is dealt again
// from the lines it has shown (all but the last one, so the next button never repeats the line just read),
// and a pool the scene left empty shows a stock line (logged): no play can stop or show an empty button.
//
// The answer buttons call CheckAnswer with their own text object, which each question names "Good" or
// "Bad": the names tell the answers apart. The heart of the meter beats faster the fuller it is; its beat
// events (LoveHeartBeat) pulse while isStart is set.
//
// NOTE: nothing ends a play in which the player never answers (the partner waits); the RESTART button,
// shown while the questions are asked, is the way on.
//
// Save store: "TutoLove", the tutorial stage (0 never shown, 1 the overlay shows until the first answer,
// 2 done; done is stored by the win, and a stage left in the middle starts over, TutorialStage.h).
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sg {

class AnimationController;
class ParticleSystem;
class Text;

class LoveGame : public Component {
 public:
  static constexpr float kGoodStep = 15.0f;  // points a sweet line adds
  static constexpr float kBadStep = 35.0f;   // points a rude line takes
  static constexpr float kGlideTime = 0.5f;  // seconds the meter takes to reach an answer's aim
  static constexpr int kLastTutoStage = 1;

  bool isStart = false;                   // questions are asked; read by LoveHeartBeat
  Handle<SceneObject> LoveBar;            // child 0: the fill image; child 1/child 0: the heart (Image, animator)
  Handle<SceneObject> Choice;             // animator state "LoveChoose"; children 0, 1: the answer buttons
  Handle<ParticleSystem> GoodC;           // set at start from the object "Good"
  Handle<ParticleSystem> BadC;            // set at start from the object "Bad"
  std::string BadSprite;                  // the icon of a rude line
  std::string GoodSprite;                 // the icon of a sweet line
  std::string BreakHeart;                 // the heart's picture after a loss
  std::vector<std::string> GoodWordss;    // sweet lines still to deal
  std::vector<std::string> BadWordss;     // rude lines still to deal
  Handle<SceneObject> Flash;              // shown on a loss
  Handle<SceneObject> Restart;            // the way out of a play the player gives up on: shown while it runs
  std::vector<Handle<SceneObject>> Tuto;  // only the first overlay is used

  void StartLevel();
  // Button handler: GO is the pressed button's text object.
  void CheckAnswer(Handle<SceneObject> GO);
  void NewQuestion();
  // Glides `points` to `value` over totalTime seconds of frame time (sign scales each step); a glide that
  // ends at 0 or below starts Fail once canDie is set.
  virtual Sequence ChangePoints(float value, float sign, float totalTime);
  Sequence Fail();
  void TutoStep();

  void OnStart() override;
  void OnFrame() override;

 private:
  // Deals one line out of `pool` (keeping it in `shown`), dealing the pool again once it is empty; `stock`
  // stands in when the scene set no lines at all (`what` names the pool in the log).
  std::string DealLine(std::vector<std::string>& pool, std::vector<std::string>& shown, const char* what,
                       const char* stock);
  void PutAnswer(SceneObject* button, bool good);
  AnimationController* HeartAnimator() const;
  SceneObject* Partner() const;
  void Won();

  float totalPoints = 0.0f;
  float points = 0.0f;
  Handle<Text> O1;
  Handle<Text> O2;
  bool canDie = false;
  std::vector<std::string> goodShown_;  // lines dealt since the pool was last full
  std::vector<std::string> badShown_;
};

}  // namespace sg
