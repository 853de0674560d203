// The career on the beach scene: first run, the day's mission and variant, menu or immediate start,
// the win's payment and advance, week rewards, the credibility bar, the loss, and the result buttons.
#include "game/game_flow/GameController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/MissionTable.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/menus/UIManager.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// An object of the active scene by its path of names, the first name being that of any object in the scene
// (the canvas sits inside the location rig); inactive ones included.
SceneObject* At(TestGame& game, const std::string& path) {
  // For "Canvas/Menu/Week" the object named "Canvas" is searched for in the whole scene and
  // "Menu/Week" is then followed below it. Without a slash the whole path is the name.
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  SceneObject* found = nullptr;
  game.ActiveScene().ForEachObject([&](SceneObject& o) {
    // The first hit wins. If an object has the right name but not the rest of the path, found
    // stays null and a later object of the same name gets its turn.
    if (!found && o.name == first) found = slash == std::string::npos ? &o : o.FindByPath(path.substr(slash + 1));
  });
  return found;
}

std::string TextOf(TestGame& game, const std::string& path) {
  SceneObject* o = At(game, path);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  // A missing object or text gives a marker holding the path, so a failed comparison prints which
  // path was not found instead of an empty string.
  return t ? t->text : "<missing " + path + ">";
}

bool ActiveAt(TestGame& game, const std::string& path) {
  SceneObject* o = At(game, path);
  // An inactive parent makes the object count as hidden even when its own flag is on. A path that
  // finds nothing also reads as inactive.
  return o && o->ActiveInHierarchy();
}

// Wins the launched day and waits for the bar to fill.
void WinDay(TestGame& game, GameController& controller) {
  game.PressKey(Key::Space);
  game.ReleaseKey(Key::Space);
  // canPass is what lets the result buttons work, so a test that calls this may tap them straight
  // after. The payment and the new day are already stored by then.
  ASSERT_TRUE(game.RunUntil([&] { return controller.canPass; }, 10.0));
}

TEST(GameControllerTest, FreshStoreStartsTheFirstMissionAtOnce) {
  TestGame game;
  GameController* c = LoadBeach(game, "");
  ASSERT_NE(c, nullptr);
  game.RunFrames(1);
  SaveStore& s = game.save;
  const std::vector<std::pair<SaveKey, int>> firstRun{{save_keys::kLevel, 1},
                                                      {save_keys::kDay, 1},
                                                      {save_keys::kWeek, 1},
                                                      {save_keys::kCredibilityLevel, 1},
                                                      {save_keys::kCredibilityTotalPoint, 50},
                                                      {save_keys::kCoinsEarned, 100},
                                                      {save_keys::kCredibilityEarned, 50},
                                                      {save_keys::Design(0), 1},
                                                      {save_keys::Seagull(0), 1},
                                                      {save_keys::SceneUnlock(0), 1},
                                                      {save_keys::kDailyAlert, 1},
                                                      {save_keys::kAccessoryAlert, 1},
                                                      {save_keys::kUpgradeAlert, 1},
                                                      {save_keys::kLocationAlert, 1}};
  for (const auto& [key, value] : firstRun) EXPECT_EQ(s.GetInt(key), value) << key.Name();
  // HasKey is asked because a value of 0 would not tell an unwritten key from a stored zero;
  // coinsCount below is 0 without the key.
  EXPECT_FALSE(s.HasKey(save_keys::kCoinsCount));
  EXPECT_FALSE(s.HasKey(save_keys::kCredibilityPoint));
  EXPECT_EQ(c->miniGame, "PoopGame");
  EXPECT_EQ(c->coinsCount, 0);
  EXPECT_EQ(TextOf(game, "Canvas/Menu/TopBar/CoinPanel/Coins"), "0");
  EXPECT_EQ(TextOf(game, "Canvas/Menu/Credibility/Title"), "lvl 1");
  EXPECT_EQ(TextOf(game, "Canvas/Menu/Week"), "Week 1");
  // Staged at once: the bottom bar hidden, the start button lowered, the rig sent off for its fly-in.
  EXPECT_TRUE(c->startPlaying);
  EXPECT_FALSE(ActiveAt(game, "Canvas/Menu/MenuBas"));
  EXPECT_EQ(game.Find("StartButton")->transform.localPosition, Vec3(0.0f, -671.0f, 0.0f));
  EXPECT_EQ(SmoothFollow::MainRig(game.engine)->defaultDistance, Vec3(-1.54f, 1.44f, -3.15f));
  EXPECT_FALSE(ActiveAt(game, "Food"));
  EXPECT_EQ(s.GetInt(save_keys::kTutoUIMenu), 0);
}

