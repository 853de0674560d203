/*
 * Runs one day of the career from scene load to the result screen. OnCreate loads the progress,
 * fills the menu and picks the mission, then either leaves the menu up or stages the day at once.
 * StartGame launches the mission, and FinishGame takes its outcome and starts Win or Fail. Win
 * commits the new progress to the store before it fills the win screen; OnPhysicsStep then runs
 * the credibility bar, whose end sets canPass. The result buttons write the retry keys and start
 * the transition.
 */
#include "game/game_flow/GameController.h"

#include <optional>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/physics/Physics.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Glide.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/FailLines.h"
#include "game/game_flow/MenuScreens.h"
#include "game/game_flow/MissionTable.h"
#include "game/game_flow/SaveRepair.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"

namespace sg {
namespace {

using widget::SetFill;
using widget::SetText;
using widget::Show;

// The three labels of a credibility bar: "lvl " + level, the level, and the next one.
void ShowLevelLabels(const std::vector<Handle<Text>>& labels, int level) {
  // The labels are told apart by position, so a shorter list is left untouched as a whole.
  if (labels.size() < 3) return;
  SetText(labels[0], "lvl " + std::to_string(level));
  SetText(labels[1], std::to_string(level));
  SetText(labels[2], std::to_string(career::Add(level, 1)));
}

using widget::ChildAt;
using widget::PlayState;

void ShowChild(SceneObject* object, int index, bool show) { widget::Show(ChildAt(object, index), show); }

}  // namespace

GameController* GameController::Of(Engine& engine) { return OnMainCamera<GameController>(engine); }

void GameController::OnCreate() {
  Engine& engine = GetEngine();
  SaveStore& save = engine.Save();
  engine.autoPhysics = true;
  if (cheatsActive) {
    // Written before LoadProgress, which then reads these values into the fields like any stored
    // ones.
    save.SetInt(save_keys::kLevel, 1);
    save.SetInt(save_keys::kCredibilityLevel, credibility);
    save.SetInt(save_keys::kCoinsCount, coins);
    for (int n = 0; n <= 3; ++n) save.SetInt(save_keys::Design(n), 1);
    save.SetInt(save_keys::SceneUnlock(0), 1);
  }
  // A volume set in the scene wins; the search by name is the fallback.
  if (!PPV.Get())
    if (SceneObject* holder = engine.Find("PostProcessing")) PPV = holder->GetComponent<PostProcessVolume>();
  // NOTE: after the developer switch, which stores the coins it was given: a bonus paid before it would be
  // written over.
  if (const int bonus = career::PayOwedWeekBonus(save); bonus > 0)
    Log::Info("the week's bonus of " + std::to_string(bonus) + " coins, owed since its last day, is paid");
  // Has to come first: the menu and the choice of mission both work from the day and week it puts
  // in the fields.
  LoadProgress();
  ShowMenuProgress();
  ChooseMission();
  // The menu stays up when Tuto is set and no retry was asked for. A player who has not won yet
  // (CelebrateWin sets Tuto) or who chose to retry goes straight into the staged day below.
  if (save.GetInt(save_keys::kTuto) != 0 && save.GetInt(save_keys::kRetry) != 1) {
    save.SetInt(save_keys::kTutoUIMenu, 1);
    return;
  }
  // With this set, the next StartGame launches the mission instead of showing the LoadMiniGame
  // panel.
  startPlaying = true;
  StartDetect();
  // The parent is moved, not the camera, so the camera keeps its own offset within it.
  if (SceneObject* camera = &Object(); camera->Parent())
    camera->Parent()->transform.SetPosition({32.0f, 15.0f, -5.93f});
  Show(Food, false);
}

void GameController::LoadProgress() {
  SaveStore& save = GetEngine().Save();
  // The order follows what the repairs need: the day is checked against the level, the week
  // against the day, and the points total against the credibility level. The 100 and 50 at the end
  // match the daily pay StoreNewCareer writes.
  level = career::LoadCareerLevel(save);
  day = save_repair::Day(save, level);
  week = save_repair::Week(save, day);
  credibilityLevel = save_repair::CredibilityLevel(save);
  credibilityPoint = save_repair::NotBelow(save, save_keys::kCredibilityPoint, 0, 0);
  credibilityTotalPoint = save_repair::CredibilityTotal(save, credibilityLevel);
  coinsCount = save_repair::NotBelow(save, save_keys::kCoinsCount, 0, 0);
  coinsEarned = save_repair::NotBelow(save, save_keys::kCoinsEarned, 0, 100);
  credbilityEarned = save_repair::NotBelow(save, save_keys::kCredibilityEarned, 0, 50);
}

void GameController::LabelDayBoxes(const std::vector<Handle<SceneObject>>& boxes, long long base) {
  // Counting from 1 lets i serve both as the day of the week and as the offset from base: with
  // base 4 the boxes read "Day 5", "Day 6", "Day 7" and "BONUS". The text sits on child 0 of the
  // box's child 1.
  for (size_t i = 1; i <= boxes.size(); ++i) {
    SceneObject* label = ChildAt(ChildAt(boxes[i - 1].Get(), 1), 0);
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (text)
      text->text = i == career::kBonusDayOfWeek ? "BONUS" : "Day " + std::to_string(base + static_cast<long long>(i));
  }
}

void GameController::ShowMenuProgress() {
  CheckCoins();
  SetFill(CredibilityFill, credibilityTotalPoint > 0
                               ? static_cast<float>(credibilityPoint) / static_cast<float>(credibilityTotalPoint)
                               : 0.0f);
  ShowLevelLabels(CredibilityLevel, credibilityLevel);
  const int boxes = static_cast<int>(Day.size());
  // The base is the number of days before this week. On day 7 of week 2, with four boxes, it is 4
  // and today is 7 - 4 - 1 = 2: boxes 0 and 1 show child 2 as past days, and box 2 shows child 0
  // as the current one.
  const long long base = WeekBase(Day);
  LabelDayBoxes(Day, base);
  for (int i = 1; i <= boxes; ++i)
    if (i - 1 < day - base - 1) ShowChild(Day[i - 1].Get(), 2, true);
  const long long today = day - base - 1;
  // The index falls outside when day and week disagree; then no box is marked as today and the
  // mismatch is logged.
  if (today >= 0 && today < boxes)
    ShowChild(Day[today].Get(), 0, true);
  else if (boxes > 0)
    Log::Warning("day " + std::to_string(day) + " lies outside week " + std::to_string(week) + "'s boxes");
  SetText(Week, "Week " + std::to_string(week));
}

void GameController::ChooseMission() {
  const int n = static_cast<int>(Games.size());
  // With the developer switch on, gameSelect picks the mission and the day has no say.
  const int g = cheatsActive ? gameSelect : career::MissionIndexOfDay(day, n);
  // Games and miniGames run in parallel, container and key at the same index, so the index must
  // fit both lists.
  if (g < 0 || g >= n || g >= static_cast<int>(miniGames.size())) {
    Log::Error("no mission entry " + std::to_string(g) + " for day " + std::to_string(day) + " (" + std::to_string(n) +
               " containers, " + std::to_string(miniGames.size()) + " keys)");
    return;
  }
  // Set before the container is checked, so staging and launch still know the mission when its
  // container is missing.
  miniGame = miniGames[g];
  SceneObject* container = Games[g].Get();
  if (!container) return;
  container->SetActive(true);
  const int variants = container->ChildCount();
  SaveStore& save = GetEngine().Save();
  // The counter belongs to one mission at one location, so the same mission starts its own round
  // of variants elsewhere.
  const int stored =
      save_repair::VariantCounter(save, save_keys::VariantCounter(save.GetInt(save_keys::kSceneSelect), miniGame));
  // Early variants come in turn and later ones by chance: with 3 children, a stored 0 or 1 gives
  // kind 0 or 1, and from 2 on the kind is drawn. The max keeps the range from turning negative
  // for a container without children. A win stores kind + 1, so a failed day repeats its variant
  // while they still come in turn.
  kind = stored < variants - 1 ? stored : GetEngine().random.Range(0, std::max(variants - 1, 0));
  ShowChild(container, kind, true);
}

void GameController::OnStart() {
  if (GetEngine().Save().GetInt(save_keys::kTuto) != 0) Show(Food, false);
  SetText(LevelG, std::to_string(level));
  SetText(LevelD, std::to_string(career::Add(level, 1)));
}

void GameController::CheckCoins() {
  // Read from the store and not trusted from the field, so coins changed there by other code show
  // after the next call.
  coinsCount = GetEngine().Save().GetInt(save_keys::kCoinsCount);
  SetText(CoinsCounter, std::to_string(coinsCount));
}

// ---- staging and launch

void GameController::StartDetect() {
  // Rig, menu and button are each skipped when absent; the mission is staged regardless.
  if (SmoothFollow* rig = SmoothFollow::MainRig(GetEngine())) rig->defaultDistance = {-1.54f, 1.44f, -3.15f};
  if (MenuScreens* menu = GetComponent<MenuScreens>()) menu->HideMenuBar();
  if (SceneObject* button = StartGameButton.Get()) button->transform.localPosition = {0.0f, -671.0f, 0.0f};
  DetectGame();
}

void GameController::DetectGame() {
  // Relies on the key that ChooseMission left in miniGame. Staging only prepares the mission; its
  // start method waits for StartGame.
  const MissionEntry* entry = FindMission(miniGame);
  if (!entry) return;
  Component* mission = MissionComponent(*this, *entry);
  if (!mission) {
    Log::Warning("staging " + miniGame + ": no " + std::string(entry->component) + " component in this scene");
    return;
  }
  StageMission(GetEngine(), *this, *entry, *mission);
}

void GameController::StartGame() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  // The same call serves two moments. From the menu it closes the open panels and shows
  // LoadMiniGame, and nothing starts yet; once the day is staged it goes on to launch the mission.
  if (!startPlaying) {
    if (MenuScreens* menu = GetComponent<MenuScreens>()) {
      menu->CloseDaily();
      menu->CloseLocation();
    }
    Show(LoadMiniGame, true);
    Show(Food, false);
    return;
  }
  // A second press during play stops here, so the start event and the mission's start method are
  // not repeated.
  if (isPlaying) return;
  isPlaying = true;
  const std::string loc = career::LocationName(engine.Save().GetInt(save_keys::kSceneSelect));
  engine.GetAnalytics().Progression(ProgressionStatus::Start,
                                    {"Day " + std::to_string(day), "Week " + std::to_string(week), loc + " Location"});
  Show(Food, false);
  PlayState(Canvas.Get(), "StartGame");
  const MissionEntry* entry = FindMission(miniGame);
  if (!entry) return;
  // The table gives the method by name, so a mission is launched without this class knowing its
  // type.
  if (Component* mission = MissionComponent(*this, *entry)) CallMethod(*mission, entry->startMethod);
}

