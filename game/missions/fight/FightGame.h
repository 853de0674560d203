// The fight mission ("FightGame"): the seagull duels a crow. The crow strikes on its own rhythm, a blow
// every 0.3 to 1 s costing the seagull 5 health (Attack); the player strikes back by tapping the crow's
// target, 5 health a counted tap. The crow at 0 wins, the seagull at 0 loses. It sits on the main camera
// beside GameController, which enables it when the mission is staged and calls StartLevel on the press of
// start.
//
// Each blow adds 0.5 s of recovery (timeAttack), during which taps are ignored. NOTE: timeAttack falls by
// the frame time with no lower limit, so after a quiet spell a blow's recovery is shorter than 0.5 s, or
// none at all; a tap counts whenever the blows so far have not outpaced the time played by 0.5 s each.
//
// The crow is the second child of the day's variant (child `kind` of Game), its target (tagged "Target",
// with a collider and the animator triggers "Hit" and "Death") the crow's third child. A counted tap plays
// the effect under "Curseur"; the win shows the first child of "FightPos".
//
// Save store: "TutoFight", the tutorial stage (0 never shown; 1 the hand is due 0.1 s after the start; 2
// the hand shows until the first counted tap; 3 done, stored by the win). A stage left in the middle starts
// over (TutorialStage.h).
// NOTE: the component starts disabled in the scene: being enabled is what staging the mission means.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace sg {

class Image;

class FightGame : public Component {
 public:
  static constexpr float kDamage = 5.0f;    // health a blow or a counted tap takes
  static constexpr float kRecovery = 0.5f;  // seconds of recovery a blow adds
  static constexpr float kPraiseChance = 0.3f;
  static constexpr int kLastTutoStage = 2;

  Handle<SceneObject> Explosion;          // hit effect copied onto whoever is hit
  Handle<SceneObject> Game;               // one child per variant: [1] the crow, whose [2] is its target
  Handle<SceneObject> Player;             // the seagull; its animator has "Attack", "Hit" and "Death"
  Handle<Image> CrowHealth;               // health bars: fill = health left / full health; the parent of
  Handle<Image> PlayerHealth;             // PlayerHealth's parent is the panel of both
  Handle<SceneObject> Flash;              // shown when the seagull loses
  float playerHealth = 100.0f;            // the seagull's full health
  float crowHealth = 100.0f;              // the crow's full health
  std::vector<Handle<SceneObject>> Tuto;  // only the first overlay is used

  void StartLevel();
  // The crow's blow: its wind-up, a wait of 0.3 to 1 s, the damage; then the next blow while the duel runs.
  Sequence Attack();
  void TutoStep();
  Sequence WaitTuto(float time);

  void OnFrame() override;

 private:
  void ShowHealth();
  // The object a press this frame lands on through the main camera; null without a press or a hit.
  SceneObject* Pressed() const;
  void Strike(SceneObject& hit);
  void CrowDefeated(SceneObject& hit);
  void SeagullDefeated();
  void HitEffect(SceneObject& on);
  void Fire(SceneObject* object, const char* trigger);

  bool isStart = false;
  Handle<SceneObject> Crow;
  Handle<SceneObject> Target;
  float timeAttack = 0.0f;
  float currPlayerHealth = 0.0f;
  float currCrowHealth = 0.0f;
};

}  // namespace sg
