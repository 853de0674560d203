// The keys of a save that an earlier build of the game wrote, read through the table: a key whose spelling
// changed would read 0 here, and a stored key the table cannot name would be lost to the game.
//
// old_save/save.db is the save of `seagull --headless --autoplay --seed 7 --days 40` by that build, plus the
// menu's keys the autoplayer never writes (the looks worn, a skin and an upgrade owned, a claimed calendar
// day, the date check's records, the vibration switch), added to its table as that build stores them.
#include "game/common/SaveKeys.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/SqliteSaveStore.h"
#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

// Looks at one recorded save by two routes: SqliteSaveStore reads the values through the game's
// keys, and StoredKeys lists the raw key names with plain SQLite. The test gathers the names of
// the keys it reads and compares them with the raw list, so a difference on either side fails.
// Both routes work on a copy in a temporary folder, which leaves the recorded file as it was. The
// path is relative, so the tests have to be started from the folder that contains tests/.
constexpr const char* kOldSave = "tests/game/common/old_save/save.db";

// Goes straight to the database instead of through the store, because the store is asked for one
// known key at a time, while this has to find keys that nobody thought to ask for. A failure to
// open the file or prepare the query gives an empty set; the caller compares it with a set that is
// not empty, so the failure shows up there as a mismatch.
std::set<std::string> StoredKeys(const std::string& file) {
  std::set<std::string> keys;
  sqlite3* db = nullptr;
  // Read-only, and without the create flag, so a missing file is an error here and not a new,
  // empty database. It also suits the caller, whose store is still open on the same file.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    // The -1 tells SQLite to read the statement up to its closing zero byte.
    if (sqlite3_prepare_v2(db, "SELECT key FROM save", -1, &query, nullptr) == SQLITE_OK) {
      // Each row gives one key. The text belongs to SQLite and is valid just until the next step,
      // so it is copied into the set's own string at once. The loop ends on an error as well as
      // after the last row; an error part way leaves the set short, and the caller's comparison
      // then fails.
      while (sqlite3_step(query) == SQLITE_ROW)
        keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    // The statement has to go before the connection: sqlite3_close refuses with SQLITE_BUSY while
    // a statement is open and would leave the file open. If the prepare failed, query is still
    // null, and finalizing null does nothing.
    sqlite3_finalize(query);
  }
  // Outside the check on purpose: SQLite usually hands back a connection even when opening fails,
  // and that one has to be closed too. Closing null does nothing.
  sqlite3_close(db);
  return keys;
}

