// The date check against a scripted date service: a new player's first fetch, the calendar moving on by
// one day when the service's day number changes (either way), no internet, transfer errors, replies that
// do not read (each stops the check at its step, with one log line) and the app going to the background.
#include "game/menus/CoinsRewardInternet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/common/SaveKeys.h"
#include "game/menus/DateReply.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

std::string DateReplyQuoted(const std::string& s) { return DateReply::Quote(s); }

constexpr const char* kFixture = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
    {"type": "UIManager", "fields": {"DailyAlert": {"ref": "Canvas/DailyBadge"}}}]},
  {"name": "DateCheck", "components": [{"type": "CoinsRewardInternet"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "DailyBadge", "active": false}]}
]})";

class DateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    url = game.engine.settings.dateServiceUrl;
    game.web.reachable = true;
  }
  // A player whose last check saw `storedDay`, on calendar day `calendarDay`.
  void Returning(int storedDay, int calendarDay = 4) {
    game.save.SetInt(save_keys::kFirstTime, 1);
    game.save.SetInt(save_keys::kStartDaily, 1);
    game.save.SetInt(save_keys::kCurrentDay, storedDay);
    game.save.SetInt(save_keys::kDailyReward, calendarDay);
  }
  // Starts the scene with the service answering `body`, and lets the fetches complete.
  void StartWith(const std::string& body) {
    game.web.replies[url] = WebReply{false, body, ""};
    ASSERT_EQ(game.LoadInline(kFixture), "");
    game.RunFrames(5);
  }
  TestGame game;
  std::string url;
};

TEST_F(DateCheck, ANewPlayersFirstFetchRecordsTheServicesDay) {
  StartWith("03-17-2025/09:30:00");
  EXPECT_EQ(game.web.requested, std::vector<std::string>{url});
  EXPECT_EQ(game.save.GetInt(save_keys::kCurrentDay), 17);
  EXPECT_EQ(game.save.GetInt(save_keys::kStartDaily), 1);
  EXPECT_EQ(game.save.GetInt(save_keys::kFirstTime), 1);
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyReward), 0) << "the calendar starts on day 0: nothing to claim yet";
  for (const char* line : {"connecting to php", "SaveTime", "got the php information", "TimeData03-17-2025/09:30:00",
                           "The date is : 03-17-2025", "The time is : 09:30:00"})
    EXPECT_EQ(game.log.Count(line), 1) << line;
  // The record is not made twice: a second first-run fetch keeps the first day.
  game.save.SetInt(save_keys::kFirstTime, 0);
  StartWith("03-18-2025/09:30:00");
  EXPECT_EQ(game.save.GetInt(save_keys::kCurrentDay), 17);
}

TEST_F(DateCheck, TheCalendarMovesOnByOneWhenTheDayNumberChanges) {
  struct Case {
    int stored;
    const char* reply;
    int calendar;  // "DailyReward" after the check, from 4
  };
  const Case cases[] = {
      {17, "03-17-2025/23:59:59", 4},  // the same day
      {17, "03-18-2025/00:00:01", 5},  // the next day
      {31, "04-01-2025/08:00:00", 5},  // into a new month
      {17, "03-29-2025/08:00:00", 5},  // twelve days away: still one step
      {18, "03-17-2025/08:00:00", 5},  // a clock set back counts too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    TestGame fresh;
    fresh.web.reachable = true;
    fresh.web.replies[url] = WebReply{false, c.reply, ""};
    fresh.save.SetInt(save_keys::kFirstTime, 1);
    fresh.save.SetInt(save_keys::kStartDaily, 1);
    fresh.save.SetInt(save_keys::kCurrentDay, c.stored);
    fresh.save.SetInt(save_keys::kDailyReward, 4);
    ASSERT_EQ(fresh.LoadInline(kFixture), "");
    fresh.RunFrames(5);
    const bool moved = c.calendar != 4;
    EXPECT_EQ(fresh.save.GetInt(save_keys::kDailyReward), c.calendar);
    EXPECT_EQ(fresh.save.GetInt(save_keys::kDailyAlert), moved ? 1 : 0);
    EXPECT_EQ(fresh.Find("DailyBadge") != nullptr, moved) << "the menu refresh lights the badge at once";
    EXPECT_EQ(fresh.log.Count("sup"), moved ? 1 : 0);
    EXPECT_EQ(fresh.save.GetInt(save_keys::kCurrentDay), std::stoi(std::string(c.reply).substr(3, 2)));
    // The check ends with a second fetch that only records again.
    EXPECT_EQ(fresh.web.requested.size(), 2u);
    EXPECT_EQ(fresh.save.GetInt(save_keys::kFirstTime), 1);
  }
}

TEST_F(DateCheck, WithoutInternetNothingIsFetched) {
  Returning(17);
  game.web.reachable = false;
  StartWith("03-18-2025/08:00:00");
  EXPECT_TRUE(game.web.requested.empty());
  EXPECT_EQ(game.log.Count("Error. Check internet connection!"), 1);
  EXPECT_TRUE(game.log.Contains("date service " + url + " cannot be reached (no network): the daily calendar waits"));
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyReward), 4);
}