// The days go round the location's list, one round as long as the mission table (day 16, 17, 32, 33 of
// the game's sixteen).
TEST(GameControllerTest, DayPicksItsEntryOfTheCycle) {
  // With sixteen missions the map covers days 1, 2, 15, 16, 17, 32, 33 and 40. The entry is (day -
  // 1) % 16, so day 16 takes entry 15, day 17 wraps to 0 and day 40 takes 7.
  const int n = static_cast<int>(MissionKeys().size());
  const std::map<int, int> entryOfDay{{1, 0},     {2, 1},         {n - 1, n - 2}, {n, n - 1},
                                      {n + 1, 0}, {2 * n, n - 1}, {2 * n + 1, 0}, {2 * n + 8, 7}};
  for (const auto& [day, entry] : entryOfDay) {
    TestGame game;
    SeedCareer(game, day);
    GameController* c = LoadBeach(game, "");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->miniGame, c->miniGames[entry]) << "day " << day;
    // Games runs parallel to miniGames: the index that gives the key also gives the container to
    // switch on.
    EXPECT_TRUE(c->Games[entry]->ActiveSelf()) << "day " << day;
  }
}

TEST(GameControllerTest, DayBoxesOfWeekTwo) {
  TestGame game;
  SeedCareer(game, 6);
  ASSERT_NE(LoadBeach(game), nullptr);
  // A week has four days, so week 2 covers days 5 to 8, and its last box says "BONUS" in place of
  // a day number. On day 6 the first box is done and the second is today's.
  const std::vector<std::string> labels{"Day 5", "Day 6", "Day 7", "BONUS"};
  for (int i = 0; i < 4; ++i) {
    const std::string box = "Canvas/Menu/Days/Day" + std::to_string(i + 1);
    EXPECT_EQ(TextOf(game, box + "/Box/Label"), labels[i]);
    EXPECT_EQ(ActiveAt(game, box + "/Done"), i == 0) << box;
    EXPECT_EQ(ActiveAt(game, box + "/Today"), i == 1) << box;
  }
  EXPECT_EQ(TextOf(game, "Canvas/Menu/Week"), "Week 2");
}

// A small scene of its own: one container of `variants` children, the poop key on day 1.
int VariantFor(int variants, int stored, uint64_t seed = 1) {
  std::string children;
  // Each variant is an inactive child, so one that is found active later must have been switched
  // on by the controller.
  for (int i = 0; i < variants; ++i) children += std::string(i ? "," : "") + R"({"name": "V", "active": false})";
  TestGame game(seed);
  // Level, day and week are stored so that the scene start sees a career under way rather than a
  // new player's empty save.
  game.save.SetInt(save_keys::kLevel, 1);
  game.save.SetInt(save_keys::kDay, 1);
  game.save.SetInt(save_keys::kWeek, 1);
  game.save.SetInt(save_keys::kTuto, 1);
  // The counter's key joins the location index and the mission key, so it must use 0 and the same
  // "PoopGame" that the scene below lists.
  game.save.SetInt(save_keys::VariantCounter(0, "PoopGame"), stored);
  const std::string scene = R"({"objects": [
    {"name": "Rig", "children": [{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"},
      {"type": "GameController", "fields": {"miniGames": ["PoopGame"], "Games": [{"ref": "Box"}]}}]}]},
    {"name": "Box", "active": false, "children": [)" +
                            children + R"(]}]})";
  EXPECT_EQ(game.LoadInline(scene), "");
  GameController* c = GameController::Of(game.engine);
  // ActiveSelf is asked of the child alone, so this check does not depend on whether the container
  // around it is on.
  EXPECT_TRUE(c->Games[0]->Child(c->kind)->ActiveSelf());
  return c->kind;
}

