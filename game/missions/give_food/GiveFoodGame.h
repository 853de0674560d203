// The feeding mission ("GiveFoodGame"): pieces of food ride a belt past the seagull, a new one about every
// 1.5 s; the player drags each into the trigger volume bearing its name ("Food" for good food, "Bad" for
// bad) and six deliveries win. Any other volume loses, half a second after the piece enters it. It sits on
// the main camera beside GameController, which enables it when the mission is staged and calls StartLevel
// on the press of start. The pieces carry FoodMover, which does the dragging, the travel and the delivery.
//
// Spawning runs on the repeating timer "SpawnFood" from StartLevel until the scene is reloaded; once the
// mission is over (isStart clear) new pieces lie still.
//
// Save store: "TutoGiveFood", the tutorial stage (0 never shown, 1 the hand pending, 2 the hand showing in
// slow motion until the next drag frame, and after it, 3 done; done is stored by the win, and a stage left
// in the middle, a lost play's included, starts over, TutorialStage.h).
// NOTE: the time scale is global and outlives the scene: the slow motion of the hand is undone at the
// mission's start, so a reload in the middle of the tutorial cannot leave the next day slowed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"

namespace sg {

class GiveFoodGame : public Component {
 public:
  static constexpr int kLastTutoStage = 2;
  static constexpr float kSpawnPeriod = 1.5f;     // seconds between spawn ticks
  static constexpr float kEatTime = 0.7f;         // from a delivery to the piece's end (and the win)
  static constexpr float kLoseDelay = 0.5f;       // from a wrong entry to the loss
  static constexpr float kTutoSlowMotion = 0.3f;  // the time scale while the hand shows

  bool isStart = false;               // from StartLevel to the win or loss; the pieces read it every step
  Handle<SceneObject> Player;         // the seagull ("SeagullModel"), set at start
  Handle<SceneObject> Food;           // the template piece, hidden (its first child: the highlight shell)
  Handle<SceneObject> SpawnPos;       // "SpawnFoodPos", looked up at every spawn
  std::vector<std::string> FoodMesh;  // shapes of good food (procedural mesh names)
  std::vector<std::string> BadMesh;   // shapes of bad food
  Handle<SceneObject> Flash;          // shown on a loss
  Handle<SceneObject> Counter;        // first child: the text "delivered/needed"
  JsonValue MatBad;                   // the material of bad food ({"color": ..., "mainTexture": ...})
  float min = 0.0f;                   // the band of heights (world y) a held piece stays in
  float max = 0.0f;
  Handle<SceneObject> Tuto;     // the hand; its first child has the animation controller
  Handle<SceneObject> Restart;  // shown while the mission runs

  void StartLevel();
  // One spawn tick: a piece nine times in ten, bad one time in five.
  void SpawnFood();
  // The eat sequence on a delivered piece (good) or the lose sequence. The pieces start them themselves.
  void GiveFood(Handle<SceneObject> GO, bool good);
  void TutoStep();
  Sequence WaitTuto(float seconds);
  Sequence EatAnim(Handle<SceneObject> GO);
  Sequence BadFood();

  int FoodEaten() const { return foodEat; }
  int TotalNeed() const { return totalNeed; }

  void OnStart() override;

 private:
  void PlaceCamera();
  void ShowCounter();
  void DressPiece(SceneObject& piece, bool good);

  int totalNeed = 6;
  int foodEat = 0;
};

}  // namespace sg