// The shared glide; a subclass may glide otherwise.
Sequence GameController::MoveToPlace(Handle<SceneObject> GO, Vec3 targetPos, float totalTime) {
  return GlideLocalPosition(GO, targetPos, totalTime);
}

Sequence GameController::MoveToPos(Handle<SceneObject> GO, Vec3 FinalPos, float totalTime) {
  // Goes through MoveToPlace so that a subclass's own glide is used here too.
  co_await MoveToPlace(GO, FinalPos, totalTime);
}

// ---- the end of the day

void GameController::FinishGame(bool won) {
  // The first outcome counts. A later call, even with the opposite result, is dropped, so a day
  // cannot be paid twice or be both won and lost.
  if (gameFinish) return;
  gameFinish = true;
  Engine& engine = GetEngine();
  SaveStore& save = engine.Save();
  // Built before Win starts, because the week's reward can change SceneSelect to a new location
  // while the events must name the one played.
  const std::vector<std::string> names{"Day " + std::to_string(day), "Week " + std::to_string(week),
                                       career::LocationName(save.GetInt(save_keys::kSceneSelect)) + " Location"};
  if (won) {
    if (save.GetInt(save_keys::kTutoUIMenu) <= 0) save.SetInt(save_keys::kTutoUIMenu, 1);
    engine.GetAnalytics().Progression(ProgressionStatus::Complete, names);
    SetGravity(engine, {0.0f, -10.0f, 0.0f});
    engine.GetHaptics().Pulse(HapticPulse::Success);
    engine.GetSound().Play("Win");
    StartSequence(Win());
  } else {
    engine.GetAnalytics().Progression(ProgressionStatus::Fail, names);
    engine.GetHaptics().Pulse(HapticPulse::Failure);
    engine.GetSound().Play("Fail");
    StartSequence(Fail());
  }
}

