// The local date service as the game meets it: the built tools/date_service started on a free loopback
// port, asked over real HTTP (its reply shape, fixed and shifted dates, 404s, its exit codes), then the
// daily calendar's date check against it with the real web fetch: a new player's first run records the
// day, a run on the next day moves the calendar on by one and lights the badge.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/CurlWebFetch.h"
#include "game/common/SaveKeys.h"
#include "tests/e2e/DateServiceProcess.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using test::DateService;
using test::kService;
using test::SavedInt;

// Runs the service to its end (bad arguments, a taken port); its exit status.
int RunToEnd(const std::string& args) {
  return WEXITSTATUS(std::system((kService + " " + args + " >/dev/null 2>&1").c_str()));
}

struct Answer {
  int status = 0;
  std::string body;
};

Answer Ask(int port, const std::string& method, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  httplib::Result r = method == "POST" ? client.Post(path.c_str(), "x", "text/plain") : client.Get(path.c_str());
  return r ? Answer{r->status, r->body} : Answer{};
}

std::string UtcDate(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &tm);
  return text;
}

TEST(DateServiceTest, AnswersTodaysUtcDateAndTime) {
  const std::string before = UtcDate(std::time(nullptr));
  DateService service({"--port", "0"});
  ASSERT_GT(service.Port(), 0);
  const Answer a = Ask(service.Port(), "GET", "/date");
  const std::string after = UtcDate(std::time(nullptr));
  EXPECT_EQ(a.status, 200);
  ASSERT_TRUE(std::regex_match(a.body, std::regex("\\d\\d-\\d\\d-\\d{4}/\\d\\d:\\d\\d:\\d\\d"))) << a.body;
  const std::string date = a.body.substr(0, 10);
  EXPECT_TRUE(date == before || date == after) << date;
  EXPECT_EQ(service.Stop(), 0) << "SIGTERM ends it cleanly";
}

TEST(DateServiceTest, FixedAndShiftedDates) {
  struct Case {
    std::vector<std::string> args;
    std::string date;
  };
  const std::time_t now = std::time(nullptr);
  const Case cases[] = {
      {{"--date", "03-17-2025"}, "03-17-2025"},
      {{"--date", "12-31-2024", "--shift-days", "1"}, "01-01-2025"},
      {{"--date", "03-01-2024", "--shift-days", "-1"}, "02-29-2024"},
      {{"--shift-days", "1"}, UtcDate(now + 86400)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--port", "0"});
    DateService service(args);
    ASSERT_GT(service.Port(), 0);
    const Answer a = Ask(service.Port(), "GET", "/date");
    EXPECT_EQ(a.body.substr(0, 11), c.date + "/") << a.body;
  }
}

TEST(DateServiceTest, EverythingElseIsNotFound) {
  DateService service({"--port", "0"});
  ASSERT_GT(service.Port(), 0);
  for (const char* path : {"/", "/date/", "/date/today", "/dates", "/favicon.ico"})
    EXPECT_EQ(Ask(service.Port(), "GET", path).status, 404) << path;
  EXPECT_EQ(Ask(service.Port(), "POST", "/date").status, 404);
  EXPECT_EQ(Ask(service.Port(), "GET", "/date").status, 200) << "still serving";
}

// A raw loopback connection that has sent part of a request.
int SlowClient(int port, const std::string& sent) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  (void)!send(fd, sent.data(), sent.size(), MSG_NOSIGNAL);
  return fd;
}

// Three hundred clients that send half a request and then trickle a byte now and then: the others are
// answered all along, and the slow ones are let go once their time to ask is up.
TEST(DateServiceTest, SlowClientsDoNotHoldUpTheOthers) {
  DateService service({"--port", "0", "--date", "03-17-2025"});
  ASSERT_GT(service.Port(), 0);
  std::vector<int> slow;
  for (int i = 0; i < 300; ++i) {
    const int fd = SlowClient(service.Port(), "GET /da");
    ASSERT_GE(fd, 0) << i;
    slow.push_back(fd);
  }
  for (int round = 0; round < 3; ++round) {
    for (int fd : slow) (void)!send(fd, "t", 1, MSG_NOSIGNAL);
    const Answer a = Ask(service.Port(), "GET", "/date");
    EXPECT_EQ(a.status, 200) << "round " << round;
    EXPECT_TRUE(a.body.starts_with("03-17-2025/")) << a.body;
  }
  // Every slow client is closed by the service (it reads the end of the stream) within a few seconds.
  int closed = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (closed < static_cast<int>(slow.size()) && std::chrono::steady_clock::now() < end) {
    for (int& fd : slow) {
      if (fd < 0) continue;
      pollfd p{fd, POLLIN, 0};
      char byte;
      if (poll(&p, 1, 0) > 0 && recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) {
        close(fd);
        fd = -1;
        ++closed;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (int fd : slow)
    if (fd >= 0) close(fd);
  EXPECT_EQ(closed, 300);
}

TEST(DateServiceTest, BadArgumentsAndATakenPortEndIt) {
  for (const char* args : {"--port", "--port 70000", "--port x", "--date 02-30-2024", "--date 2024-03-01",
                           "--shift-days 1.5", "--shift-days", "--verbose", "--host localhost", "--host 1.2.3",
                           "--host", "--web-root", "--web-root /nonexistent-folder", "--web-root /etc/hostname"})
    EXPECT_EQ(RunToEnd(args), 2) << args;
  DateService first({"--port", "0"});
  ASSERT_GT(first.Port(), 0);
  EXPECT_EQ(RunToEnd("--port " + std::to_string(first.Port())), 1) << "a taken port is not shared";
}

// The scene of a location as far as the date check goes: its badge on the menu and the check itself.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
    {"type": "UIManager", "fields": {"DailyAlert": {"ref": "Canvas/DailyBadge"}}},
    {"type": "CoinsRewardInternet"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "DailyBadge", "active": false}]}
]})";

