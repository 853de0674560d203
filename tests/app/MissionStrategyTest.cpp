// The autoplayer's table of strategies: every row answers to a mission key the game stages, once.
#include "app/autoplay/MissionStrategy.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "game/game_flow/MissionTable.h"

namespace sg {
namespace {

TEST(MissionStrategyTest, EveryRowIsAMissionOfTheGameOnce) {
  std::set<std::string_view> keys;
  for (const StrategyRow& row : Strategies()) {
    EXPECT_NE(FindMission(row.key), nullptr) << "no mission \"" << row.key << "\": its strategy would never play";
    EXPECT_TRUE(keys.insert(row.key).second) << "a second row for " << row.key << " is never reached";
    EXPECT_NE(row.make(), nullptr) << row.key;
  }
  EXPECT_EQ(MakeStrategy("FixtureGame"), nullptr);
}

}  // namespace
}  // namespace sg
