/*
 * Writes each thing down the moment it is known, so the order of lines is the order of events. A
 * frame line joins two calls: FrameSeconds keeps the length, and the input's Poll writes it out
 * with the input. Every line but the last passes through Write, which hashes it; Finish then
 * closes the record with that hash.
 */
#include "app/RunRecorder.h"

#include <cinttypes>

#include "app/CommandLine.h"
#include "app/Recording.h"
#include "engine/core/Engine.h"

namespace sg {

std::unique_ptr<RunRecorder> RunRecorder::Open(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the recording " + path;
    return nullptr;
  }
  std::unique_ptr<RunRecorder> recorder(new RunRecorder(file, path));
  // hash_ has no initial value of its own, so this must come before the first Write.
  recorder->hash_ = recording::Fnv1a("");
  recorder->Write(Recording::kHeader);
  return recorder;
}

RunRecorder::~RunRecorder() { std::fclose(file_); }

void RunRecorder::Write(const std::string& line) const {
  if (finished_) return;  // a reply after the end belongs to no frame of the run
  const std::string text = line + "\n";
  hash_ = recording::Fnv1a(text, hash_);
  std::fputs(text.c_str(), file_);
}

void RunRecorder::Adopt(Options& options) {
  Write("scene " + recording::Escape(options.scene));
  Write("mission " + recording::Escape(options.mission));
  if (options.location >= 0) Write("location " + std::to_string(options.location));
}

uint64_t RunRecorder::Seed(uint64_t wanted) {
  Write("seed " + std::to_string(wanted));
  return wanted;
}

WebFetch& RunRecorder::Web(WebFetch& real) {
  web_ = &real;
  return *this;
}

// The clock is read once, and the same value is noted and returned. The function holds this, so
// the recorder has to outlive it.
AnalyticsLog::Clock RunRecorder::Clock() {
  return [this] {
    const auto now = std::chrono::system_clock::now();
    Write("clock " + std::to_string(static_cast<int64_t>(now.time_since_epoch().count())));
    return now;
  };
}

void RunRecorder::Attach(Engine& engine) {
  engine_ = &engine;
  // Saved before it is replaced; the other way round input_ would be the recorder itself and Poll
  // would call itself without end.
  input_ = engine.GetInputBackend();
  engine.SetInputBackend(this);
}

double RunRecorder::FrameSeconds(Engine&, double measured) {
  seconds_ = measured;
  return measured;
}

void RunRecorder::Focus(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Write(paused ? "pause 1" : "pause 0");
}

// NOTE: the screen's size is read here, after the window's events and before the frame uses it.
void RunRecorder::Poll(InputState& state) {
  if (input_) input_->Poll(state);
  if (engine_ && engine_->screenSize != screen_) {
    screen_ = engine_->screenSize;
    Write("screen " + recording::Float(screen_.x) + " " + recording::Float(screen_.y));
  }
  std::string input = recording::InputLine(state);
  // NOTE: most frames hold what the one before held; "=" keeps a day's recording to a few kilobytes.
  if (input == lastInput_) input = "=";
  else lastInput_ = input;
  Write("frame " + recording::Float(seconds_) + " " + input);
  // Counted after the line is out, so frames_ - 1 is the 0-based number of the frame last polled:
  // with 13 polled, a reply is noted for frame 12.
  ++frames_;
}

void RunRecorder::Get(const std::string& url, Done done) {
  web_->Get(url, [this, url, done = std::move(done)](const WebReply& reply) {
    Write("reply " + std::to_string(frames_ - 1) + (reply.error ? " 1 " : " 0 ") + recording::Escape(url) + " " +
          recording::Escape(reply.body) + " " + recording::Escape(reply.errorText));
    if (done) done(reply);
  });
}

bool RunRecorder::IsReachable(std::string_view url) const {
  const bool reachable = web_->IsReachable(url);
  Write(reachable ? "reach 1" : "reach 0");
  return reachable;
}

void RunRecorder::Poll() { web_->Poll(); }

void RunRecorder::Finish(int code) {
  if (finished_) return;
  finished_ = true;
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, hash_);
  // Goes round Write, which drops lines once finished_ is set, as the end line is not part of the
  // hash it carries. Load takes codes from 0 to 255.
  std::fprintf(file_, "end %lld %d %s\n", frames_, code, hex);
  std::fflush(file_);
}

}  // namespace sg
