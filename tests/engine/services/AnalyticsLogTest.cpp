// The analytics file: the exact JSON lines of each event kind, appending across runs, and a file that
// cannot be written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/MemorySaveStore.h"
#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

using test::TempDir;

// 2025-05-17T09:30:00.125Z
std::chrono::system_clock::time_point FixedTime() {
  // 1747474200125 ms is 20225 whole days (1747440000 s) plus 34200 s, which is 09:30:00, plus 125
  // ms. The nonzero milliseconds show that the timestamp keeps its fraction.
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(1747474200125));
}

TEST(AnalyticsLog, WritesEachEventAsOneJsonLine) {
  TempDir dir;
  {
    AnalyticsLog analytics(dir.path, FixedTime);
    analytics.Initialize();
    analytics.Progression(ProgressionStatus::Start, {"Day 1", "Week 1", "Beach Location"});
    analytics.Progression(ProgressionStatus::Complete, {"Win"});
    analytics.Progression(ProgressionStatus::Fail, {"Fail"});
    analytics.Design("DayCompleted", 1.0f);
    analytics.Design("BlackSeagullUnlock");
    analytics.Design("DailyClaim :50", 0.1f);
    analytics.Design("say \"hi\"\n", -2.5f);
    analytics.Resource(ResourceFlow::Source, "Dollar", 200.0f, "items", "Bench");
    analytics.Resource(ResourceFlow::Sink, "Dollar", 1.0e20f, "items", "Boat");
  }
  const std::string t = R"({"t":"2025-05-17T09:30:00.125Z",)";
  EXPECT_EQ(
      dir.Read("analytics.jsonl"),
      t +
          R"("type":"init"})"
          "\n" +
          t +
          R"("type":"progression","status":"Start","names":["Day 1","Week 1","Beach Location"]})"
          "\n" +
          t +
          R"("type":"progression","status":"Complete","names":["Win"]})"
          "\n" +
          t +
          R"("type":"progression","status":"Fail","names":["Fail"]})"
          "\n" +
          t +
          R"("type":"design","name":"DayCompleted","value":1})"
          "\n" +
          t +
          R"("type":"design","name":"BlackSeagullUnlock"})"
          "\n" +
          t +
          R"("type":"design","name":"DailyClaim :50","value":0.1})"
          "\n" +
          t +
          R"("type":"design","name":"say \"hi\"\n","value":-2.5})"
          "\n" +
          t +
          R"("type":"resource","flow":"Source","currency":"Dollar","amount":200,"itemType":"items","itemId":"Bench"})"
          "\n" +
          t +
          R"("type":"resource","flow":"Sink","currency":"Dollar","amount":1e+20,"itemType":"items","itemId":"Boat"})"
          "\n");
}

TEST(AnalyticsLog, AppendsAcrossRunsWithRealTimestamps) {
  TempDir dir;
  // Each temporary is destroyed at the end of its statement, so these two lines act as two
  // separate runs on one folder.
  AnalyticsLog(dir.path).Initialize();
  AnalyticsLog(dir.path).Design("WeekCompleted", 2.0f);
  std::istringstream lines(dir.Read("analytics.jsonl"));
  std::vector<nlohmann::json> events;
  // parse throws on a malformed line, which fails the test, so each line must be a complete JSON
  // document.
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["type"], "init");
  EXPECT_EQ(events[1]["value"], 2);
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const auto& e : events) EXPECT_TRUE(std::regex_match(e["t"].get<std::string>(), iso)) << e["t"];
  struct stat st {};
  ASSERT_EQ(stat((dir / "analytics.jsonl").c_str(), &st), 0);
  // Only the owner may read or write the file. A plain create under the common umask 022 would
  // give 0644 and fail here.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AnalyticsLog, UnwritableFileDropsEventsWithOneWarning) {
  TempDir dir;
  dir.Write("blocker", "a file where the save folder should be");
  LogCapture log;
  AnalyticsLog analytics(dir / "blocker/save", FixedTime);
  analytics.Initialize();
  analytics.Design("DayCompleted", 1.0f);
  analytics.Resource(ResourceFlow::Sink, "Dollar", 50.0f, "items", "Bench");
  analytics.Flush();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains("analytics: cannot write")) << log.Lines()[0].text;
  std::filesystem::remove(dir / "blocker");
  analytics.Design("WeekCompleted");
  analytics.Flush();
  EXPECT_EQ(dir.Read("blocker/save/analytics.jsonl"),
            R"({"t":"2025-05-17T09:30:00.125Z","type":"design","name":"WeekCompleted"})"
            "\n");
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Events reach the file when the engine flushes, with the frame's save commit, not as they are logged.
TEST(AnalyticsLog, EventsReachTheFileAtTheFlushNotBefore) {
  TempDir dir;
  AnalyticsLog analytics(dir.path, FixedTime);
  analytics.Design("DayCompleted", 1.0f);
  EXPECT_EQ(dir.Read("analytics.jsonl"), "");
  analytics.Flush();
  const std::string line = R"({"t":"2025-05-17T09:30:00.125Z","type":"design","name":"DayCompleted","value":1})"
                           "\n";
  EXPECT_EQ(dir.Read("analytics.jsonl"), line);
  analytics.Flush();
  EXPECT_EQ(dir.Read("analytics.jsonl"), line) << "a flush writes each line once";
}