long long GameController::WeekBase(const std::vector<Handle<SceneObject>>& boxes) const {
  // With four boxes, week 3 gives 4 * 2 = 8 days before it. The number of boxes acts as the length
  // of the week here, so it has to equal kDaysPerWeek for the labels to agree with StartsWeek.
  // Both factors are widened first, so an extreme stored week cannot overflow the product.
  return static_cast<long long>(boxes.size()) * (static_cast<long long>(week) - 1);
}

Sequence GameController::Win() {
  // The commit comes before the first wait, so the progress is written even if the scene ends
  // during the show. The later order matters too: the screen and the boxes need the day just won,
  // AdvanceDay moves it on, and AdvanceWeek tests the moved day.
  CelebrateWin();
  CommitWin();
  co_await WaitSeconds{0.5f};
  co_await WaitSeconds{1.0f};
  ShowWinScreen();
  MarkWinDayBoxes();
  AdvanceDay();
  PayDay();
  ShowCredibilityBar();
  AdvanceWeek();
  // The bar starts from the old points; fillStart_ then hands the filling to OnPhysicsStep.
  credibilityPointFill_ = static_cast<float>(credibilityPoint);
  co_await WaitSeconds{0.5f};
  fillStart_ = true;
}

void GameController::CelebrateWin() {
  Engine& engine = GetEngine();
  SaveStore& save = engine.Save();
  engine.GetAnalytics().Design("DayCompleted", static_cast<float>(day));
  // Stored before CommitWin, while SceneSelect still names the location that was played.
  save.SetInt(save_keys::VariantCounter(save.GetInt(save_keys::kSceneSelect), miniGame), kind + 1);
  engine.GetAnalytics().Progression(ProgressionStatus::Complete, {"Win"});
  if (save.GetInt(save_keys::kTuto) == 0) save.SetInt(save_keys::kTuto, 1);
  // From now on OnFrame fills the level bar.
  win = true;
  Show(WinPA, true);
  engine.GetHaptics().Pulse(HapticPulse::Warning);
}

