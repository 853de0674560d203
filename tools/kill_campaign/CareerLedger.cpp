/*
 * Replays a career day by day from the struct's defaults, then holds the result against the stored
 * key-value pairs. `Compare` collects the mismatches instead of stopping at the first.
 */
#include "tools/kill_campaign/CareerLedger.h"

namespace sg::tools {
namespace {

constexpr int kDailyPoints = 50;

// A missing key reads as 0, so it shows up as a mismatch wherever the ledger expects another
// number.
long long Get(const std::map<std::string, long long>& store, const std::string& key) {
  const auto it = store.find(key);
  return it == store.end() ? 0 : it->second;
}

void Expect(std::string& out, const std::string& what, long long stored, long long expected) {
  if (stored != expected)
    out += what + " is " + std::to_string(stored) + ", the wins make it " + std::to_string(expected) + "\n";
}

}  // namespace

CareerLedger CareerLedger::AfterWins(int wonDays) {
  CareerLedger l;
  for (int d = 1; d <= wonDays; ++d) {
    const bool weekEnd = d % 4 == 0;
    // The new baby is counted before the day's pay. Four wins give 3 * 100 + 120 + 100 bonus = 520
    // coins.
    if (weekEnd && d != 16 && d != 32) ++l.baby;
    l.coins += 100 + 20 * l.baby;
    if (weekEnd) {
      l.lastWeekBonus = 100 * (d / 4);
      l.coins += l.lastWeekBonus;
      ++l.week;
    }
    l.credibilityPoint += kDailyPoints;
    // Day 1 reaches 50 of 50: level 2, points 0, next total 100. Days 2 and 3 fill that.
    if (l.credibilityPoint >= l.credibilityTotalPoint) {
      ++l.credibilityLevel;
      l.credibilityTotalPoint += 50;
      l.credibilityPoint = 0;
    }
  }
  l.day = wonDays + 1;
  l.level = wonDays + 1;
  return l;
}

std::string CareerLedger::Compare(const std::map<std::string, long long>& store) const {
  std::string out;
  const long long owed = Get(store, "weekBonusOwed");
  if (owed != 0 && owed != lastWeekBonus)
    out +=
        "the bonus owed is " + std::to_string(owed) + ", not the last week's " + std::to_string(lastWeekBonus) + "\n";
  Expect(out, "day", Get(store, "day"), day);
  Expect(out, "week", Get(store, "week"), week);
  Expect(out, "level", Get(store, "level"), level);
  Expect(out, "baby", Get(store, "baby"), baby);
  // Adding the owed bonus keeps the sum the same before and after payment: 420 + 100 or 520 + 0
  // after four wins.
  Expect(out, "coinsCount + weekBonusOwed", Get(store, "coinsCount") + owed, coins);
  Expect(out, "credibilityLevel", Get(store, "credibilityLevel"), credibilityLevel);
  Expect(out, "credibilityPoint", Get(store, "credibilityPoint"), credibilityPoint);
  Expect(out, "credibilityTotalPoint", Get(store, "credibilityTotalPoint"), credibilityTotalPoint);
  return out;
}

}  // namespace sg::tools