// One scene start of the menu against the service, until its checks are done.
void StartMenu(TestGame& game, CurlWebFetch& web, const std::string& url) {
  game.engine.SetServices({&game.save, &game.analytics, &game.haptics, &web});
  game.engine.settings.dateServiceUrl = url;
  ASSERT_EQ(game.LoadInline(kMenu), "");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    game.RunFrames(1);
  } while ((web.Pending() > 0 || game.engine.Sequences().RunningCount() > 0) &&
           std::chrono::steady_clock::now() < deadline);
}

TEST(DateServiceTest, TheCalendarFollowsTheRealService) {
  TestGame game;
  CurlWebFetch web;
  {
    DateService today({"--port", "0", "--date", "03-17-2025"});
    ASSERT_GT(today.Port(), 0);
    StartMenu(game, web, today.Url());
  }
  EXPECT_EQ(game.save.GetInt(save_keys::kFirstTime), 1);
  EXPECT_EQ(game.save.GetInt(save_keys::kStartDaily), 1);
  EXPECT_EQ(game.save.GetInt(save_keys::kCurrentDay), 17);
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyReward), 0);
  {
    DateService again({"--port", "0", "--date", "03-17-2025"});
    StartMenu(game, web, again.Url());
  }
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyReward), 0) << "the same day moves nothing";
  {
    DateService tomorrow({"--port", "0", "--date", "03-17-2025", "--shift-days", "1"});
    StartMenu(game, web, tomorrow.Url());
  }
  EXPECT_EQ(game.save.GetInt(save_keys::kCurrentDay), 18);
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyReward), 1);
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyAlert), 1);
  EXPECT_NE(game.Find("DailyBadge"), nullptr);
  // With the service gone the check fails quietly and the calendar stays.
  StartMenu(game, web, "http://127.0.0.1:1/date");
  EXPECT_EQ(game.log.Count("Error"), 1);
  EXPECT_EQ(game.save.GetInt(save_keys::kDailyReward), 1);
}

int PlayHeadless(const std::string& saveDir, const std::string& url) {
  const std::string cmd = std::string(SEAGULL_BIN_DIR) + "/seagull --headless --frames 3000 --save-dir " + saveDir +
                          " --date-url " + url + " >/dev/null 2>&1";
  return WEXITSTATUS(std::system(cmd.c_str()));
}

TEST(DateServiceTest, TheGameChecksTheDateAtEveryStart) {
  test::TempDir save;
  {
    DateService today({"--port", "0", "--date", "03-17-2025"});
    ASSERT_GT(today.Port(), 0);
    ASSERT_EQ(PlayHeadless(save.path, today.Url()), 0);
  }
  EXPECT_EQ(SavedInt(save.path, save_keys::kFirstTime), 1);
  EXPECT_EQ(SavedInt(save.path, save_keys::kCurrentDay), 17);
  EXPECT_EQ(SavedInt(save.path, save_keys::kDailyReward), -1) << "a new player's calendar stands on day 0";
  {
    DateService tomorrow({"--port", "0", "--date", "03-17-2025", "--shift-days", "1"});
    ASSERT_EQ(PlayHeadless(save.path, tomorrow.Url()), 0);
  }
  EXPECT_EQ(SavedInt(save.path, save_keys::kCurrentDay), 18);
  EXPECT_EQ(SavedInt(save.path, save_keys::kDailyReward), 1);
  EXPECT_EQ(SavedInt(save.path, save_keys::kDailyAlert), 1);
}

}  // namespace
}  // namespace sg
