// The analytics client of the running game: every event is appended to <save-dir>/analytics.jsonl, one
// JSON object a line, written when the engine flushes at a frame's save commit (Analytics.h says why),
// fields in this order:
//   {"t":"2025-05-17T09:30:00.125Z","type":"init"}
//   {"t":…,"type":"progression","status":"Start","names":["Day 1","Week 1","Beach Location"]}
//   {"t":…,"type":"design","name":"DayCompleted","value":1}          (no "value" when none is sent)
//   {"t":…,"type":"resource","flow":"Source","currency":"Dollar","amount":200,"itemType":"items","itemId":"Bench"}
// "t" is UTC with milliseconds. Numbers print as integers when whole, else as the shortest decimal that
// reads back as the same float. "t" is the time the event was logged, not written. Lines that cannot be
// written are dropped: one warning when writing starts to fail, and the next flush tries again. A last line a killed
// run left unterminated is ended before the first new event. The file is never opened through a symbolic link: a link
// (or a folder, a FIFO) at its name is moved aside with one warning. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/services/Analytics.h"

namespace sg {

class AnalyticsLog : public Analytics {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Opens (or creates, 0600, with its folder) <saveDir>/analytics.jsonl for appending. The clock stamps "t".
  explicit AnalyticsLog(const std::string& saveDir, Clock clock = std::chrono::system_clock::now);
  ~AnalyticsLog() override;
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  void Initialize() override;
  void Progression(ProgressionStatus status, const std::vector<std::string>& names) override;
  void Design(const std::string& name, std::optional<float> value = std::nullopt) override;
  void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                const std::string& itemId) override;

  void Flush() override;
  long long Written() const override { return length_; }
  // Cuts the file back to `length` bytes when it is longer: the lines past it were written by a game
  // that stopped before its store committed them (Analytics.h, CommitTogether). Call before the first
  // flush, with the length the store holds; 0 or less (a store from before lengths were kept, or one
  // that could not hold it) cuts nothing, and so does a file shorter than it. One log line says what was cut.
  void CutBackTo(long long length);

  // Keeps the file within `maxBytes`: when it is longer, the oldest lines go, down to the newest whole lines
  // in half of it (the browser's storage is small, and the page copies the whole file at every save). Call
  // after CutBackTo and before the first flush: the next commit stores the new length. 0 or less keeps all.
  void KeepNewest(long long maxBytes);

  const std::string& Path() const { return path_; }
  // Each line is also printed to stdout as it is logged (--verbose: in the browser, its console).
  void SetEcho(bool on) { echo_ = on; }

 private:
  // `fields` is the event's JSON after "t", without braces: "\"type\":\"init\"".
  void Append(const std::string& fields);
  bool Open();
  void Fail(const std::string& error);

  std::string dir_, path_;
  Clock clock_;
  int fd_ = -1;
  bool failing_ = false;     // a failure has been reported and no line has been written since
  bool brokenLine_ = false;  // a write stopped part-way: the file does not end with a newline
  std::string pending_;      // lines logged since the last flush
  long long length_ = -1;    // the file's length as written so far; -1 until it is open
  bool echo_ = false;
};

}  // namespace sg