TEST(GameControllerTest, VariantsRunInOrderThenDrawAmongAllButTheLast) {
  // With four variants, stored counters 0, 1 and 2 are taken as the variant itself.
  for (int stored = 0; stored < 3; ++stored) EXPECT_EQ(VariantFor(4, stored), stored);
  std::map<int, int> drawn;
  // From a counter of 3 on, the variant is drawn. Forty seeds give each of the variants 0, 1 and 2
  // a chance to turn up, and variant 3 must never do so.
  for (uint64_t seed = 1; seed <= 40; ++seed) ++drawn[VariantFor(4, 3, seed)];
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn.count(3), 0u);
  // With a single variant there is nothing to draw from, so any counter, even 7, has to give
  // variant 0.
  for (int stored : {0, 1, 7}) EXPECT_EQ(VariantFor(1, stored), 0);
}

TEST(GameControllerTest, TutoAndRetryDecideMenuOrImmediateStart) {
  struct Case {
    int tuto, retry;
    bool staged;
  };
  // Of the four combinations only a finished tutorial without a retry opens the menu. An
  // unfinished tutorial stages the day whatever the retry flag says.
  for (const Case& k : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 0, true}, Case{0, 1, true}}) {
    TestGame game;
    SeedCareer(game, 3);
    game.save.SetInt(save_keys::kTuto, k.tuto);
    game.save.SetInt(save_keys::kRetry, k.retry);
    GameController* c = LoadBeach(game);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->startPlaying, k.staged) << k.tuto << k.retry;
    EXPECT_EQ(ActiveAt(game, "Canvas/Menu/MenuBas"), !k.staged);
    EXPECT_EQ(game.save.GetInt(save_keys::kTutoUIMenu), 1);  // seeded 1 in the staged cases, stored 1 on the menu
  }
}

// The first press covers the screen with "LoadMiniGame" and stages the day after a delay; the
// second launches it. Between the two, startPlaying is still false and a press must not set
// isPlaying.
TEST(GameControllerTest, MenuModeStartsOnTheSecondPress) {
  TestGame game;
  SeedCareer(game, 3);
  GameController* c = LoadBeach(game);
  game.RunFrames(2);
  game.TapUi("StartButton");
  EXPECT_FALSE(c->startPlaying);
  EXPECT_TRUE(game.Find("LoadMiniGame"));
  EXPECT_FALSE(ActiveAt(game, "Food"));
  game.TapUi("StartButton");  // still covered: nothing is launched before StartPlaying
  EXPECT_FALSE(c->isPlaying);
  ASSERT_TRUE(game.RunUntil([&] { return c->startPlaying; }, 3.0));
  EXPECT_FALSE(ActiveAt(game, "Canvas/Menu/MenuBas"));
  game.TapUi("StartButton");
  EXPECT_TRUE(c->isPlaying);
  // The launch reports its progression event last, so the newest entry is the one to check. Its
  // names are the day, the week and the location, in that order.
  const auto& e = game.analytics.events.back();
  EXPECT_EQ(e.type, AnalyticsRecorder::Type::Progression);
  EXPECT_EQ(e.status, ProgressionStatus::Start);
  EXPECT_EQ(e.names, (std::vector<std::string>{"Day 3", "Week 1", "Beach Location"}));
  EXPECT_FALSE(ActiveAt(game, "Canvas/Menu"));
}

