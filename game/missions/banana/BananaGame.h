// The banana mission ("BananaGame"): the seagull pecks a banana tree against the clock. Round touch marks
// (TacScript) slide across a strip of the screen from right to left, a new one every 0.4 to 1 s; a tap while
// a mark lies on the strip's ring ("Rond") makes the seagull peck the tree (Attack), and every fifth peck
// hangs a banana on it. Five bananas within 25 s win; the clock running out loses. Taps that miss cost
// nothing. It sits on the main camera beside GameController, which enables it when the mission is staged
// and calls StartLevel on the press of start.
//
// The tree is the third child of the day's variant (child `kind` of Game); the first child of the
// variant's first child is shown on the win.
// NOTE: a peck still waiting when time runs out completes and may report a win, which the controller
// ignores after the loss.
//
// Save store: "TutoBanana", the tutorial stage (0 never shown; 1 from the moment the first mark on the
// ring froze play until the win stores 2). The freeze shows the hand, slows time to 0.3 and stops the
// marks and the clock; a tap, or 1 s of real time, resumes play. A stage left in the middle starts over
// (TutorialStage.h).
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace sg {

class Text;

class BananaGame : public Component {
 public:
  static constexpr float kTime = 25.0f;    // seconds to get the bananas
  static constexpr float kRedTime = 5.0f;  // the clock turns red from here down
  static constexpr int kPecksPerBanana = 5;
  static constexpr int kBananas = 5;
  static constexpr int kLastTutoStage = 1;

  bool isStart = false;                   // the clock runs, marks slide and new marks appear
  Handle<SceneObject> Explosion;          // hit effect copied at the tree at every peck
  Handle<SceneObject> Game;               // one child per variant: [0]/[0] the win effect, [2] the tree
  Handle<SceneObject> Player;             // the seagull; its animator has the trigger "Attack"
  Handle<SceneObject> Flash;              // shown when time runs out
  Handle<SceneObject> Target;             // kept for the scene; nothing uses it
  Handle<SceneObject> Tac;                // the touch-mark template (a UI element with TacScript)
  Handle<SceneObject> BananaGameUI;       // the strip panel
  Handle<SceneObject> BananaCount;        // the banana counter; its first child carries the text
  Handle<SceneObject> Banana;             // the banana template hung on the tree
  Handle<Text> Timer;                     // the seconds left
  std::vector<Handle<SceneObject>> Tuto;  // only the first overlay is used

  void StartLevel();
  // Spawns one mark on the strip "BananaGameUI" and, while the mission runs, schedules the next one.
  void InstanciateTouch();
  // A mark was tapped on the ring: the seagull pecks.
  void RightTouch();
  Sequence Attack();
  void TutoStep();
  Sequence WaitTuto(float time);

  void OnFrame() override;

 private:
  void ShowClock();
  void TimeUp();
  void HangBanana();
  void Won();
  SceneObject* Variant() const;

  Handle<SceneObject> Tree;  // the tree of the day's variant, found by StartLevel
  int bananaCatch = 0;
  int click = 0;
  float timer = kTime;
  bool frozen_ = false;  // the tutorial's freeze is on
};

}  // namespace sg