// NOTE: the fields keep the values from before the win (the screen shows the day won, the old week and
// the bar filling from the old points); the store holds the values after it.
void GameController::CommitWin() {
  SaveStore& save = GetEngine().Save();
  save.SetInt(save_keys::kUpgradeAlert, 1);
  level = career::Add(save.GetInt(save_keys::kLevel), 1);
  save.SetInt(save_keys::kLevel, level);
  week = save.GetInt(save_keys::kWeek);
  day = save.GetInt(save_keys::kDay);
  // Winning day 4 gives newDay 5, which starts a week: the store gets day 5, week 2 and a debt of
  // 100 coins, while the fields stay at day 4 and week 1.
  const int newDay = career::Add(day, 1);
  save.SetInt(save_keys::kDay, newDay);
  // Runs before the pay is read, so the 20 coins a baby adds already count for this win: 100
  // becomes 120 and 120 is paid out below.
  if (career::StartsWeek(newDay)) StoreWeekReward(newDay);
  coinsEarned = save.GetInt(save_keys::kCoinsEarned);
  credbilityEarned = save.GetInt(save_keys::kCredibilityEarned);
  coinsCount = career::Add(save.GetInt(save_keys::kCoinsCount), coinsEarned);
  save.SetInt(save_keys::kCoinsCount, coinsCount);
  if (career::StartsWeek(newDay)) {
    save.SetInt(save_keys::kWeek, career::Add(week, 1));
    GetEngine().GetAnalytics().Design("WeekCompleted", static_cast<float>(career::Add(week, 1)));
  }
  // Comes after credbilityEarned has been read from the store, because the target is built from
  // it.
  StoreCredibility();
}

