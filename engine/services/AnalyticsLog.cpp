/*
 * Writes analytics events as JSON lines to an append-only file. The event methods build the
 * fields, Append stamps them and collects the lines in memory, and Flush writes them in one go,
 * reopening the file if needed. CutBackTo and KeepNewest trim the file at startup, in that order
 * and before the first flush. All of them rely on length_ and brokenLine_ matching the file behind
 * fd_, which is why Open sets both afresh.
 */
#include "engine/services/AnalyticsLog.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/services/SaveDir.h"

namespace sg {
namespace {

using Json = nlohmann::ordered_json;

std::string Text(const Json& value) {
  // NOTE: replace, not throw, on bad UTF-8: a name the game built wrong must not end the frame.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Number(float value) {
  // JSON has no notation for NaN or infinity, so they are logged as null.
  if (!std::isfinite(value)) return nullptr;
  // 200.0f is logged as 200. The bound keeps the cast well inside the range of int64_t, beyond
  // which it would be undefined.
  if (value == std::trunc(value) && std::fabs(value) < 9.0e15f) return static_cast<int64_t>(value);
  // The float's shortest decimal, so 0.1f prints 0.1 and not the double 0.10000000149011612.
  char digits[32];
  const auto end = FloatToChars(digits, digits + sizeof digits, value).ptr;
  return std::strtod(std::string(digits, end).c_str(), nullptr);
}

std::string Timestamp(std::chrono::system_clock::time_point when) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  // Division truncates toward zero, so times before 1970 need one second less: -1 ms gives second
  // -1 here and millisecond 999 below, which is 23:59:59.999 of the day before.
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>((ms % 1000 + 1000) % 1000));
  return text;
}

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return "Start";
}

// A run killed in the middle of a write leaves a last line without its newline: the next event must not be
// glued to it.
bool EndsMidLine(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size == 0) return false;
  char last = '\n';
  // pread takes its own offset and leaves the file position alone; a failed read counts as a
  // finished line.
  return pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
}

}  // namespace

AnalyticsLog::AnalyticsLog(const std::string& saveDir, Clock clock)
    : dir_(saveDir), path_(saveDir + "/analytics.jsonl"), clock_(std::move(clock)) {
  Open();
}

AnalyticsLog::~AnalyticsLog() {
  Flush();
  if (fd_ >= 0) close(fd_);
}

void AnalyticsLog::Initialize() { Append(R"("type":"init")"); }

void AnalyticsLog::Progression(ProgressionStatus status, const std::vector<std::string>& names) {
  Append(R"("type":"progression","status":")" + std::string(StatusName(status)) + R"(","names":)" + Text(Json(names)));
}

void AnalyticsLog::Design(const std::string& name, std::optional<float> value) {
  std::string fields = R"("type":"design","name":)" + Text(Json(name));
  if (value) fields += R"(,"value":)" + Text(Number(*value));
  Append(fields);
}

void AnalyticsLog::Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                            const std::string& itemId) {
  Append(R"("type":"resource","flow":")" + std::string(flow == ResourceFlow::Source ? "Source" : "Sink") +
         R"(","currency":)" + Text(Json(currency)) + R"(,"amount":)" + Text(Number(amount)) + R"(,"itemType":)" +
         Text(Json(itemType)) + R"(,"itemId":)" + Text(Json(itemId)));
}

void AnalyticsLog::Append(const std::string& fields) {
  const std::string line = R"({"t":")" + Timestamp(clock_()) + R"(",)" + fields + "}\n";
  if (echo_) std::fputs(line.c_str(), stdout);
  pending_ += line;
}

void AnalyticsLog::Flush() {
  if (pending_.empty()) return;
  // The queue is emptied before anything can fail, so lines that cannot be written are dropped
  // rather than piling up in memory.
  const std::string lines = std::move(pending_);
  pending_.clear();
  if (fd_ < 0 && !Open()) return;
  // The leading newline ends a line left unfinished earlier, so only that one line is unreadable
  // and the new events start on their own.
  const std::string text = (brokenLine_ ? "\n" : "") + lines;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  length_ += static_cast<long long>(done);
  if (done == text.size()) {
    brokenLine_ = false;
    failing_ = false;
    return;
  }
  // If some bytes were written, the last of them tells whether the file now ends inside a line; if
  // none were, the file is unchanged and so is the flag.
  brokenLine_ = done > 0 ? text[done - 1] != '\n' : brokenLine_;
  Fail(std::strerror(errno));
}

