/*
 * Starts programs through the shell and gathers what they print and how they end. An autoplayed
 * game takes the same path; its timings line is then cut out of the output, and the frame count in
 * it is compared with the budget to tell a finished run from a stopped one. Saved values are read
 * directly from the SQLite file, opened read-only.
 */
#include "tests/support/ProgramRun.h"

#include <sqlite3.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <regex>

namespace sg::test {

ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  // Reads to the end of the output before pclose, so a talkative program cannot block on a full
  // pipe while this side waits for it.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

namespace {

// Takes the game's --timings line out of `run.output` and returns the frames it ran (-1 without the line).
long long TakeTimingsLine(ProgramRun& run) {
  static const std::regex line(R"(seagull: timings [^\n]* simulated_s=([0-9.]+) frames=([0-9]+)\n?)");
  std::smatch m;
  if (!std::regex_search(run.output, m, line)) return -1;
  run.gameSeconds = std::stod(m[1]);
  const long long frames = std::stoll(m[2]);
  // The match refers into run.output, so both numbers are taken out before the erase invalidates
  // it.
  run.output.erase(m.position(0), m.length(0));
  return frames;
}

}  // namespace

ProgramRun RunAutoplayedGame(const std::string& args, const std::string& dataHome, double budgetSeconds) {
  const std::string env = dataHome.empty() ? "" : "XDG_DATA_HOME=" + dataHome + " ";
  // 240 s gives 14400 frames.
  const long long budgetFrames = std::llround(budgetSeconds * 60.0);
  ProgramRun run =
      RunCommand(env + std::string(SEAGULL_BIN_DIR) + "/seagull --headless --autoplay --seed 7 " +
                 "--date-url http://127.0.0.1:9/date --timings --frames " + std::to_string(budgetFrames) + " " + args);
  // NOTE: a run that ends by itself on the budget's very last frame reads as stopped; at 1/60 s a frame
  // that is a coincidence no test relies on.
  if (TakeTimingsLine(run) == budgetFrames && run.exitCode == 0) {
    // Being stopped by the budget leaves exit code 0, so it is overwritten; a run that failed by
    // itself keeps its own code.
    run.exitCode = -1;
    run.outOfBudget = true;
    char line[128];
    std::snprintf(line, sizeof line,
                  "test harness: the run was stopped at its budget of %g s of game time, "
                  "before it ended by itself\n",
                  budgetSeconds);
    run.output += line;
  }
  return run;
}

int SavedInt(const std::string& saveDir, const SaveKey& key) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2((saveDir + "/save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM save WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
      // SQLITE_TRANSIENT has SQLite copy the key at once, so the text need not outlive this call.
      sqlite3_bind_text(query, 1, key.Name().data(), static_cast<int>(key.Name().size()), SQLITE_TRANSIENT);
      if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
    }
    // Finalizing a null statement does nothing, and the statement has to go before the close,
    // which would otherwise be refused.
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace sg::test
