// The rules of the career that several parts of the game follow: the week of four days with its bonus day,
// the cycle of missions over the days, the locations by number and the days that unlock them.
//
// Days count from 1. "The day after a win" is the day stored once a win has advanced it: the controller's
// `day` on the result screen, and the day the next scene load plays.
#pragma once

#include <optional>
#include <string>

namespace sg {
class SaveStore;
}

namespace sg::career {

constexpr int kDaysPerWeek = 4;
// The week's last day box reads "BONUS" instead of its day number.
constexpr int kBonusDayOfWeek = 4;

// The week a day belongs to: days 1-4 are week 1, days 5-8 week 2.
int WeekOfDay(int day);
// True for the first day of a week (1, 5, 9, ...): a win that leads to this day closed a week.
bool StartsWeek(int day);

// The location that opens when a win leads to `day`: Egypt (1) on day 17, the night beach (2) on day 33;
// none on any other day (those week ends give a baby seagull).
std::optional<int> LocationUnlockedOn(int day);
// The design event sent when the location opens: "EgyptUnlock", "NightBeachUnlock"; empty for others.
std::string LocationUnlockEvent(int location);

// The night interlude's scene: shown after the win screen of a week's bonus day, before the first day of
// the next week (whichever location that day opens in).
inline constexpr const char* kNightInterludeScene = "NightInterlude";

// The week's coin bonus, paid by the night interlude that closes it: 100 coins per completed week number
// (100 after week 1, 200 after week 2), 0 for a week number below 1, saturated at the int limit.
int WeekBonus(int completedWeek);
// Owes the bonus of the week that the win of `wonDay` (its last day) closes; the week is that of the day,
// never the stored "week", so a damaged week cannot make it absurd. Stored with the win itself, so a run
// ended on the week page or during the interlude still has it. A bonus still owed adds up.
void OweWeekBonus(SaveStore& save, int wonDay);
// Pays what is owed into "coinsCount" and clears the debt, in the same frame's writes (the store commits
// them together): paid exactly once. Returns the coins paid, 0 when nothing was owed.
// NOTE: the interlude pays it at its sign; a location's controller pays at its scene load what an interlude
// that never reached its sign left owed.
int PayOwedWeekBonus(SaveStore& save);

// Location number ("SceneSelect") -> its name in analytics events: "Beach", "Egypt", "NightGame", and
// "Game" for any other number.
std::string LocationName(int sceneSelect);
// Location number -> the scene that holds it: "Egypt", "NightGame", and the beach "Game" for any other.
std::string LocationScene(int sceneSelect);

// Stores the progress a new player starts with: day, week and career level 1, credibility level 1 with
// 0/50 points, 100 coins and 50 points paid per won day, hat 0, skin 0 and the beach, all four menu badges
// on. "coinsCount" and "credibilityPoint" stay unwritten (0). The controller does this at the first scene
// load of a save without "level".
void StoreNewCareer(SaveStore& save);

// a + b, saturated at the int limits: every sum of the career (coins, points, level, day, week) goes through
// this, so a save holding extreme values (a hand edit, a damaged file) cannot overflow.
int Add(int a, int b);

// Reads the stored career level. A save without one is a new player's: the first run's progress is stored.
// NOTE: a level of 0 or less that was stored is a damaged store, not a new player: it is logged and set to
// the stored day (or 1), and nothing else of the progress is touched.
int LoadCareerLevel(SaveStore& save);

// The entry of a scene's mission list that `day` plays, for a list of `entries` keys (0 for an empty list):
// the days go round the list, (day - 1) mod entries. The game's sixteen missions make it the sixteen-day
// cycle: day 1 plays entry 0, day 16 entry 15, day 17 entry 0 again. A seventeenth entry makes the round
// seventeen days (day 17 plays it, day 18 entry 0); the weeks and the days that open a location do not move.
// NOTE: the round is the list's own length on purpose. Fixing it at 16 (days 16k and 16k + 1 forced to the
// last and first entries) only agrees with this for a list of sixteen: a seventeenth entry would then play
// on day 16 in place of entry 15, entry 0 twice running on days 17 and 18, and no entry at all on day 34.
// A day below 1, which no career has (the scene start repairs a stored one first), gives -1: no entry.
int MissionIndexOfDay(int day, int entries);

}  // namespace sg::career
