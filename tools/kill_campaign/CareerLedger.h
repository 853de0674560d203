// What a career's store must hold after a number of won days, worked out from the rules a player is told
// (written out here on their own, not taken from the game's code, so that the check means something):
// 100 coins a day, 20 more for every baby seagull, one baby per week end but those of days 16 and 32
// (which open Egypt and the night beach), a week bonus of 100 coins per completed week number, 50
// credibility points a day, level n needing 50 x n points, surplus points dropped.
#pragma once

#include <map>
#include <string>

namespace sg::tools {

struct CareerLedger {
  int day = 1;  // the day to play next: days won + 1
  int week = 1;
  int level = 1;
  int baby = 0;
  long long coins = 0;    // the days' pay and every completed week's bonus
  int lastWeekBonus = 0;  // the bonus of the last completed week (what may still be owed)
  int credibilityLevel = 1;
  int credibilityPoint = 0;
  int credibilityTotalPoint = 50;

  // The ledger of a career that has won days 1 .. wonDays.
  static CareerLedger AfterWins(int wonDays);
  // Each mismatch with the stored values, one line each; empty when the store holds exactly this. `owed` is
  // the stored bonus not yet paid: it counts as coins (a relaunch pays it), but only the last week's may be.
  std::string Compare(const std::map<std::string, long long>& store) const;
};

}  // namespace sg::tools