// The day's points, and the level they may reach (one at most; surplus points are dropped).
void GameController::StoreCredibility() {
  Engine& engine = GetEngine();
  SaveStore& save = engine.Save();
  credibilityLevel = save.GetInt(save_keys::kCredibilityLevel);
  credibilityPoint = save.GetInt(save_keys::kCredibilityPoint);
  credibilityTotalPoint = save.GetInt(save_keys::kCredibilityTotalPoint);
  // A new career stands at 0 of 50 and earns 50, so the target of 50 reaches the level at once and
  // the store gets level 2 with 0 of 100. The next win brings 50 of 100, which falls short and is
  // stored as points.
  credibilityTarget_ = career::Add(credibilityPoint, credbilityEarned);
  levelReached_ = credibilityTarget_ >= credibilityTotalPoint;
  if (!levelReached_) {
    save.SetInt(save_keys::kCredibilityPoint, credibilityTarget_);
    return;
  }
  const int nextLevel = career::Add(credibilityLevel, 1);
  // The hat opened has the number of the level just completed, the same index ShowHatPreview uses
  // for its picture: finishing level 1 opens hat 1.
  save.SetInt(save_keys::Design(credibilityLevel), 1);
  save.SetInt(save_keys::kAccessoryAlert, 1);
  save.SetInt(save_keys::kCredibilityPoint, 0);
  save.SetInt(save_keys::kCredibilityLevel, nextLevel);
  save.SetInt(save_keys::kCredibilityTotalPoint, career::Add(credibilityTotalPoint, 50));
  engine.GetAnalytics().Design("CredibilityLevel", static_cast<float>(nextLevel));
}

// The week's reward as stored: a new location on days 17 and 33, a baby seagull (and 20 coins more a day)
// on the others, and the interlude's bonus owed in every case.
void GameController::StoreWeekReward(int newDay) {
  SaveStore& save = GetEngine().Save();
  if (const std::optional<int> location = career::LocationUnlockedOn(newDay)) {
    save.SetInt(save_keys::SceneUnlock(*location), 1);
    // The next load goes to the new location. Retry at 0 makes it open on the menu, and WinPass
    // writes that 0 again on these days because it sets Retry itself.
    save.SetInt(save_keys::kSceneSelect, *location);
    save.SetInt(save_keys::kRetry, 0);
    GetEngine().GetAnalytics().Design(career::LocationUnlockEvent(*location));
  } else {
    const int baby = save.GetInt(save_keys::kBaby);
    // The event carries the count from before this baby, so the first one is sent as 0.
    GetEngine().GetAnalytics().Design("BabySeagullUnlock : " + std::to_string(baby));
    save.SetInt(save_keys::kBaby, career::Add(baby, 1));
    save.SetInt(save_keys::kCoinsEarned, career::Add(save.GetInt(save_keys::kCoinsEarned), 20));
    save.SetInt(save_keys::kBabyCredibility, career::Add(save.GetInt(save_keys::kBabyCredibility), 20));
  }
  // One less than newDay is the day just won: 5 leads back to day 4, the last of week 1.
  career::OweWeekBonus(save, career::Add(newDay, -1));
}

void GameController::ShowWinScreen() {
  Show(WinInterface, true);
  for (const Handle<Text>& label : WinLvl) SetText(label, "DAY " + std::to_string(day));
}

void GameController::MarkWinDayBoxes() {
  const int boxes = static_cast<int>(DayWin.size());
  const long long base = WeekBase(DayWin);
  // NOTE: the win screen's boxes are labelled and marked on every day, not only on day 1: its boxes are
  // one set for every week, so labels written once would show week 1's days in later weeks.
  LabelDayBoxes(DayWin, base);
  // Unlike the menu, the current day counts as done here. After winning day 3 of week 1, boxes 0
  // to 2 show child 2, and box 2 shows child 0 as well.
  for (int i = 1; i <= boxes; ++i)
    if (i - 1 <= day - base - 1) ShowChild(DayWin[i - 1].Get(), 2, true);
  if (const long long today = day - base - 1; today >= 0 && today < boxes)
    ShowChild(DayWin[static_cast<size_t>(today)].Get(), 0, true);
}