// The store is empty, so the day is staged at once and one press launches it. The numbers follow
// from the first-run values: 100 coins and 50 credibility a day, with 50 points needed for the
// first level.
TEST(GameControllerTest, FirstWinPaysFillsTheBarAndReachesLevelTwo) {
  TestGame game;
  GameController* c = LoadBeach(game);
  LaunchDay(game);
  game.PressKey(Key::Space);
  EXPECT_TRUE(c->gameFinish);
  EXPECT_EQ(Gravity(game.engine), Vec3(0.0f, -10.0f, 0.0f));
  // The coins, the new day and the finished tutorial are stored before the bar starts to move, so
  // leaving during the animation would not lose them.
  ASSERT_TRUE(game.RunUntil([&] { return c->CredibilityBarFilling(); }, 3.0));
  EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), 100);
  EXPECT_EQ(game.save.GetInt(save_keys::kDay), 2);
  EXPECT_EQ(game.save.GetInt(save_keys::kTuto), 1);
  EXPECT_EQ(TextOf(game, "Canvas/WinInterface/DayPage/Earned/Coins"), "+100");
  // The save already holds day 2 here, while the win screen still names the day that was won.
  EXPECT_EQ(TextOf(game, "Canvas/WinInterface/DayPage/Header/Title"), "DAY 1");
  // One point a physics step from 0 to 50, then the level.
  const uint64_t steps = game.engine.time.physicsStepCount;
  ASSERT_TRUE(game.RunUntil([&] { return c->canPass; }, 5.0));
  // Fifty steps add the points and one more turns the full bar into the new level, which makes 51.
  EXPECT_EQ(game.engine.time.physicsStepCount - steps, 51u);
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityLevel), 2);
  EXPECT_EQ(game.save.GetInt(save_keys::Design(1)), 1);
  // The points needed rise by 50 with each level, from 50 at level 1 to 100 at level 2. The 50
  // points earned are used up by the level, so the bar starts again at 0.
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityTotalPoint), 100);
  EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityPoint), 0);
  EXPECT_EQ(game.save.GetInt(save_keys::kAccessoryAlert), 1);
  EXPECT_TRUE(ActiveAt(game, "Canvas/WinInterface/DayPage/NewHat"));
  EXPECT_EQ(TextOf(game, "Canvas/WinInterface/DayPage/Credibility/Title"), "lvl 2");
  ASSERT_EQ(game.analytics.DesignEvents("DayCompleted").size(), 1u);
  EXPECT_EQ(game.analytics.DesignEvents("DayCompleted")[0].value, 1.0f);
  ASSERT_EQ(game.analytics.DesignEvents("CredibilityLevel").size(), 1u);
  EXPECT_EQ(game.analytics.DesignEvents("CredibilityLevel")[0].value, 2.0f);
  EXPECT_EQ(game.save.GetInt(save_keys::VariantCounter(0, "FixtureGame")), 1);
}

TEST(GameControllerTest, PayOfSeventyFillsOnePointAStepAndOneFiftyThree) {
  for (const auto& [pay, perStep] : std::map<int, float>{{70, 1.0f}, {150, 3.0f}}) {
    TestGame game;
    SeedCareer(game, 2);
    game.save.SetInt(save_keys::kCredibilityEarned, pay);
    // A target of 1000 lies far above both pays, so no level-up empties the bar while its speed is
    // measured.
    game.save.SetInt(save_keys::kCredibilityTotalPoint, 1000);
    game.save.SetInt(save_keys::kRetry, 1);
    GameController* c = LoadBeach(game);
    LaunchDay(game);
    game.PressKey(Key::Space);
    ASSERT_TRUE(game.RunUntil([&] { return c->CredibilityBarFilling(); }, 3.0));
    // The bar may already have moved when the wait ends, so the test measures the gain from here
    // on. It divides the work by physics steps, not frames, because the bar advances in physics
    // steps.
    const float before = c->CredibilityBarPoints();
    const uint64_t steps = game.engine.time.physicsStepCount;
    game.RunFrames(6);
    const float gained = c->CredibilityBarPoints() - before;
    EXPECT_FLOAT_EQ(gained, perStep * static_cast<float>(game.engine.time.physicsStepCount - steps)) << pay;
    ASSERT_TRUE(game.RunUntil([&] { return c->canPass; }, 10.0));
    // The fill must end on the exact pay: 70 after seventy steps of one point, 150 after fifty
    // steps of three.
    EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityPoint), pay);
    EXPECT_EQ(game.save.GetInt(save_keys::kCredibilityLevel), 1);
  }
}

