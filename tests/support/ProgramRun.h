// Running the built programs from a test: the exit code and the output of a command, the game itself
// headless with its autoplayer, and what a run committed to its save folder.
#pragma once

#include <string>

#include "engine/services/SaveKey.h"

namespace sg::test {

struct ProgramRun {
  int exitCode = -1;         // -1 when the command could not be run, ended by a signal or spent its budget
  std::string output;        // standard output and standard error together
  bool outOfBudget = false;  // an autoplayed run that was stopped at its budget before it ended by itself
  double gameSeconds = 0.0;  // the scaled game seconds an autoplayed run played
};

// Runs `command` through the shell.
ProgramRun RunCommand(const std::string& command);

// Game seconds an autoplayed run may play before the harness calls it stuck, unless the test gives its own:
// well above the longest run that uses it (five days of the poop mission, about 140 s) and well below the
// autoplayer's watchdog, which calls a run stuck only after 600 s without a won day.
inline constexpr double kAutoplayBudgetSeconds = 240.0;

// The built `seagull --headless --autoplay --seed 7` with these arguments. No date service listens on port
// 9, so the date check fails quietly. `dataHome` (when given) becomes the XDG data folder. The run plays at
// most `budgetSeconds` of game time (frames of 1/60 s, whatever the game's time scale): one that has not
// ended by then, a mission that cannot end, comes back with exit code -1, `outOfBudget` set and a last
// line saying so. NOTE: the budget is given as --frames and read back from --timings, whose line is left
// out of `output`; so `args` must hold neither.
ProgramRun RunAutoplayedGame(const std::string& args, const std::string& dataHome = "",
                             double budgetSeconds = kAutoplayBudgetSeconds);

// An integer of <saveDir>/save.db as the game committed it; -1 when the key or the file is missing.
int SavedInt(const std::string& saveDir, const SaveKey& key);

}  // namespace sg::test
