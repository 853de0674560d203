// The running program: the engine with its services and content, driven by the command line's options.
// Run() returns the process exit code: 0 done, 2 bad arguments or files, 3 the autoplayer cannot play.
//
// Without --headless the game opens its window (engine/render/GameWindow.h); closing it commits the save
// and quits. When no display answers (none named in the environment, or only SDL's offscreen driver), the
// program says so in one line and plays the career headless with the autoplayer instead, so ./play still
// does its main job on a server. --screenshot always draws offscreen, with or without a display.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace sg {

class App {
 public:
  explicit App(Options options) : options_(std::move(options)) {}
  int Run();

 private:
  void FallBackWithoutDisplay();
  std::string ChooseSaveDir();

  Options options_;
};

}  // namespace sg