TEST(GameControllerTest, WeekEndsGiveABabyOrANewLocation) {
  struct Case {
    int day;
    std::string event;
    int sceneSelect, baby, coinsEarned, babyCredibility, nextWeek;
  };
  // Day 4 ends week 1 with a baby, which raises the daily pay from 100 to 120 and leaves the
  // player at location 0. Days 16 and 32 open locations 1 and 2 and leave the pay at 100. The next
  // week is day / 4 + 1, so 2, 5 and 9.
  for (const Case& k : {Case{4, "BabySeagullUnlock : 0", 0, 1, 120, 20, 2}, Case{16, "EgyptUnlock", 1, 0, 100, 0, 5},
                        Case{32, "NightBeachUnlock", 2, 0, 100, 0, 9}}) {
    TestGame game;
    SeedCareer(game, k.day);
    game.save.SetInt(save_keys::kRetry, 1);
    GameController* c = LoadBeach(game);
    LaunchDay(game);
    WinDay(game, *c);
    EXPECT_EQ(game.analytics.DesignEvents(k.event).size(), 1u) << k.day;
    EXPECT_EQ(game.save.GetInt(save_keys::kSceneSelect), k.sceneSelect) << k.day;
    EXPECT_EQ(game.save.GetInt(save_keys::kBaby), k.baby) << k.day;
    EXPECT_EQ(game.save.GetInt(save_keys::kCoinsEarned), k.coinsEarned) << k.day;
    EXPECT_EQ(game.save.GetInt(save_keys::kBabyCredibility), k.babyCredibility) << k.day;
    EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), k.coinsEarned) << "the week's own pay includes the raise";
    EXPECT_EQ(game.save.GetInt(save_keys::kWeek), k.nextWeek) << k.day;
    EXPECT_EQ(game.save.GetInt(save_keys::SceneUnlock(k.sceneSelect)), 1);
    const auto weeks = game.analytics.DesignEvents("WeekCompleted");
    ASSERT_EQ(weeks.size(), 1u);
    // The event carries the number of the week about to begin, not of the one completed: day 4
    // reports 2.
    EXPECT_EQ(weeks[0].value, static_cast<float>(k.nextWeek));
    EXPECT_TRUE(ActiveAt(game, "Canvas/WinInterface/DayPage/WeekReady"));
    EXPECT_FALSE(ActiveAt(game, "Canvas/WinInterface/DayPage/DayHint"));
    SceneObject* icons = At(game, "Canvas/WinInterface/WeekPage/Reward/Icons");
    ASSERT_NE(icons, nullptr);
    // The reward icons are ordered by location index, and child 0 stands for the baby, whose week
    // does not change the location.
    EXPECT_TRUE(icons->Child(k.sceneSelect)->ActiveSelf());
    // The claim opens the week page instead of reloading.
    game.TapUi("Next");
    game.RunFrames(2);
    EXPECT_TRUE(ActiveAt(game, "Canvas/WinInterface/WeekPage"));
    // Days 17 and 33 open the new location on its menu, whichever button is pressed.
    game.TapUi("Continue");
    // A new location clears the retry flag so that it opens on its menu. After a baby's week the
    // flag stays 1 and the next day is staged at once.
    EXPECT_EQ(game.save.GetInt(save_keys::kRetry), k.sceneSelect ? 0 : 1);
    // The night interlude closes the week; its continue button opens the location just won (a baby's
    // week goes on at the beach).
    ASSERT_TRUE(game.RunUntil([&] { return game.ActiveScene().name == career::kNightInterludeScene; }, 3.0));
    SceneObject* next = nullptr;
    // The condition stores the button as it finds it, so next is set once the wait succeeds. The
    // interlude needs time before it offers the button, hence the long limit.
    ASSERT_TRUE(game.RunUntil([&] { return (next = game.Find("Continue")) != nullptr; }, 60.0)) << k.day;
    game.RunFor(0.8);
    game.TapUi(*next);
    ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine) != nullptr; }, 3.0)) << k.day;
    EXPECT_EQ(game.engine.FatalError(), "");
    EXPECT_EQ(game.ActiveScene().name, career::LocationScene(k.sceneSelect));
    // The interlude adds 100 coins for each completed week to the day's pay. Day 4 gives 120 + 100
    // = 220, day 16 gives 100 + 400 = 500 and day 32 gives 100 + 800 = 900.
    EXPECT_EQ(game.save.GetInt(save_keys::kCoinsCount), k.coinsEarned + 100 * k.nextWeek - 100) << "and its bonus";
  }
}

