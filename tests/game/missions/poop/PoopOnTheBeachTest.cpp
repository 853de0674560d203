// The poop mission on the content beach, played through input by the autoplayer: every tutorial stage a
// save can hold (a kill, a crash or a full disk at any moment of the tutorial) resumes to a day that is
// won, fall after lost fall retried in the scene leaves no effects behind, and the start gauge on the menu
// leaves the day cards in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/poop/PoopGame.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Day 17 is the poop mission's next turn in the career after day 1.
constexpr int kLaterPoopDay = 17;

// One play of the beach: a save, the scene, and the autoplayer at the screen.
class BeachPlay {
 public:
  // The day's mission staged at once for a player on `day` whose save holds the poop tutorial at `stage`.
  // Day 1 is a new player (nothing else stored), as a kill during the first play leaves it.
  BeachPlay(int day, int stage) {
    if (day > 1) {
      SeedCareer(game, day);
      game.save.SetInt(save_keys::kTutoMenu, 1);
      game.save.SetInt(save_keys::kRetry, 1);
    }
    game.save.SetInt(save_keys::kTutoPoop, stage);
  }
  // Loads the beach and lets the autoplayer play (missing its first `misses` falls on purpose) until the
  // day is won or `seconds` of game time pass; `watch` runs after every frame.
  bool PlayUntilWon(int misses, double seconds, const std::function<void()>& watch = {}) {
    if (!LoadBeach(game, "")) return false;
    autoplayer_ = std::make_unique<Autoplayer>(game.engine, -1, misses, lines_.get());
    game.engine.SetInputBackend(&autoplayer_->Input());
    const int frames = static_cast<int>(seconds / TestGame::kFrame);
    for (int frame = 0; frame < frames && autoplayer_->Failure().empty(); ++frame) {
      autoplayer_->BeforeFrame();
      game.RunFrames(1);
      if (watch) watch();
      if (GameController* controller = GameController::Of(game.engine); controller && controller->win) return true;
    }
    return false;
  }
  bool Shown(const char* name) { return game.Find(name) != nullptr; }
  // Steps the tutorial took ("TutoPoop" and the step, logged by each one).
  int TutorialSteps() const {
    int steps = 0;
    for (const LogCapture::Line& line : game.log.Lines())
      steps += line.text.size() == 9 && line.text.rfind("TutoPoop", 0) == 0;
    return steps;
  }

  TestGame game{7};

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines_{std::tmpfile(), &std::fclose};  // its day lines
  std::unique_ptr<Autoplayer> autoplayer_;
};

TEST(PoopOnTheBeachTest, EveryStoredTutorialStageResumesToAWonDay) {
  struct Case {
    int day;
    int stage;
  };
  std::vector<Case> cases;
  for (int stage = 0; stage <= PoopGame::kLastTutoStep + 1; ++stage) cases.push_back({1, stage});
  for (int stage : {0, 3, 4, 5, 8}) cases.push_back({kLaterPoopDay, stage});
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day) + ", \"TutoPoop\" stored at " + std::to_string(c.stage));
    BeachPlay play(c.day, c.stage);
    bool prompt = false, pushHint = false, steerHint = false;
    const bool won = play.PlayUntilWon(0, 120.0, [&] {
      prompt = prompt || play.Shown("StopTap");
      pushHint = pushHint || play.Shown("TutoPush");
      steerHint = steerHint || play.Shown("TutoSteer");
    });
    EXPECT_TRUE(won);
    EXPECT_TRUE(prompt) << "the tap prompt came up";
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoPoop), PoopGame::kLastTutoStep + 1) << "done, once won";
    if (c.day == 1) {
      EXPECT_TRUE(play.game.log.Contains("TutoPoop0")) << "the tutorial ran from its start";
      EXPECT_TRUE(pushHint);
      EXPECT_TRUE(steerHint);
    } else {
      EXPECT_EQ(play.TutorialSteps(), 0) << "no tutorial after day 1";
    }
  }
}

// The splash effects end: a day lost fall after fall and retried in the scene holds as many objects at its
// tenth retry as at its second.
TEST(PoopOnTheBeachTest, RetriedFallsLeaveABoundedNumberOfObjects) {
  BeachPlay play(kLaterPoopDay, PoopGame::kLastTutoStep + 1);
  std::vector<int> objectsAtRetry;
  int clones = 0;
  bool wasFinished = false;
  const bool won = play.PlayUntilWon(10, 300.0, [&] {
    GameController* controller = GameController::Of(play.game.engine);
    const bool finished = controller && controller->gameFinish;
    if (wasFinished && !finished) {  // a retry has just re-armed the result
      int objects = 0;
      clones = 0;
      play.game.ActiveScene().ForEachObject([&](SceneObject& o) {
        ++objects;
        clones += o.name.find("(Clone)") != std::string::npos;
      });
      objectsAtRetry.push_back(objects);
    }
    wasFinished = finished;
  });
  ASSERT_GE(objectsAtRetry.size(), 10u);
  EXPECT_EQ(objectsAtRetry.back(), objectsAtRetry[1]) << "objects at the last retry and at the second";
  EXPECT_LE(clones, 5) << "the target's three markers and at most one splash's two effects";
  EXPECT_TRUE(won) << "and the fall after the misses hits";
}

// The start gauge comes up on the menu with the staged day, and neither it nor its "PERFECT START?" title
// lies over any of the week's day cards.
TEST(PoopOnTheBeachTest, TheStartGaugeLeavesTheDayCardsInView) {
  TestGame game{7};
  ASSERT_NE(LoadBeach(game, ""), nullptr);
  SceneObject* gauge = nullptr;
  ASSERT_TRUE(game.RunUntil([&] { return (gauge = game.Find("Jauge")) != nullptr; }, 3.0)) << "the gauge is up";
  std::vector<UiBox> gaugeBoxes;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    UiPlacement placement;
    if (o.ActiveInHierarchy() && o.GetComponent<UiRect>() && UiRect::Place(o, placement))
      gaugeBoxes.push_back(placement.Bounds());
    for (int i = 0; i < o.ChildCount(); ++i) collect(*o.Child(i));
  };
  collect(*gauge);
  ASSERT_GE(gaugeBoxes.size(), 2u) << "the gauge and its title";
  int cards = 0;
  for (const char* name : {"Day1", "Day2", "Day3", "Day4"}) {
    SceneObject* card = game.Find(name);
    UiPlacement placement;
    if (!card || !UiRect::Place(*card, placement)) continue;
    ++cards;
    const UiBox c = placement.Bounds();
    for (const UiBox& g : gaugeBoxes)
      EXPECT_TRUE(g.max.x <= c.min.x || g.min.x >= c.max.x || g.max.y <= c.min.y || g.min.y >= c.max.y)
          << name << " (" << c.min.x << "," << c.min.y << ")-(" << c.max.x << "," << c.max.y
          << ") under a part of the gauge (" << g.min.x << "," << g.min.y << ")-(" << g.max.x << "," << g.max.y << ")";
  }
  EXPECT_EQ(cards, 4) << "the week's cards are on the menu";
}

}  // namespace
}  // namespace sg
