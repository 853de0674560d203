#include "app/autoplay/Autoplayer.h"

#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/MissionTable.h"
#include "game/game_flow/SceneLookup.h"
#include "game/scenes/NightScene.h"

namespace sg {
namespace {

// Game seconds without a day won after which the run is called stuck. NOTE: only a win counts: retries,
// reloads and lost days do not, so a mission that can never be won still ends the run.
constexpr double kStuckSeconds = 600.0;
// Seconds a result screen is looked at before its button is pressed.
constexpr double kSettleSeconds = 0.6;

using autoplay::Shown;

// True when a lost attempt of the mission is retried inside the scene, without the reload that finishes a day.
bool RetriesInPlace(const std::string& key) {
  const MissionEntry* mission = FindMission(key);
  return mission && mission->RetriesInPlace();
}

}  // namespace

Autoplayer::Autoplayer(Engine& engine, int days, int misses, std::FILE* out)
    : engine_(engine), days_(days), misses_(misses), out_(out) {}

void Autoplayer::SetClumsy(bool clumsy) {
  clumsy_ = clumsy;
  beginner_ = clumsy ? std::make_unique<autoplay::Beginner>() : nullptr;
  finger_.SetBeginner(beginner_.get());
}

void Autoplayer::BeforeFrame() {
  finger_.BeforeFrame(engine_.time.unscaledTime);
  if (!failure_.empty() || Done()) return;
  if (idle_ && idleStart_ >= 0.0 && engine_.time.unscaledTime - idleStart_ >= kIdleSeconds) {
    EndIdleRun();
    return;
  }
  GameController* controller = GameController::Of(engine_);
  if (engine_.time.time - lastWin_ > kStuckSeconds) {
    failure_ = "the autoplayer won no day for " + std::to_string(static_cast<int>(kStuckSeconds)) +
               " s of play: stuck on day " + std::to_string(playedDay_) + " (" + playedKey_ + ") " + Where(controller) +
               " after " + std::to_string(losses_) + " lost attempts";
    return;
  }
  if (!controller) {
    WatchInterlude();
    return;
  }
  if (controller != controller_.Get()) NewScene(*controller);
  if (Done()) return;
  if (idle_) WatchIdle(*controller);
  if (Done()) return;
  if (Shown(controller->WinInterface) || Shown(controller->FailInterface)) {
    OnResultScreen(*controller);
    return;
  }
  resultShownAt_ = -1.0;
  if (!controller->isPlaying) {
    OnMenu(*controller);
  } else if (!controller->gameFinish) {
    PlayMission(*controller);
  }
}

void Autoplayer::NewScene(GameController& controller) {
  if (pressedResult_) FinishDay();
  controller_ = &controller;
  strategy_.reset();
  pressedResult_ = pressedClaim_ = pressedWeek_ = pressedRetry_ = pressedStart_ = false;
  weekShownAt_ = -1.0;
}

void Autoplayer::FinishDay() {
  SaveStore& save = engine_.Save();
  pressedResult_ = false;
  ++finished_;
  // NOTE: a lost day's retry is counted in losses_ already (its button was pressed to get here).
  const int attempt = losses_ + restarts_ + (won_ ? 1 : 0);
  if (won_) {
    lastWin_ = engine_.time.time;
    losses_ = restarts_ = 0;
  }
  std::fprintf(out_, "day %d  %s  %s  coins %d  credibility level %d", playedDay_, playedKey_.c_str(),
               won_ ? "won" : "lost", save.GetInt(save_keys::kCoinsCount), save.GetInt(save_keys::kCredibilityLevel));
  std::fprintf(out_, "  attempt %d\n", attempt);
  std::fflush(out_);
}

std::string Autoplayer::Where(GameController* controller) const {
  if (!controller) return "with no location scene";
  if (Shown(controller->WinInterface)) return "on the win screen";
  if (Shown(controller->FailInterface)) return "on the fail screen";
  if (!controller->isPlaying) return "on the menu";
  return controller->gameFinish ? "at the mission's end" : "in the mission";
}

void Autoplayer::OnResultScreen(GameController& controller) {
  finger_.Release();
  // A person reads the screen before pressing: its opening animation moves the buttons.
  if (resultShownAt_ < 0.0) resultShownAt_ = engine_.time.time;
  if (engine_.time.time - resultShownAt_ < kSettleSeconds) return;
  SceneObject* winScreen = controller.WinInterface.Get();
  if (Shown(winScreen)) {
    won_ = true;
    if (Shown(winScreen->FindChild("WeekPage"))) {
      // NOTE: the week page opens with an animation of its own: read it first, as the day page, and tap
      // again when a tap made while it moved missed its button (the page is still up a while later).
      if (weekShownAt_ < 0.0) weekShownAt_ = engine_.time.time;
      const double shown = engine_.time.time - weekShownAt_;
      if (pressedWeek_ && shown > kSettleSeconds * 4.0) {
        pressedWeek_ = false;
        weekShownAt_ = engine_.time.time - kSettleSeconds;
      }
      if (!pressedWeek_ && shown >= kSettleSeconds)
        pressedResult_ = pressedWeek_ = autoplay::TapUiAt(finger_, winScreen, "WeekPage/Continue");
    } else if (controller.canPass && !pressedClaim_) {
      pressedClaim_ = autoplay::TapUiAt(finger_, winScreen, "DayPage/Next");
      // At a week's end the claim opens the week page instead of reloading.
      if (!career::StartsWeek(controller.day)) pressedResult_ = pressedClaim_;
    }
    return;
  }
  // A loss: retry the day (in the scene for a mission that retries in place, else through a reload).
  if (controller.fail && !pressedRetry_) {
    won_ = false;
    pressedRetry_ = autoplay::TapUiAt(finger_, controller.FailInterface.Get(), "Retry");
    // The in-place retry keeps the scene: only a reload makes this a finished day.
    pressedResult_ = pressedRetry_ && !RetriesInPlace(controller.miniGame);
    losses_ += pressedRetry_;
  }
}

void Autoplayer::OnMenu(GameController& controller) {
  SceneObject* start = controller.StartGameButton.Get();
  if (!Shown(start)) return;
  if (controller.startPlaying) {
    playedDay_ = controller.day;
    playedKey_ = controller.miniGame;
    finger_.TapUi(*start);
  } else if (!pressedStart_ && !Shown(controller.LoadMiniGame)) {
    pressedStart_ = finger_.TapUi(*start);
  }
}

// NOTE: the continue button is pressed once: a second press would start its closing transition over.
void Autoplayer::WatchInterlude() {
  NightScene* interlude = OnMainCamera<NightScene>(engine_);
  if (!interlude) return;
  if (interlude != interlude_.Get()) {
    // The interlude is the scene after the week's last day: that day is finished.
    if (pressedResult_) FinishDay();
    interlude_ = interlude;
    continueShownAt_ = -1.0;
    pressedContinue_ = false;
  }
  SceneObject* canvas = engine_.Find("Canvas");
  SceneObject* button = canvas ? canvas->FindChild("Continue") : nullptr;
  if (pressedContinue_ || !Shown(button)) return;
  if (continueShownAt_ < 0.0) continueShownAt_ = engine_.time.time;
  if (engine_.time.time - continueShownAt_ < kSettleSeconds) return;
  pressedContinue_ = finger_.TapUi(*button);
  if (!pressedContinue_) return;
  SaveStore& save = engine_.Save();
  std::fprintf(out_, "night interlude  week %d  coins %d\n", save.GetInt(save_keys::kWeek) - 1,
               save.GetInt(save_keys::kCoinsCount));
  std::fflush(out_);
}

void Autoplayer::PlayMission(GameController& controller) {
  pressedRetry_ = false;
  if (!strategy_) {
    strategy_ = MakeStrategy(controller.miniGame);
    if (!strategy_) {
      failure_ = "the autoplayer cannot play \"" + controller.miniGame + "\" (day " + std::to_string(controller.day) +
                 "): no strategy for that mission yet";
      return;
    }
  }
  if (idle_) {
    finger_.Release();
    return;
  }
  AutoplayContext context{engine_, finger_, misses_, clumsy_, beginner_.get(), &restarts_};
  strategy_->Play(context);
}

void Autoplayer::WatchIdle(GameController& controller) {
  const bool playing = controller.isPlaying && !controller.gameFinish;
  const bool result = Shown(controller.WinInterface) || Shown(controller.FailInterface);
  if (attemptStart_ < 0.0) {
    // NOTE: an attempt that showed RESTART is over for the idle player, who never presses it: only a loss's
    // retry starts the next one.
    if (!playing || result || idleAttemptOver_) return;
    attemptStart_ = engine_.time.unscaledTime;
    if (idleStart_ < 0.0) idleStart_ = attemptStart_;
    playedKey_ = controller.miniGame;
  }
  if (Shown(controller.WinInterface)) {
    ++idleWon_;
    EndIdleAttempt("won");
    EndIdleRun();
  } else if (Shown(controller.FailInterface)) {
    ++idleLost_;
    EndIdleAttempt("lost");
    idleAttemptOver_ = false;
  } else if (playing && autoplay::RestartShown(engine_)) {
    ++idleRestarts_;
    EndIdleAttempt("RESTART shown");
  }
}

void Autoplayer::EndIdleAttempt(const char* how) {
  const int number = idleLost_ + idleRestarts_ + idleWon_;
  std::fprintf(out_, "idle  attempt %d  %s  %s after %.1f s\n", number, playedKey_.c_str(), how,
               engine_.time.unscaledTime - attemptStart_);
  std::fflush(out_);
  attemptStart_ = -1.0;
  idleAttemptOver_ = true;
}

void Autoplayer::EndIdleRun() {
  const double now = engine_.time.unscaledTime;
  const double running = attemptStart_ < 0.0 ? 0.0 : now - attemptStart_;
  std::fprintf(out_,
               "idle  %s  %.0f s of play: %d attempts ended (%d lost, %d RESTART shown, %d won), the last one "
               "running %.1f s\n",
               playedKey_.c_str(), now - idleStart_, idleLost_ + idleRestarts_ + idleWon_, idleLost_, idleRestarts_,
               idleWon_, running);
  std::fflush(out_);
  idleDone_ = true;
}

}  // namespace sg
