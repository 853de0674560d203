// Running the built programs from a test: the exit code and the output of a command, the game itself
// headless with its autoplayer, and what a run committed to its save folder.
#pragma once

#include <string>

#include "engine/services/SaveKey.h"

namespace sg::test {

struct ProgramRun {
  int exitCode = -1;   // -1 when the command could not be run or ended by a signal
  std::string output;  // standard output and standard error together
};

// Runs `command` through the shell.
ProgramRun RunCommand(const std::string& command);

// The built `seagull --headless --autoplay --seed 7` with these arguments. No date service listens on port
// 9, so the date check fails quietly. `dataHome` (when given) becomes the XDG data folder.
ProgramRun RunAutoplayedGame(const std::string& args, const std::string& dataHome = "");

// An integer of <saveDir>/save.db as the game committed it; -1 when the key or the file is missing.
int SavedInt(const std::string& saveDir, const SaveKey& key);

}  // namespace sg::test
