// The built-in player: plays the career as a person at the screen would, through the input layer only.
//
// On the menu it presses start (twice: the first press plays the transition that stages the mission);
// it hands the launched mission to that mission's strategy (MissionStrategy.h); on the result screen it
// waits for the claim button to become usable and presses it (and the week page's continue button), or
// presses retry after a loss. The night interlude that closes a week is watched to its end and its
// continue button pressed (one line is printed: the week it closed and the coins after its bonus). A day is
// finished when its result screen's button has been pressed and the
// next scene has started, so its rewards are stored: then one line is printed (day, mission key, result,
// coins, credibility level). It reads the scene and the save store; it never calls game methods or writes
// the save.
//
// A day line ends with the attempt it was: "attempt 2" is the second since the last win, counting the
// losses retried in the scene, the lost days and the attempts given up with RESTART.
//
// Two player models tell whether a mission is fair to a person. The beginner (SetClumsy) plays with a
// beginner's hand (Beginner.h) and strategies that read only the screen. The idle player (SetIdle) presses
// start, then never touches the screen but to press retry after a loss; it prints a line for every attempt
// that ends (lost, won, or with RESTART shown) and, after 120 s of play, one line of the whole:
//   idle  attempt 1  BoatGame  lost after 21.4 s
//   idle  BoatGame  120 s of play: 5 attempts ended (5 lost, 0 RESTART shown, 0 won), the last one running 8.6 s
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/autoplay/Beginner.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/MissionStrategy.h"
#include "engine/core/Handle.h"

namespace sg {

class Engine;
class GameController;
class NightScene;
class SceneObject;

class Autoplayer {
 public:
  // Stops after `days` finished days (-1: never). `misses` first attempts of a mission are missed on purpose.
  Autoplayer(Engine& engine, int days, int misses = 0, std::FILE* out = stdout);

  // Plays as a beginner who sees only the screen (MissionStrategy.h, Beginner.h). Off by default.
  void SetClumsy(bool clumsy);
  // Presses start and nothing else; stops after kIdleSeconds of play. Off by default.
  void SetIdle(bool idle) { idle_ = idle; }
  static constexpr double kIdleSeconds = 120.0;

  // The input the engine must poll (Engine::SetInputBackend).
  ScriptedInput& Input() { return finger_.Input(); }

  // Decides the input of the next frame; call before every Engine::RunFrame.
  void BeforeFrame();

  bool Done() const { return idleDone_ || (days_ >= 0 && finished_ >= days_); }
  int FinishedDays() const { return finished_; }
  // Non-empty when the run cannot go on (a mission without a strategy, or no day won for 600 s of play,
  // retries and reloads not counting).
  const std::string& Failure() const { return failure_; }

 private:
  void NewScene(GameController& controller);
  // Counts and prints the day whose result button was pressed, now that the next scene has started.
  void FinishDay();
  void OnResultScreen(GameController& controller);
  void OnMenu(GameController& controller);
  void PlayMission(GameController& controller);
  void WatchInterlude();
  // The idle player's bookkeeping: when an attempt starts and how it ended.
  void WatchIdle(GameController& controller);
  void EndIdleAttempt(const char* how);
  void EndIdleRun();
  // Where the run stands, for the line that says it is stuck: "on the menu", "in the mission", ...
  std::string Where(GameController* controller) const;

  Engine& engine_;
  Finger finger_;
  int days_;
  int misses_;
  bool clumsy_ = false;
  bool idle_ = false;
  std::unique_ptr<autoplay::Beginner> beginner_;
  std::FILE* out_;
  int finished_ = 0;
  std::string failure_;

  Handle<GameController> controller_;
  std::unique_ptr<MissionStrategy> strategy_;
  // What was pressed on the result screen, waiting for the next scene to start.
  bool pressedResult_ = false;
  bool pressedClaim_ = false;
  bool pressedWeek_ = false;
  bool pressedRetry_ = false;
  bool pressedStart_ = false;
  bool won_ = false;
  int playedDay_ = 0;
  std::string playedKey_;
  double lastWin_ = 0.0;           // game time of the last day won (or of the start)
  int losses_ = 0;                 // lost attempts since then
  int restarts_ = 0;               // attempts given up with RESTART since then (strategies count them)
  double resultShownAt_ = -1.0;    // game time the result screen came up; -1: none is up
  double weekShownAt_ = -1.0;      // game time the week page came up; -1: not yet
  Handle<NightScene> interlude_;   // the interlude being watched
  double continueShownAt_ = -1.0;  // game time its continue button came up; -1: not yet
  bool pressedContinue_ = false;
  // The idle player's run: unscaled game times; -1: not yet.
  double idleStart_ = -1.0, attemptStart_ = -1.0;
  int idleLost_ = 0, idleRestarts_ = 0, idleWon_ = 0;
  bool idleAttemptOver_ = false;  // the last attempt ended and no retry has started another yet
  bool idleDone_ = false;
};

}  // namespace sg
