// The scene start's repairs of stored progress that no career can hold (a hand edit, a damaged file, a
// tool's write): each reads one value, and a value out of its range is stored again as one a career can
// hold, with one log line naming the key and both values. A value in range is returned as stored
// and nothing is written, so a key never written stays unwritten (it reads 0, its first-run meaning).
//
// The career level has its own repair (career::LoadCareerLevel); these follow it, in the order of the
// scene start: the day from the level, the week from the day, the credibility and the pay, the day's variant
// counter.
#pragma once

namespace sg {
class SaveKey;
class SaveStore;
}  // namespace sg

namespace sg::save_repair {

// The stored day. Days count from 1, and a career's day is its level (both start at 1 and a win adds one to
// each), so a day of 0 or less (INT_MIN included) is set to `level`, itself already repaired to 1 or more.
int Day(SaveStore& save, int level);

// The stored week, which the day decides (career::WeekOfDay: days 1-4 week 1, 5-8 week 2). A week that does
// not fit `day` is set to the day's: the night interlude pays 100 coins a completed week, so a week out of
// step with the day would pay an absurd bonus, or take coins away.
int Week(SaveStore& save, int day);

// The credibility level, from 1. One below that is set to the level its stored total needs (50 points a
// level: total / 50) when that total is a level's, else to 1.
int CredibilityLevel(SaveStore& save);
// The points the credibility level needs, 50 x level. A total of 0 or less, which every win would pass (a
// hat each win, for ever at INT_MIN), is set to the level's.
int CredibilityTotal(SaveStore& save, int level);

// The value under `key` when it is `lowest` or more; a lower one is set to `repaired`. For the counts that
// no play makes negative: the points within the level (the bar fills from them one step at a time, and from
// far below 0 it never fills, nor can the win screen be left), the coins owned (no purchase takes more than
// there are; far below 0 the shop is closed for good), the day's pay in coins and in points (a negative pay
// takes coins or points away at every win).
int NotBelow(SaveStore& save, const SaveKey& key, int lowest, int repaired);

// The variant counter under `key` (save_keys::VariantCounter): the next variant to play, 0 up to the
// container's last child (from where one is drawn). A negative one, which no win stores, is set to 0, as a
// counter never written reads: missions pick their objects as child `kind`, and no child -1 exists.
int VariantCounter(SaveStore& save, const SaveKey& key);

}  // namespace sg::save_repair
