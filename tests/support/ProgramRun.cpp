#include "tests/support/ProgramRun.h"

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>

namespace sg::test {

ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

ProgramRun RunAutoplayedGame(const std::string& args, const std::string& dataHome) {
  const std::string env = dataHome.empty() ? "" : "XDG_DATA_HOME=" + dataHome + " ";
  return RunCommand(env + std::string(SEAGULL_BIN_DIR) + "/seagull --headless --autoplay --seed 7 " +
                    "--date-url http://127.0.0.1:9/date " + args);
}

int SavedInt(const std::string& saveDir, const SaveKey& key) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2((saveDir + "/save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM save WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(query, 1, key.Name().data(), static_cast<int>(key.Name().size()), SQLITE_TRANSIENT);
      if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace sg::test