// The next day, and the week's progress: a quarter more of the week bar, or the week's reward.
void GameController::AdvanceDay() {
  const int boxes = static_cast<int>(DayWin.size());
  // Still the base of the week just played, since the week field does not move until AdvanceWeek.
  const long long base = WeekBase(DayWin);
  day = career::Add(day, 1);
  if (career::StartsWeek(day)) {
    ShowWeekReward(day);
  } else {
    // The fill shrinks as the week goes on: winning day 1 gives 1 - 1/4 = 0.75, winning day 3
    // gives 0.25, and the week's end sets 0 in ShowWeekReward.
    SetFill(RewardWeek, 1.0f - static_cast<float>(day - base - 1) / static_cast<float>(std::max(boxes, 1)));
  }
}

void GameController::PayDay() {
  // Only displays the pay: CommitWin has already stored the coins, and coinsCount includes them.
  SetText(CoinsEarned, "+" + std::to_string(coinsEarned));
  SetText(CredibilityEarned, "+" + std::to_string(credbilityEarned));
  SetText(CoinsCountWin, std::to_string(coinsCount));
  GetEngine().GetSound().Play("Coins");
}

// The credibility bar as it stands before the day's points fill in, and the hat the next level unlocks.
void GameController::ShowCredibilityBar() {
  ShowLevelLabels(CredibilityLevelWin, credibilityLevel);
  const float share = credibilityTotalPoint > 0
                          ? static_cast<float>(credibilityPoint) / static_cast<float>(credibilityTotalPoint)
                          : 0.0f;
  SetFill(CredibilityFillWin, share);
  SetFill(RewardFill, credibilityPoint == 0 ? 1.0f : share);
  ShowHatPreview();
}

void GameController::AdvanceWeek() {
  // The label is written first, so it names the week just won; the field then catches up with the
  // stored week.
  SetText(WeekWinText, "Week " + std::to_string(week));
  if (career::StartsWeek(day)) week = career::Add(week, 1);
}

void GameController::ShowHatPreview() {
  Image* fill = RewardFill.Get();
  if (!fill) return;
  SceneObject* parent = fill->Object().Parent();
  // Past level 23 there is no hat left to preview, so the whole panel is hidden.
  if (credibilityLevel > 23) {
    if (parent) parent->SetActive(false);
    return;
  }
  if (credibilityLevel < 0 || credibilityLevel >= static_cast<int>(HatsSprite.size())) {
    Log::Warning("no hat picture for credibility level " + std::to_string(credibilityLevel));
    return;
  }
  const std::string& picture = HatsSprite[credibilityLevel];
  fill->sprite = picture;
  // The image behind the fill gets the same picture, so the two match while the fill changes.
  if (SceneObject* back = ChildAt(parent, 0))
    if (Image* image = back->GetComponent<Image>()) image->sprite = picture;
}

void GameController::ShowWeekReward(int newDay) {
  // Without an unlock the index is 0, so week ends that bring a baby show child 0, and the two
  // locations show children 1 and 2.
  const int icon = career::LocationUnlockedOn(newDay).value_or(0);
  // A missing level in this chain yields null from ChildAt, and the icon is then simply not shown.
  ShowChild(ChildAt(ChildAt(ChildAt(WinInterface.Get(), 1), 1), 3), icon, true);
  ShowChild(ChildAt(WinInterface.Get(), 0), 1, false);
  Log::Info("new week");
  SetFill(RewardWeek, 0.0f);
  if (Image* reward = RewardWeek.Get())
    if (SceneObject* parent = reward->Object().Parent())
      if (AnimationController* anim = parent->GetComponent<AnimationController>()) anim->SetEnabled(true);
  Show(TextRewardWeek, true);
}

void GameController::OnPhysicsStep() {
  // The bar moves by physics steps, not by frames. The second branch also empties it after a level
  // up, once ShowCredibilityReached has set the points to 0 and cleared fillStart_.
  if (fillStart_) {
    FillCredibility();
  } else if (credibilityPoint <= 0) {
    SetFill(CredibilityFillWin, 0.0f);
  }
}