TEST(GameControllerTest, SecondFinishIsIgnoredAndALossChangesNoProgress) {
  TestGame game;
  SeedCareer(game, 3);
  game.save.SetInt(save_keys::kRetry, 1);
  GameController* c = LoadBeach(game);
  LaunchDay(game);
  // These are the values a win may change. A new value that a win writes belongs in this list too,
  // or a loss that changes it would go unnoticed.
  const std::vector<SaveKey> keys{save_keys::kLevel,
                                  save_keys::kDay,
                                  save_keys::kWeek,
                                  save_keys::kCoinsCount,
                                  save_keys::kCoinsEarned,
                                  save_keys::kCredibilityEarned,
                                  save_keys::kCredibilityLevel,
                                  save_keys::kCredibilityPoint,
                                  save_keys::kCredibilityTotalPoint,
                                  save_keys::kTuto,
                                  save_keys::kBaby,
                                  save_keys::VariantCounter(0, "FixtureGame"),
                                  save_keys::Design(1)};
  std::vector<int> before;
  // The snapshot is taken after the launch, so what the scene start writes is not mistaken for an
  // effect of the loss.
  for (const SaveKey& k : keys) before.push_back(game.save.GetInt(k));
  game.PressKey(Key::Q);
  game.ReleaseKey(Key::Q);
  game.PressKey(Key::Space);  // a late win in the same scene: ignored
  ASSERT_TRUE(game.RunUntil([&] { return c->fail; }, 3.0));
  // The extra two seconds give the late win time to show itself, since a win's payment comes some
  // time after the key.
  game.RunFor(2.0);
  EXPECT_FALSE(c->win);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(game.save.GetInt(keys[i]), before[i]) << keys[i].Name();
  EXPECT_TRUE(ActiveAt(game, "Canvas/FailInterface"));
  EXPECT_TRUE(ActiveAt(game, "Canvas/FailInterface/Menu"));
  EXPECT_EQ(game.analytics.events.back().names, std::vector<std::string>{"Fail"});
  EXPECT_EQ(game.haptics.pulses.back(), HapticPulse::Failure);
}

TEST(GameControllerTest, DayOneLossHidesTheMenuButton) {
  TestGame game;
  GameController* c = LoadBeach(game);
  LaunchDay(game);
  game.PressKey(Key::Q);
  ASSERT_TRUE(game.RunUntil([&] { return c->fail; }, 3.0));
  EXPECT_TRUE(ActiveAt(game, "Canvas/FailInterface"));
  // The store is empty, so this is day 1. The same button is shown after a loss on day 3 in the
  // test above.
  EXPECT_FALSE(ActiveAt(game, "Canvas/FailInterface/Menu"));
}

// Each result button, and what the next scene load is told.
TEST(GameControllerTest, ResultButtonsStoreRetryAndReload) {
  struct Case {
    bool win;
    std::string button;
    int retry, failRetry;
  };
  for (const Case& k :
       {Case{true, "Next", 1, 0}, Case{true, "Menu", 0, 0}, Case{false, "Retry", 1, 1}, Case{false, "Menu", 0, 0}}) {
    TestGame game;
    SeedCareer(game, 2);
    // The flag starts at 1, so the two "Menu" rows show that the button really writes the 0. It
    // also stages the day without a visit to the menu.
    game.save.SetInt(save_keys::kRetry, 1);
    GameController* c = LoadBeach(game);
    LaunchDay(game);
    game.PressKey(k.win ? Key::Space : Key::Q);
    ASSERT_TRUE(game.RunUntil([&] { return k.win ? c->canPass : c->fail; }, 10.0));
    game.RunFor(0.5);
    SceneObject* screen = k.win ? c->WinInterface.Get() : c->FailInterface.Get();
    // The win screen keeps its buttons under "DayPage", while the fail screen holds them directly.
    SceneObject* button = screen->FindByPath(k.win ? "DayPage/" + k.button : k.button);
    ASSERT_NE(button, nullptr) << k.button;
    game.TapUi(*button);
    EXPECT_EQ(game.save.GetInt(save_keys::kRetry), k.retry) << k.button;
    EXPECT_EQ(game.save.GetInt(save_keys::kFailRetry), k.failRetry) << k.button;
    // "TransEnd" runs out and reloads the beach: a new controller reads the stored day.
    ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine) != c; }, 3.0));
    GameController* next = GameController::Of(game.engine);
    // The stored day had already moved to 3 with the win, and a loss leaves it at 2. After the
    // reload c belongs to the old scene, so it may only be compared, not read.
    EXPECT_EQ(next->day, k.win ? 3 : 2);
    EXPECT_EQ(next->startPlaying, k.retry == 1);
  }
}

