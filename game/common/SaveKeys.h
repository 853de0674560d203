// Every key the game stores progress under, by name. Code reads and writes the save store only through
// these (a SaveKey is never made from a bare string elsewhere in the game), so a misspelt name does not
// compile:
//
//   const int coins = GetEngine().Save().GetInt(save_keys::kCoinsCount);
//   save.SetInt(save_keys::SceneUnlock(1), 1);
//
// The quoted spellings are what old saves hold and never change, odd ones included: "credbilityEarned"
// (sic) is the day's pay in credibility points, and the tutorial of the fly mission is "TutoFlight". A key
// that depends on a number is a function here, built from its stem the same way every time.
// The engine keeps one key of its own (kAnalyticsLengthKey, engine/services/Analytics.h).
#pragma once

#include <string_view>

#include "engine/services/SaveKey.h"
#include "game/common/SaveKeys.h"

namespace sg::save_keys {

// The career: level and day (a career's day is its level; both from 1), week (days 1-4 week 1, ...),
// credibility level and the points within it, the points the level needs.
inline const SaveKey kLevel{"level"};
inline const SaveKey kDay{"day"};
inline const SaveKey kWeek{"week"};
inline const SaveKey kCredibilityLevel{"credibilityLevel"};
inline const SaveKey kCredibilityPoint{"credibilityPoint"};
inline const SaveKey kCredibilityTotalPoint{"credibilityTotalPoint"};

// Money and the day's pay: coins owned, coins and credibility points a won day pays, the week bonus owed
// and not yet paid (coins), the babies raised and the credibility they add to the pay.
inline const SaveKey kCoinsCount{"coinsCount"};
inline const SaveKey kCoinsEarned{"coinsEarned"};
inline const SaveKey kCredibilityEarned{"credbilityEarned"};
inline const SaveKey kWeekBonusOwed{"weekBonusOwed"};
inline const SaveKey kBaby{"baby"};
inline const SaveKey kBabyCredibility{"babyCredibility"};

// Which scene the next load stages: the location chosen (0 beach, 1 Egypt, 2 night), "Retry" = 1 to stage
// the day at once instead of the menu, "FailRetry" = 1 for a retry asked on the fail screen.
inline const SaveKey kSceneSelect{"SceneSelect"};
inline const SaveKey kRetry{"Retry"};
inline const SaveKey kFailRetry{"FailRetry"};

// The looks worn: hat and seagull skin numbers.
inline const SaveKey kDesignSelect{"designSelect"};
inline const SaveKey kSeagullSelect{"seagullSelect"};

// The daily calendar: the day it stands on, the date service's day seen last, whether that day has been
// recorded once ("startDaily", "firstTime" = 1).
inline const SaveKey kDailyReward{"DailyReward"};
inline const SaveKey kCurrentDay{"currentDay"};
inline const SaveKey kStartDaily{"startDaily"};
inline const SaveKey kFirstTime{"firstTime"};

// The menu's badges (1 = something new behind the button) and its vibration switch (1 = off).
inline const SaveKey kDailyAlert{"DailyAlert"};
inline const SaveKey kAccessoryAlert{"AccessoryAlert"};
inline const SaveKey kUpgradeAlert{"UpgradeAlert"};
inline const SaveKey kLocationAlert{"LocationAlert"};
inline const SaveKey kVibrationOff{"Vib"};

// The career's tutorials: a day has been played ("Tuto"), the menu's tutorial is due ("TutoUIMenu") and
// has been shown ("TutoMenu").
inline const SaveKey kTuto{"Tuto"};
inline const SaveKey kTutoUIMenu{"TutoUIMenu"};
inline const SaveKey kTutoMenu{"TutoMenu"};

// Each mission's tutorial stage (0 = never shown; missions/common/TutorialStage.h).
inline const SaveKey kTutoPoop{"TutoPoop"};
inline const SaveKey kTutoSteal{"TutoSteal"};
inline const SaveKey kTutoThrowPoop{"TutoThrowPoop"};
inline const SaveKey kTutoCanon{"TutoCanon"};
inline const SaveKey kTutoSavePeople{"TutoSavePeople"};
inline const SaveKey kTutoChaseCrow{"TutoChaseCrow"};
inline const SaveKey kTutoEscape{"TutoEscape"};
inline const SaveKey kTutoLove{"TutoLove"};
inline const SaveKey kTutoGiveFood{"TutoGiveFood"};
inline const SaveKey kTutoMoveObjects{"TutoMoveObjects"};
inline const SaveKey kTutoSortItems{"TutoSortItems"};
inline const SaveKey kTutoBoat{"TutoBoat"};
inline const SaveKey kTutoDrink{"TutoDrink"};
inline const SaveKey kTutoFlight{"TutoFlight"};
inline const SaveKey kTutoBanana{"TutoBanana"};
inline const SaveKey kTutoFight{"TutoFight"};

// Numbered keys, 1 = owned / open / claimed: hat n ("design" + n), seagull skin n ("seagull" + n), town
// upgrade n ("upgrade" + n), location n ("SceneUnlock" + n), the daily calendar's day n ("daily" + n).
SaveKey Design(int n);
SaveKey Seagull(int n);
SaveKey Upgrade(int n);
SaveKey SceneUnlock(int location);
SaveKey DailyClaimed(int day);

// The next variant of a mission to play at a location: "Scene" + location + mission key
// ("Scene0PoopGame"); save_repair::VariantCounter reads it.
SaveKey VariantCounter(int location, std::string_view missionKey);

}  // namespace sg::save_keys