// NOTE: the bar only shows the points: the win stored them, and the level they reach, already.
void GameController::FillCredibility() {
  if (credibilityPointFill_ < static_cast<float>(credibilityTarget_)) {
    // NOTE: at least one point a step, so a pay below 50 (a damaged save) cannot hold the bar forever.
    credibilityPointFill_ += static_cast<float>(std::max(credbilityEarned / 50, 1));
  } else {
    ShowCredibilityReached();
  }
  // Kept at 1 or more so the divisions below cannot divide by zero.
  const float total = static_cast<float>(std::max(credibilityTotalPoint, 1));
  SetFill(CredibilityFillWin, credibilityPointFill_ / total);
  SetFill(RewardFill, 1.0f - credibilityPointFill_ / total);
}

void GameController::ShowCredibilityReached() {
  Engine& engine = GetEngine();
  credibilityPoint = credibilityTarget_;
  if (levelReached_) {
    credibilityPoint = 0;
    Show(RewardText, true);
    // Moves the field alone; StoreCredibility has already stored the new level, so writing it here
    // would count it twice.
    credibilityLevel = career::Add(credibilityLevel, 1);
    engine.GetHaptics().Pulse(HapticPulse::Success);
    engine.GetSound().Play("LevelUp");
  }
  ShowLevelLabels(CredibilityLevelWin, credibilityLevel);
  // Opens Claim and the win screen's way back to the menu, which ignore presses while the bar is
  // filling.
  canPass = true;
  fillStart_ = false;
}

Sequence GameController::Fail() {
  Engine& engine = GetEngine();
  Log::Info("Fail");
  engine.GetAnalytics().Progression(ProgressionStatus::Fail, {"Fail"});
  // Hidden before the screen itself appears, so the child is not seen to vanish.
  if (engine.Save().GetInt(save_keys::kTutoUIMenu) <= 0 || day == 1) ShowChild(FailInterface.Get(), 3, false);
  co_await WaitSeconds{1.5f};
  // Set after the wait, together with the screen, because BackToMenu asks for both before it
  // treats the day as failed.
  fail = true;
  if (SceneObject* subtitle = FailInterface ? FailInterface->FindChild("Subtitle") : nullptr)
    if (auto* text = subtitle->GetComponent<Text>()) text->text = std::string(career::FailLine(miniGame));
  Show(FailInterface, true);
  PlayState(FailInterface.Get(), "FailAnim");
}

void GameController::OnFrame() {
  if (!win) return;
  // A fixed amount per frame, so an empty bar takes about 50 frames whatever their length.
  if (Image* bar = BarreFill.Get(); bar && bar->fillAmount < 1.0f) bar->fillAmount += 0.02f;
}

// ---- the result screens' buttons

void GameController::Claim(bool menu) {
  if (!canPass) return;
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  // The day has already moved on: after winning day 4 it is 5, so the week's page plays and no
  // reload starts yet. On other days the scene is left at once.
  if (career::StartsWeek(day))
    PlayState(WinInterface.Get(), "Win2");
  else
    ReloadGame();
  // ReloadGame merely starts the transition, so a key written after it in the same call is still
  // there for the next load.
  GetEngine().Save().SetInt(save_keys::kRetry, menu ? 0 : 1);
}

void GameController::WinPass(bool menu) {
  SaveStore& save = GetEngine().Save();
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  save.SetInt(save_keys::kFailRetry, 0);
  ReloadGame();
  save.SetInt(save_keys::kRetry, menu ? 0 : 1);
  // Overrides the choice just stored: on days 17 and 33 the next scene opens on its menu even if
  // the player asked to play on.
  if (career::LocationUnlockedOn(day)) save.SetInt(save_keys::kRetry, 0);
}

void GameController::FailRetry(bool retry) {
  SaveStore& save = GetEngine().Save();
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  save.SetInt(save_keys::kRetry, retry ? 1 : 0);
  save.SetInt(save_keys::kFailRetry, retry ? 1 : 0);
  ReloadGame();
}

void GameController::ForceReaload() {
  SaveStore& save = GetEngine().Save();
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  // Writes the same keys as FailRetry(true), but tests no flag and so can be used in the middle of
  // a day.
  save.SetInt(save_keys::kRetry, 1);
  save.SetInt(save_keys::kFailRetry, 1);
  ReloadGame();
}

