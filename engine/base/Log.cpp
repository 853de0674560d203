/*
 * Echoes a line to stderr when its level reaches the echo level, then hands it to the sinks in the
 * order they were added. Sinks, next id and echo level sit in one state shared by the whole
 * process. LogCapture is a sink bound to an object's lifetime.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <utility>

namespace sg {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  LogLevel echo = LogLevel::Warning;
};

// Built at first use, so a line logged during another file's static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  std::string text(line);
  if (level >= s.echo) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
  // NOTE: a sink may add or remove sinks; walk a copy.
  auto sinks = s.sinks;
  // A sink removed during this walk still gets the line; one added during it does not.
  for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  s.sinks.emplace_back(s.nextId, std::move(sink));
  // Ids only count up, so a stale id cannot remove a later sink.
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoLevel(LogLevel level) { State().echo = level; }

LogCapture::LogCapture() {
  // The sink holds `this`, so the destructor must remove it and the object must not be copied.
  sink_ = Log::AddSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view text) const {
  for (const Line& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const Line& l : lines_) n += l.text == text;
  return n;
}

}  // namespace sg
