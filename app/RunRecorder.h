// --record FILE: writes what the run needs to be played again (app/Recording.h) while it plays. It reads
// through to the real input, web fetch and clock and notes what each gave; the end line goes out with the
// exit code (App::Quit), so a killed run leaves a truncated file, which a replay refuses.
// Every write and the close are checked: after the first that fails (a full disk, a file-size limit) it
// writes no more, and Finish says why, so that the run does not end as if the recording were whole.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/RunTape.h"
#include "engine/input/InputState.h"
#include "engine/services/WebFetch.h"

namespace sg {

class RunRecorder final : public RunTape, public InputBackend, public WebFetch {
 public:
  // Null, with `error` set, when the file cannot be made, or when `path` is one of the files the game
  // keeps in `saveDir` (the save store and its journals, the analytics, the settings, or a copy moved aside
  // from one of them): recording there would replace the player's progress.
  static std::unique_ptr<RunRecorder> Open(const std::string& path, const std::string& saveDir, std::string& error);
  ~RunRecorder() override;

  void Adopt(Options& options) override;
  uint64_t Seed(uint64_t wanted) override;
  WebFetch& Web(WebFetch& real) override;
  AnalyticsLog::Clock Clock() override;
  void Attach(Engine& engine) override;
  double FrameSeconds(Engine& engine, double measured) override;
  void Focus(bool paused) override;
  std::string Finish(int code) override;

  void Poll(InputState& state) override;  // the input's

  void Get(const std::string& url, Done done) override;
  bool IsReachable(std::string_view url) const override;
  void Poll() override;  // the web fetch's

 private:
  RunRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  void Write(const std::string& line) const;
  void Failed() const;

  std::FILE* file_;
  std::string path_;
  mutable uint64_t hash_;
  Engine* engine_ = nullptr;
  InputBackend* input_ = nullptr;  // the real input; null: none (a headless run without the autoplayer)
  WebFetch* web_ = nullptr;
  double seconds_ = 0.0;   // the frame's, noted until its input is polled
  Vec2 screen_{0.0f};      // the last written
  std::string lastInput_;  // the last frame's input as written out in full
  bool paused_ = false;
  long long frames_ = 0;  // polled so far
  bool finished_ = false;
  mutable std::string failure_;  // why the first write that failed did; empty: none has
};

}  // namespace sg