void GameController::BackToMenu() {
  // A repeated press must not start the transition again. The flag is set after the canPass test
  // below, so a press made too early does not block a later one.
  if (leavingToMenu_) return;
  const SceneObject* winScreen = WinInterface.Get();
  if (winScreen && winScreen->ActiveInHierarchy()) {
    if (!canPass) return;
    leavingToMenu_ = true;
    WinPass(true);
    return;
  }
  const SceneObject* failScreen = FailInterface.Get();
  // The fail screen has no bar to wait for, so it can be left as soon as it shows.
  if (fail && failScreen && failScreen->ActiveInHierarchy()) {
    leavingToMenu_ = true;
    FailRetry(false);
    return;
  }
  // NOTE: a result on its way (the half second before a screen shows) keeps its screen.
  if (gameFinish) return;
  // Leaving during play records no result, so day and progress stay as they were and the same day
  // comes up again.
  leavingToMenu_ = true;
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  GetEngine().Save().SetInt(save_keys::kRetry, 0);
  GetEngine().Save().SetInt(save_keys::kFailRetry, 0);
  ReloadGame();
}

// Plays the closing state and returns; the scene is not loaded here. Without an object named
// "Trans" nothing happens, and nothing is logged.
void GameController::ReloadGame() { PlayState(GetEngine().Find("Trans"), "TransEnd"); }

// The quoted names are how scene data and calls by name reach these members, so they stay as
// spelt, "ForceReaload" included, even when a C++ member is renamed.
SG_REGISTER_COMPONENT(GameController, t) {
  t.Field("miniGames", &GameController::miniGames);
  t.Field("Games", &GameController::Games);
  t.Field("Player", &GameController::Player);
  t.Field("Canvas", &GameController::Canvas);
  t.Field("LoadMiniGame", &GameController::LoadMiniGame);
  t.Field("LevelG", &GameController::LevelG);
  t.Field("LevelD", &GameController::LevelD);
  t.Field("BarreFill", &GameController::BarreFill);
  t.Field("Day", &GameController::Day);
  t.Field("CredibilityLevel", &GameController::CredibilityLevel);
  t.Field("CredibilityFill", &GameController::CredibilityFill);
  t.Field("Week", &GameController::Week);
  t.Field("CoinsCounter", &GameController::CoinsCounter);
  t.Field("Food", &GameController::Food);
  t.Field("StartGameButton", &GameController::StartGameButton);
  t.Field("WinInterface", &GameController::WinInterface);
  t.Field("WinLvl", &GameController::WinLvl);
  t.Field("CoinsEarned", &GameController::CoinsEarned);
  t.Field("CredibilityEarned", &GameController::CredibilityEarned);
  t.Field("RewardText", &GameController::RewardText);
  t.Field("RewardFill", &GameController::RewardFill);
  t.Field("CredibilityLevelWin", &GameController::CredibilityLevelWin);
  t.Field("CredibilityFillWin", &GameController::CredibilityFillWin);
  t.Field("CoinsCountWin", &GameController::CoinsCountWin);
  t.Field("DayWin", &GameController::DayWin);
  t.Field("RewardWeek", &GameController::RewardWeek);
  t.Field("TextRewardWeek", &GameController::TextRewardWeek);
  t.Field("WeekWinText", &GameController::WeekWinText);
  t.Field("HatsSprite", &GameController::HatsSprite);
  t.Field("WinPA", &GameController::WinPA);
  t.Field("FailInterface", &GameController::FailInterface);
  t.Field("PPV", &GameController::PPV);
  t.Field("gameSelect", &GameController::gameSelect);
  t.Field("cheatsActive", &GameController::cheatsActive);
  t.Field("credibility", &GameController::credibility);
  t.Field("coins", &GameController::coins);
  t.Method("CheckCoins", &GameController::CheckCoins);
  t.Method("StartDetect", &GameController::StartDetect);
  t.Method("StartGame", &GameController::StartGame);
  t.Method("FinishGame", &GameController::FinishGame);
  t.Method("Claim", &GameController::Claim);
  t.Method("WinPass", &GameController::WinPass);
  t.Method("FailRetry", &GameController::FailRetry);
  t.Method("ForceReaload", &GameController::ForceReaload);
  t.Method("ReloadGame", &GameController::ReloadGame);
  t.Method("BackToMenu", &GameController::BackToMenu);
}

}  // namespace sg