TEST(GameControllerTest, ClaimWaitsForTheBar) {
  TestGame game;
  SeedCareer(game, 2);
  game.save.SetInt(save_keys::kRetry, 1);
  GameController* c = LoadBeach(game);
  LaunchDay(game);
  game.PressKey(Key::Space);
  ASSERT_TRUE(game.RunUntil([&] { return c->CredibilityBarFilling(); }, 3.0));
  ASSERT_FALSE(c->canPass);
  const size_t pulses = game.haptics.pulses.size();
  // No button stores 7, so finding it unchanged after the tap shows that the handler wrote
  // nothing. A 0 or 1 could not be told apart from a real write.
  game.save.SetInt(save_keys::kRetry, 7);
  game.TapUi("Next");
  EXPECT_EQ(game.haptics.pulses.size(), pulses);
  EXPECT_EQ(game.save.GetInt(save_keys::kRetry), 7);
  EXPECT_FALSE(game.Find("Trans")->GetComponent<AnimationController>()->IsPlaying("TransEnd"));
}

TEST(GameControllerTest, UnknownLocationIsReportedAsGameAndLoadsTheBeach) {
  EXPECT_EQ(career::LocationName(5), "Game");
  EXPECT_EQ(career::LocationScene(5), "Game");
  TestGame game;
  SeedCareer(game, 3);
  // Index 5 belongs to no location, so both the name and the scene fall back to "Game". The day
  // still launches, reports "Game Location" and, on a retry, reloads the beach.
  game.save.SetInt(save_keys::kSceneSelect, 5);
  game.save.SetInt(save_keys::kRetry, 1);
  GameController* c = LoadBeach(game);
  LaunchDay(game);
  EXPECT_EQ(game.analytics.events.back().names[2], "Game Location");
  game.PressKey(Key::Q);
  ASSERT_TRUE(game.RunUntil([&] { return c->fail; }, 3.0));
  game.RunFor(0.5);
  game.TapUi("Retry");
  ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine) != c; }, 3.0));
  EXPECT_EQ(game.ActiveScene().name, "Game");
}

TEST(GameControllerTest, MoveToPlaceLandsExactlyAfterItsTime) {
  TestGame game;
  ASSERT_EQ(game.LoadInline(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "GameController"}]},
    {"name": "Cage", "position": [1, 2, 3]}]})"),
            "");
  GameController* c = GameController::Of(game.engine);
  SceneObject* cage = game.Find("Cage");
  SequenceHandle glide = c->StartSequence(c->MoveToPos(cage, Vec3(4.0f, 2.0f, -3.0f), 1.0f));
  int frames = 0;
  // The limit of 100 frames ends the loop if the sequence never does; the upper bound below then
  // fails the test.
  while (c->IsRunning(glide) && frames < 100) {
    game.RunFrames(1);
    ++frames;
  }
  // The comparison is exact, so the glide must finish on the target itself and not merely near it.
  // One second takes 60 frames, and up to three more are allowed for starting and finishing.
  EXPECT_EQ(cage->transform.localPosition, Vec3(4.0f, 2.0f, -3.0f));
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 63);
}

int ProgressionStarts(const TestGame& game) {
  // Each event adds 1 when both conditions hold and 0 otherwise, so starts of other event types
  // are not counted.
  int starts = 0;
  for (const auto& e : game.analytics.events)
    starts += e.type == AnalyticsRecorder::Type::Progression && e.status == ProgressionStatus::Start;
  return starts;
}