// A file that is not open or is already short enough is left alone. Since the file is opened with
// O_APPEND, the next write lands at the new end without a seek.
void AnalyticsLog::CutBackTo(long long length) {
  if (length <= 0 || fd_ < 0 || length_ <= length) return;
  if (ftruncate(fd_, length) != 0) {
    Log::Warning("analytics: cannot cut " + path_ + " back to the " + std::to_string(length) +
                 " bytes the save knows of: " + std::strerror(errno));
    return;
  }
  Log::Info("analytics: cut " + std::to_string(length_ - length) + " bytes from " + path_ +
            ": events of a game that stopped before saving the progress they report");
  length_ = length;
  // The stored length may itself fall after an unfinished line, so the ending is checked again.
  brokenLine_ = EndsMidLine(fd_);
}

void AnalyticsLog::KeepNewest(long long maxBytes) {
  if (maxBytes <= 0 || fd_ < 0 || length_ <= maxBytes) return;
  std::string text(static_cast<size_t>(length_), '\0');
  if (pread(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return;
  // Whole lines only, the newest that fit in half the bound, so the file is not cut again at every start.
  const size_t from = text.find('\n', text.size() - static_cast<size_t>(maxBytes / 2));
  // With 1000 bytes and a bound of 400, the search starts at 800; a newline at 830 keeps bytes 831
  // to 999. If no newline is found, nothing is kept.
  const std::string kept = from == std::string::npos ? "" : text.substr(from + 1);
  const std::string temporary = path_ + ".cut";
  // A leftover from an interrupted cut would make the O_EXCL open below fail.
  unlink(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  const bool written = fd >= 0 && write(fd, kept.data(), kept.size()) == static_cast<ssize_t>(kept.size());
  if (fd >= 0) close(fd);
  // The log is replaced by a rename only once the copy is complete, so a failure before that
  // leaves the old file in place.
  if (!written || rename(temporary.c_str(), path_.c_str()) != 0) {
    unlink(temporary.c_str());
    Log::Warning("analytics: cannot cut " + path_ + " down to its newest events: " + std::strerror(errno));
    return;
  }
  Log::Info("analytics: dropped the oldest " + std::to_string(length_ - static_cast<long long>(kept.size())) +
            " bytes of " + path_ + " to stay within " + std::to_string(maxBytes));
  // The descriptor still refers to the file that was replaced, so writing through it would lose
  // events; Open attaches to the new one and measures it.
  close(fd_);
  fd_ = -1;
  Open();
}

bool AnalyticsLog::Open() {
  std::string error = CreateSaveDir(dir_);
  if (error.empty() && IsUnusableFile(path_)) {
    const std::string moved = MoveAside(path_, IsSymlink(path_) ? "link" : "odd");
    Log::Warning("analytics: " + path_ + " is not a regular file, " +
                 (moved.empty() ? "which could not be moved aside" : "moved to " + moved) +
                 "; events are never written through a link");
  }
  if (error.empty()) {
    // Reading is needed for EndsMidLine and KeepNewest, not just writing. O_NOFOLLOW makes the
    // open fail on a link at the final name, even one that appears after the check above.
    fd_ = open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ >= 0) {
      brokenLine_ = EndsMidLine(fd_);
      length_ = lseek(fd_, 0, SEEK_END);
      return true;
    }
    error = std::strerror(errno);
  }
  Fail(error);
  return false;
}

// Warns once per run of failures: failing_ is cleared only by a flush that writes all its text, so
// a successful reopen alone does not rearm the warning.
void AnalyticsLog::Fail(const std::string& error) {
  if (failing_) return;
  failing_ = true;
  Log::Warning("analytics: cannot write " + path_ + " (" + error + "); events are dropped until it works");
}

}  // namespace sg
