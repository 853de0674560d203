// The running program: the engine with its services and content, driven by the command line's options.
// Run() returns the process exit code: 0 done, 2 bad arguments or files, 3 the autoplayer cannot play, 4 the
// run ended but its progress could not be saved (the save store kept failing to write).
//
// Without --headless the game opens its window (engine/render/GameWindow.h); closing it commits the save
// and quits. When no display answers (none named in the environment, or only SDL's offscreen driver), the
// program says so in one line and plays the career headless with the autoplayer instead, so ./play still
// does its main job on a server. --screenshot always draws offscreen, with or without a display.
// --mission KEY plays that mission every day, on a throwaway save (MissionSwitch.h).
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/MissionSwitch.h"

namespace sg {

class SqliteSaveStore;

class App {
 public:
  static constexpr int kExitNotSaved = 4;

  explicit App(Options options) : options_(std::move(options)) {}
  int Run();

 private:
  void FallBackWithoutDisplay();
  std::string ChooseSaveDir();
  static int CheckSaved(SqliteSaveStore& save, int code);

  Options options_;
  // NOTE: outlives Run's services, so a temporary save folder is removed only once they have closed it.
  std::unique_ptr<MissionSwitch> missionSwitch_;
};

}  // namespace sg