// The start button hides with the menu as the mission launches; its handler still guards a second press.
TEST(GameControllerTest, StartWhileTheMissionRunsDoesNothing) {
  TestGame game;
  SeedCareer(game, 3);
  game.save.SetInt(save_keys::kRetry, 1);
  GameController* c = LoadBeach(game);
  LaunchDay(game);
  ASSERT_EQ(ProgressionStarts(game), 1);
  game.RunFor(0.5);
  // The handler is called directly because the button is hidden with the menu and cannot be tapped
  // any more.
  c->StartGame();
  game.RunFor(0.5);
  EXPECT_EQ(ProgressionStarts(game), 1);
  EXPECT_TRUE(c->isPlaying);
  EXPECT_FALSE(c->gameFinish);
  WinDay(game, *c);
  // The day goes from 3 to 4 only, so the second start neither disturbed the running mission nor
  // caused a second advance.
  EXPECT_EQ(game.save.GetInt(save_keys::kDay), 4);
}

// The closing transition also changes location from the menu: on the day of a mission that retries in
// place (day 17 plays the poop mission), it loads the chosen location, and back again; no poop drops and
// no day is reported as failed on the way.
TEST(GameControllerTest, ChoosingALocationOnAPoopDayLoadsIt) {
  TestGame game;
  SeedCareer(game, 17);
  game.save.SetInt(save_keys::SceneUnlock(1), 1);
  GameController* c = LoadBeach(game, "");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->miniGame, "PoopGame");
  ASSERT_FALSE(c->startPlaying);
  // The second round starts in Egypt, where the first one ended, and goes back to the beach, whose
  // scene is named "Game".
  for (const auto& [entry, scene] : {std::pair{"Egypt", "Egypt"}, std::pair{"Beach", "Game"}}) {
    game.RunFrames(2);
    ASSERT_TRUE(game.TapUi("LocationButton"));
    game.RunFor(1.0);
    SceneObject* select = At(game, std::string("Canvas/LocationPanel/Window/Entries/") + entry + "/Select");
    ASSERT_TRUE(select && select->ActiveInHierarchy()) << entry;
    game.TapUi(*select);
    ASSERT_TRUE(game.RunUntil([&] { return GameController::Of(game.engine) != c; }, 3.0)) << entry;
    // The controller is replaced with each scene, so c has to be renewed here; the next round's
    // wait compares against it.
    c = GameController::Of(game.engine);
    EXPECT_EQ(game.ActiveScene().name, scene);
    EXPECT_EQ(game.save.GetInt(save_keys::kSceneSelect), career::LocationScene(1) == scene ? 1 : 0);
    EXPECT_EQ(c->day, 17);
    EXPECT_EQ(c->miniGame, "PoopGame");
    EXPECT_FALSE(c->startPlaying) << "the new location opens on its menu";
  }
  EXPECT_EQ(game.log.Count("Retry"), 0);
  // The events of both changes are checked together, so a failure reported on either trip is
  // caught.
  for (const auto& e : game.analytics.events) EXPECT_NE(e.status, ProgressionStatus::Fail);
}

// The fail screen says how the day's own mission was lost, under the banner that mission leaves up.
TEST(GameControllerTest, TheFailScreenSaysWhatFitsTheMission) {
  struct Case {
    const char* key;
    const char* says;
  };
  std::vector<std::string> lines;
  for (const Case& k :
       {Case{"EscapeGame", "caught"}, Case{"StealGame", "saw you"}, Case{"FixtureGame", "another go"}}) {
    TestGame game;
    SeedCareer(game, 2);
    game.save.SetInt(save_keys::kRetry, 1);
    GameController* c = LoadBeach(game, k.key, "FixtureLosingMission");
    LaunchDay(game);
    ASSERT_TRUE(game.RunUntil([&] { return c->fail; }, 5.0)) << k.key;
    const std::string line = TextOf(game, "Canvas/FailInterface/Subtitle");
    // Only a typical phrase is looked for, so the rest of the sentence can be reworded freely.
    EXPECT_NE(line.find(k.says), std::string::npos) << k.key << ": " << line;
    lines.push_back(line);
  }
  // A failed ASSERT in the loop leaves the test at once, so both entries exist when this line is
  // reached.
  EXPECT_NE(lines[0], lines[1]);
}

}  // namespace
}  // namespace sg
