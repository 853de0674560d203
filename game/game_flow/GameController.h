// The one controller of a location scene ("Game", "Egypt", "NightGame"), on the main camera object.
//
// At every scene load it reads the career from the save store (first-run defaults included), fills the
// menu's progress widgets, picks the day's mission (entry (day - 1) mod 16 of miniGames) and its scene
// variant, and either waits on the menu or stages the mission at once ("Retry" = 1, or a new player's first
// day). StartGame is the start button: the first press on the menu plays the transition whose animation
// stages the mission (StartDetect) and sets startPlaying; the next press launches it. Missions end with
// FinishGame(win), which acts once per scene: a win stores at once all it earns (the day, the coins, the
// credibility points and level, the week's reward and the interlude's bonus owed) with its events, then
// shows it on the win screen and fills the credibility bar to what was stored; a loss shows the fail screen;
// the screens' buttons store "Retry"/"FailRetry" and reload through "Trans".
// Nothing is kept across scene loads but the save store.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Image;
class Text;
class PostProcessVolume;

class GameController : public Component {
 public:
  static constexpr const char* kTypeName = "GameController";

  // The controller of the active scene: the GameController of the main camera's object (tag "MainCamera").
  static GameController* Of(Engine& engine);

  // Scene-set: the scene file's references, lists and developer switches.
  std::vector<std::string> miniGames;      // one key per day of the cycle (as long as the list)
  std::vector<Handle<SceneObject>> Games;  // one container per key; children = scene variants
  Handle<SceneObject> Player;              // the seagull
  Handle<SceneObject> Canvas;              // the menu canvas, with an AnimationController ("StartGame")
  Handle<SceneObject> LoadMiniGame;        // transition shown by the first press of start
  Handle<Text> LevelG;
  Handle<Text> LevelD;
  Handle<Image> BarreFill;
  std::vector<Handle<SceneObject>> Day;        // menu day boxes: child 0 today, child 1/child 0 label, child 2 done
  std::vector<Handle<Text>> CredibilityLevel;  // "lvl " + level, level, level + 1
  Handle<Image> CredibilityFill;
  Handle<Text> Week;
  Handle<Text> CoinsCounter;
  Handle<SceneObject> Food;
  Handle<SceneObject> StartGameButton;
  // The win and fail screens.
  Handle<SceneObject> WinInterface;  // AnimationController "Win2"; child 1/child 1/child 3 = week icons
  std::vector<Handle<Text>> WinLvl;
  Handle<Text> CoinsEarned;
  Handle<Text> CredibilityEarned;
  Handle<SceneObject> RewardText;
  Handle<Image> RewardFill;  // hat preview fill; its parent holds a second image at child 0
  std::vector<Handle<Text>> CredibilityLevelWin;
  Handle<Image> CredibilityFillWin;
  Handle<Text> CoinsCountWin;
  std::vector<Handle<SceneObject>> DayWin;
  Handle<Image> RewardWeek;  // its parent's AnimationController is enabled at a week's end
  Handle<SceneObject> TextRewardWeek;
  Handle<Text> WeekWinText;
  std::vector<std::string> HatsSprite;  // hat pictures by hat number (at least 24)
  Handle<SceneObject> WinPA;
  Handle<SceneObject> FailInterface;  // AnimationController "FailAnim"; child 3 = back-to-menu button
  Handle<PostProcessVolume> PPV;      // looked up at creation when not set; never changed here
  int gameSelect = 0;                 // developer switch: mission index
  bool cheatsActive = false;
  int credibility = 0;  // developer switch: stored credibility level
  int coins = 0;        // developer switch: stored coins

  // Run-time state: what the controller reads from the save and the play leaves; the missions, the menus
  // and the autoplayer read it.
  std::string miniGame;  // the day's mission key
  int kind = 0;          // chosen variant (child index of the container)
  int level = 0;
  int week = 0;
  int day = 0;
  int credibilityLevel = 0;
  int credibilityPoint = 0;
  int credibilityTotalPoint = 0;
  int coinsCount = 0;
  bool isPlaying = false;
  bool win = false;
  int credbilityEarned = 0;  // NOTE: spelled as the save key "credbilityEarned"
  int coinsEarned = 0;
  bool canPass = false;
  bool fail = false;
  bool startPlaying = false;
  bool gameFinish = false;

  // What the result screen's credibility bar is doing (read by tests): filling, and where its fill is.
  bool CredibilityBarFilling() const { return fillStart_; }
  float CredibilityBarPoints() const { return credibilityPointFill_; }

  void CheckCoins();
  void StartDetect();
  void DetectGame();
  void StartGame();
  void FinishGame(bool win);
  void Claim(bool menu);
  void WinPass(bool menu);
  void FailRetry(bool retry);
  void ForceReaload();
  void ReloadGame();
  // Esc away from the bare menu: a result screen leaves by its Menu button (the win's once the bar has
  // filled); a staged or running mission is dropped for this same day's menu, its progress untouched.
  // A scene already on its way out ignores it.
  void BackToMenu();
  // Glides GO's local position to the target over totalTime seconds of frame time, ending exactly on it
  // (the rule of game/common/Glide.h). MoveToPos runs it to its end.
  virtual Sequence MoveToPlace(Handle<SceneObject> GO, Vec3 targetPos, float totalTime);
  Sequence MoveToPos(Handle<SceneObject> GO, Vec3 FinalPos, float totalTime);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void LoadProgress();
  void ShowMenuProgress();
  void ChooseMission();
  void FillCredibility();
  void ShowCredibilityReached();
  void ShowHatPreview();
  // The day number before a week's first box: boxes x (week - 1).
  // NOTE: 64-bit, so the day boxes of a save holding extreme days and weeks cannot overflow.
  long long WeekBase(const std::vector<Handle<SceneObject>>& boxes) const;
  void LabelDayBoxes(const std::vector<Handle<SceneObject>>& boxes, long long base);
  void ShowWeekReward(int newDay);
  // The win sequence's steps, in its order. CelebrateWin and CommitWin run in the frame of the win and
  // store all it earns (level, day, week, coins, credibility, the week's reward and bonus) with its events;
  // the steps after them only show it.
  void CelebrateWin();
  void CommitWin();
  void StoreCredibility();
  void StoreWeekReward(int newDay);
  void ShowWinScreen();
  void MarkWinDayBoxes();
  void AdvanceDay();
  void PayDay();
  void ShowCredibilityBar();
  void AdvanceWeek();
  Sequence Win();
  Sequence Fail();

  bool leavingToMenu_ = false;
  int credibilityTarget_ = 0;          // the points the bar fills to: those before the win + the day's pay
  bool fillStart_ = false;             // the result screen's credibility bar is filling
  float credibilityPointFill_ = 0.0f;  // where its fill has got to
  bool levelReached_ = false;          // the day's points reached the next credibility level
};

}  // namespace sg