TEST_F(DateCheck, ATransferErrorChangesNothing) {
  Returning(17);
  game.web.replies[url] = WebReply{true, "", "connection refused"};
  ASSERT_EQ(game.LoadInline(kFixture), "");
  game.RunFrames(5);
  EXPECT_EQ(game.log.Count("Error"), 1);
  EXPECT_TRUE(
      game.log.Contains("date service " + url + " gave no date (connection refused): the daily calendar waits"));
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyReward), 4);
  EXPECT_EQ(game.save.GetInt(save_keys::kCurrentDay), 17);
  EXPECT_EQ(game.web.requested.size(), 1u);
}

// Replies that do not read, each with whether its day number still reads (so the steps before the time
// are done when the check stops).
struct BadReply {
  std::string body;
  bool dayRead;
};
std::vector<BadReply> BadReplies() {
  return {
      {"", false},
      {"garbage", false},
      {"03-17-2025", false},
      {"<html>502 Bad Gateway</html>", false},
      {"03/17/2025 09:30:00", false},
      {"03--2025/09:30:00", false},
      {"03-xx-2025/09:30:00", false},
      {"03-1 7-2025/09:30:00", false},
      {"03-99999999999-2025/09:30:00", false},
      {"03-0x11-2025/09:30:00", false},
      {"03-17.5-2025/09:30:00", false},
      {"0317/09:30:00", false},
      {std::string("\0\xff-17-2025/", 11), true},
      {"03-17-2025/", true},
      {"03-17-2025/09:30", true},
      {"03-17-2025/09-30-00", true},
      {"03-17-2025/09:30:xx", true},
      {"03-17-2025/09::00", true},
      {"03-17-2025/inf:30:00", true},
      {"03-17-2025/nan:30:00", true},
      {"03-17-2025/1e99:30:00", true},
      {"03-17-2025/0x10:30:00", true},
  };
}

int WarningLines(const TestGame& game) {
  int n = 0;
  for (const LogCapture::Line& line : game.log.Lines()) n += line.level != LogLevel::Info;
  return n;
}

TEST_F(DateCheck, AFirstFetchThatDoesNotReadStopsAtItsStep) {
  for (const BadReply& bad : BadReplies()) {
    SCOPED_TRACE(DateReplyQuoted(bad.body));
    TestGame fresh;
    fresh.web.reachable = true;
    fresh.web.replies[url] = WebReply{false, bad.body, ""};
    ASSERT_EQ(fresh.LoadInline(kFixture), "");
    fresh.RunFrames(5);
    EXPECT_EQ(WarningLines(fresh), 1);
    EXPECT_TRUE(fresh.log.Contains("date check stopped"));
    EXPECT_EQ(fresh.save.GetInt(save_keys::kFirstTime), 0) << "the next start tries the first fetch again";
    EXPECT_EQ(fresh.save.GetInt(save_keys::kStartDaily), bad.dayRead ? 1 : 0);
    EXPECT_EQ(fresh.save.GetInt(save_keys::kCurrentDay), bad.dayRead ? 17 : 0);
  }
}

TEST_F(DateCheck, ALaterCheckThatDoesNotReadKeepsWhatItDid) {
  for (const BadReply& bad : BadReplies()) {
    SCOPED_TRACE(DateReplyQuoted(bad.body));
    TestGame fresh;
    fresh.web.reachable = true;
    fresh.web.replies[url] = WebReply{false, bad.body, ""};
    fresh.save.SetInt(save_keys::kFirstTime, 1);
    fresh.save.SetInt(save_keys::kStartDaily, 1);
    fresh.save.SetInt(save_keys::kCurrentDay, 16);
    fresh.save.SetInt(save_keys::kDailyReward, 4);
    ASSERT_EQ(fresh.LoadInline(kFixture), "");
    fresh.RunFrames(5);
    EXPECT_EQ(WarningLines(fresh), 1);
    EXPECT_EQ(fresh.log.Count("sup"), bad.dayRead ? 1 : 0);
    EXPECT_EQ(fresh.save.GetInt(save_keys::kDailyReward), bad.dayRead ? 5 : 4)
        << "the advance before the time stays done";
    EXPECT_EQ(fresh.web.requested.size(), 1u) << "no second fetch after a stop";
    EXPECT_EQ(fresh.save.GetInt(save_keys::kFirstTime), 1);
  }
}

TEST_F(DateCheck, GoingToTheBackgroundOpensTheNextStartOnTheMenu) {
  Returning(17);
  game.save.SetInt(save_keys::kRetry, 1);
  StartWith("03-17-2025/08:00:00");
  game.web.reachable = false;
  game.engine.SetPaused(true);
  EXPECT_EQ(game.save.GetInt(save_keys::kRetry), 0);
  game.log.Clear();
  game.engine.SetPaused(false);
  EXPECT_EQ(game.log.Count("Error. Check internet connection!"), 1);
  EXPECT_EQ(game.web.requested.size(), 2u) << "a resume fetches nothing";
}

}  // namespace
}  // namespace sg