// A game killed after a frame's events were written but before its store committed them: the next start
// cuts those lines, so the win they report is logged once, when it is played again and stored. A store that
// knows no length, or a file shorter than it (replaced by hand), is left alone.
TEST(AnalyticsLog, EventsOfProgressTheStoreNeverCommittedAreCutAtTheNextStart) {
  TempDir dir;
  MemorySaveStore save;
  const std::string day1 = R"({"t":"2025-05-17T09:30:00.125Z","type":"design","name":"DayCompleted","value":1})"
                           "\n";
  const std::string day2 = R"({"t":"2025-05-17T09:30:00.125Z","type":"design","name":"DayCompleted","value":2})"
                           "\n";
  {
    AnalyticsLog killed(dir.path, FixedTime);
    killed.Design("DayCompleted", 1.0f);
    CommitTogether(killed, save);
    killed.Design("DayCompleted", 2.0f);
    killed.Flush();  // the kill comes here, before the store's commit
  }
  ASSERT_EQ(dir.Read("analytics.jsonl"), day1 + day2);
  EXPECT_EQ(save.GetInt(kAnalyticsLengthKey), static_cast<int>(day1.size()));
  AnalyticsLog next(dir.path, FixedTime);
  next.CutBackTo(save.GetInt(kAnalyticsLengthKey));
  EXPECT_EQ(dir.Read("analytics.jsonl"), day1);
  next.Design("DayCompleted", 2.0f);
  CommitTogether(next, save);
  EXPECT_EQ(dir.Read("analytics.jsonl"), day1 + day2);
  EXPECT_EQ(save.GetInt(kAnalyticsLengthKey), static_cast<int>((day1 + day2).size()));

  for (const long long length : {0LL, -1LL, 10000LL}) {
    AnalyticsLog(dir.path, FixedTime).CutBackTo(length);
    EXPECT_EQ(dir.Read("analytics.jsonl"), day1 + day2) << length;
  }
}

// The browser keeps the file small: past the bound the oldest lines go, whole, down to half of it, and the
// next commit stores the new length, so the cut is never mistaken for an uncommitted run's events.
TEST(AnalyticsLog, KeepNewestDropsTheOldestWholeLinesDownToHalfTheBound) {
  TempDir dir;
  MemorySaveStore save;
  std::string all;
  {
    AnalyticsLog log(dir.path, FixedTime);
    for (int day = 1; day <= 100; ++day) log.Design("DayCompleted", static_cast<float>(day));
    CommitTogether(log, save);
    all = dir.Read("analytics.jsonl");
  }
  const long long bound = static_cast<long long>(all.size()) / 4;
  AnalyticsLog next(dir.path, FixedTime);
  next.CutBackTo(save.GetInt(kAnalyticsLengthKey));
  next.KeepNewest(bound);
  const std::string kept = dir.Read("analytics.jsonl");
  EXPECT_LE(static_cast<long long>(kept.size()), bound / 2);
  EXPECT_GT(static_cast<long long>(kept.size()), bound / 2 - 100);  // less than one line short of it
  EXPECT_TRUE(all.ends_with(kept));
  EXPECT_TRUE(kept.starts_with(R"({"t":")")) << "starts on a whole line";
  next.Design("DayCompleted", 101.0f);
  CommitTogether(next, save);
  EXPECT_EQ(save.GetInt(kAnalyticsLengthKey), static_cast<int>(dir.Read("analytics.jsonl").size()));
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/analytics.jsonl.cut"));

  const std::string before = dir.Read("analytics.jsonl");
  AnalyticsLog(dir.path, FixedTime).KeepNewest(static_cast<long long>(before.size()));
  AnalyticsLog(dir.path, FixedTime).KeepNewest(0);
  EXPECT_EQ(dir.Read("analytics.jsonl"), before) << "within the bound, or no bound: untouched";
}

// A run killed mid-write left half a line: the next run's first event starts on a line of its own.
TEST(AnalyticsLog, ATornLastLineIsEndedBeforeTheNextRunAppends) {
  TempDir dir;
  const std::string whole = R"({"t":"2025-05-17T09:30:00.125Z","type":"init"})"
                            "\n";
  dir.Write("analytics.jsonl", whole + R"({"t":"2025-05-17T09:30:00.125Z","type":"desi)");
  AnalyticsLog(dir.path, FixedTime).Design("DayCompleted", 1.0f);
  EXPECT_EQ(dir.Read("analytics.jsonl"),
            whole +
                R"({"t":"2025-05-17T09:30:00.125Z","type":"desi)"
                "\n" +
                R"({"t":"2025-05-17T09:30:00.125Z","type":"design","name":"DayCompleted","value":1})"
                "\n");
}

// A link at the file's name is moved aside, and what it pointed at is never written.
TEST(AnalyticsLog, ALinkIsMovedAsideAndNotWrittenThrough) {
  TempDir dir, elsewhere;
  elsewhere.Write("victim.txt", "not yours\n");
  std::filesystem::create_symlink(elsewhere / "victim.txt", dir / "analytics.jsonl");
  LogCapture log;
  AnalyticsLog(dir.path, FixedTime).Initialize();
  EXPECT_EQ(elsewhere.Read("victim.txt"), "not yours\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "analytics.jsonl"));
  EXPECT_EQ(dir.Read("analytics.jsonl"), R"({"t":"2025-05-17T09:30:00.125Z","type":"init"})"
                                         "\n");
  EXPECT_TRUE(log.Contains("moved to"));
}

}  // namespace
}  // namespace sg