// Two checks cover for each other. The value check catches a key that reads wrongly: were the name
// behind kTutoPoop changed, it would not give the stored 9. The name check catches what values
// cannot show: kFailRetry is stored as 0, which is also what an absent key reads, so its row
// proves nothing until the names are compared.
TEST(SaveKeys, AnOldSaveReadsTheSameThroughTheTable) {
  // One row for each key in the recorded file, with the number stored there. The numbers belong to
  // that file, so another recording needs other numbers. Keys built from an index are listed for
  // the indexes that the save holds and no further: VariantCounter has sixteen games under 0 and
  // under 1 but eight under 2, and a row for BoatGame under 2 would fail the name check because
  // the file has no such key. kAnalyticsLengthKey is declared outside save_keys, but it is stored
  // in the same table and needs its row as well.
  const std::vector<std::pair<SaveKey, int>> stored{{save_keys::kAccessoryAlert, 1},
                                                    {save_keys::kDailyAlert, 1},
                                                    {save_keys::kDailyReward, 4},
                                                    {save_keys::kFailRetry, 0},
                                                    {save_keys::kLocationAlert, 1},
                                                    {save_keys::kRetry, 1},
                                                    {save_keys::VariantCounter(0, "BananaGame"), 1},
                                                    {save_keys::VariantCounter(0, "BoatGame"), 1},
                                                    {save_keys::VariantCounter(0, "CanonGame"), 1},
                                                    {save_keys::VariantCounter(0, "ChaseCrowGame"), 1},
                                                    {save_keys::VariantCounter(0, "DrinkGame"), 1},
                                                    {save_keys::VariantCounter(0, "EscapeGame"), 1},
                                                    {save_keys::VariantCounter(0, "FightGame"), 1},
                                                    {save_keys::VariantCounter(0, "FlyGame"), 1},
                                                    {save_keys::VariantCounter(0, "GiveFoodGame"), 1},
                                                    {save_keys::VariantCounter(0, "LoveGame"), 1},
                                                    {save_keys::VariantCounter(0, "MoveObjectsGame"), 1},
                                                    {save_keys::VariantCounter(0, "PoopGame"), 1},
                                                    {save_keys::VariantCounter(0, "SavePeopleGame"), 1},
                                                    {save_keys::VariantCounter(0, "SortItemsGame"), 1},
                                                    {save_keys::VariantCounter(0, "StealGame"), 1},
                                                    {save_keys::VariantCounter(0, "ThrowPoopGame"), 1},
                                                    {save_keys::VariantCounter(1, "BananaGame"), 1},
                                                    {save_keys::VariantCounter(1, "BoatGame"), 1},
                                                    {save_keys::VariantCounter(1, "CanonGame"), 1},
                                                    {save_keys::VariantCounter(1, "ChaseCrowGame"), 1},
                                                    {save_keys::VariantCounter(1, "DrinkGame"), 1},
                                                    {save_keys::VariantCounter(1, "EscapeGame"), 1},
                                                    {save_keys::VariantCounter(1, "FightGame"), 1},
                                                    {save_keys::VariantCounter(1, "FlyGame"), 1},
                                                    {save_keys::VariantCounter(1, "GiveFoodGame"), 1},
                                                    {save_keys::VariantCounter(1, "LoveGame"), 1},
                                                    {save_keys::VariantCounter(1, "MoveObjectsGame"), 1},
                                                    {save_keys::VariantCounter(1, "PoopGame"), 1},
                                                    {save_keys::VariantCounter(1, "SavePeopleGame"), 1},
                                                    {save_keys::VariantCounter(1, "SortItemsGame"), 1},
                                                    {save_keys::VariantCounter(1, "StealGame"), 1},
                                                    {save_keys::VariantCounter(1, "ThrowPoopGame"), 1},
                                                    {save_keys::VariantCounter(2, "ChaseCrowGame"), 1},
                                                    {save_keys::VariantCounter(2, "EscapeGame"), 1},
                                                    {save_keys::VariantCounter(2, "FlyGame"), 1},
                                                    {save_keys::VariantCounter(2, "GiveFoodGame"), 1},
                                                    {save_keys::VariantCounter(2, "PoopGame"), 1},
                                                    {save_keys::VariantCounter(2, "SavePeopleGame"), 1},
                                                    {save_keys::VariantCounter(2, "StealGame"), 1},
                                                    {save_keys::VariantCounter(2, "ThrowPoopGame"), 1},
                                                    {save_keys::kSceneSelect, 2},
                                                    {save_keys::SceneUnlock(0), 1},
                                                    {save_keys::SceneUnlock(1), 1},
                                                    {save_keys::SceneUnlock(2), 1},
                                                    {save_keys::kTuto, 1},
                                                    {save_keys::kTutoBanana, 2},
                                                    {save_keys::kTutoBoat, 2},
                                                    {save_keys::kTutoCanon, 2},
                                                    {save_keys::kTutoChaseCrow, 2},
                                                    {save_keys::kTutoDrink, 2},
                                                    {save_keys::kTutoEscape, 3},
                                                    {save_keys::kTutoFight, 3},
                                                    {save_keys::kTutoFlight, 2},
                                                    {save_keys::kTutoGiveFood, 3},
                                                    {save_keys::kTutoLove, 2},
                                                    {save_keys::kTutoMenu, 1},
                                                    {save_keys::kTutoMoveObjects, 3},
                                                    {save_keys::kTutoPoop, 9},
                                                    {save_keys::kTutoSavePeople, 2},
                                                    {save_keys::kTutoSortItems, 2},
                                                    {save_keys::kTutoSteal, 2},
                                                    {save_keys::kTutoThrowPoop, 2},
                                                    {save_keys::kTutoUIMenu, 1},
                                                    {save_keys::kUpgradeAlert, 1},
                                                    {save_keys::kVibrationOff, 1},
                                                    {kAnalyticsLengthKey, 18926},
                                                    {save_keys::kBaby, 8},
                                                    {save_keys::kBabyCredibility, 160},
                                                    {save_keys::kCoinsCount, 11620},
                                                    {save_keys::kCoinsEarned, 260},
                                                    {save_keys::kCredibilityEarned, 50},
                                                    {save_keys::kCredibilityLevel, 9},
                                                    {save_keys::kCredibilityPoint, 200},
                                                    {save_keys::kCredibilityTotalPoint, 450},
                                                    {save_keys::kCurrentDay, 20311},
                                                    {save_keys::DailyClaimed(3), 1},
                                                    {save_keys::kDay, 41},
                                                    {save_keys::Design(0), 1},
                                                    {save_keys::Design(1), 1},
                                                    {save_keys::Design(2), 1},
                                                    {save_keys::Design(3), 1},
                                                    {save_keys::Design(4), 1},
                                                    {save_keys::Design(5), 1},
                                                    {save_keys::Design(6), 1},
                                                    {save_keys::Design(7), 1},
                                                    {save_keys::Design(8), 1},
                                                    {save_keys::kDesignSelect, 3},
                                                    {save_keys::kFirstTime, 1},
                                                    {save_keys::kLevel, 41},
                                                    {save_keys::Seagull(0), 1},
                                                    {save_keys::Seagull(1), 1},
                                                    {save_keys::kSeagullSelect, 1},
                                                    {save_keys::kStartDaily, 1},
                                                    {save_keys::Upgrade(4), 1},
                                                    {save_keys::kWeek, 11},
                                                    {save_keys::kWeekBonusOwed, 1000}};
  // Declared before the store and so destroyed after it: the store is gone by the time the folder
  // is removed.
  test::TempDir dir;
  // This form of copy_file throws when the recorded save cannot be found, so a wrong working
  // directory stops the test here instead of failing on row after row of zeros. The copy has to be
  // called save.db, since the store is told the folder and not the file.
  std::filesystem::copy_file(kOldSave, dir / "save.db");
  // Opened after the copy is in place, so that it finds the old save and does not start from an
  // empty folder.
  SqliteSaveStore save(dir.path);
  // A set, like the result of StoredKeys, so the order of the rows above does not matter. Two keys
  // spelled alike would merge into one name.
  std::set<std::string> named;
  for (const auto& [key, value] : stored) {
    // The name is noted before the value is checked, and EXPECT_EQ does not stop the loop, so one
    // run reports each wrong value and the comparison of names below still has its full list.
    named.insert(std::string(key.Name()));
    EXPECT_EQ(save.GetInt(key), value) << key.Name();
  }
  // Equality works both ways: a name in the file without a row above fails, and so does a row
  // whose name is not in the file. The file is listed after the reads, so a key that reading had
  // added to it would show up here too.
  EXPECT_EQ(named, StoredKeys(dir / "save.db")) << "the table names every stored key, each once";
}

}  // namespace
}  // namespace sg
