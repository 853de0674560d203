// The real save store: <save-dir>/save.db, an SQLite file with one table
// `save(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)` holding an INTEGER or a REAL per key.
//
// The values live in memory, which is the truth for reads; Commit writes the keys changed since the last
// commit in one transaction (WAL, synchronous=FULL), so a killed process keeps every committed frame and a
// frame's writes land together or not at all.
//
// Faults never stop the game:
//   - a file that is not a database, fails PRAGMA quick_check, holds a save table of another shape, or is
//     not a regular file at all (a folder, a symbolic link) is renamed to save.db.corrupt-<UTC time> (its
//     -wal beside it) and a fresh store starts, with one warning; a journal file that is a link is renamed
//     aside too: nothing is ever written through a link;
//   - a value a hand edit left odd is read as well as it can be, with one warning naming the key: numeric
//     text as its number, a real read as an integer as its whole part, anything else as 0;
//   - when the file cannot be opened or written (read-only folder, full disk), the game goes on with the
//     values in memory and every Commit retries; one warning when it starts failing, one when it recovers.
//     A file that cannot be opened for writing is still read, with its -wal journal (the last frames of a
//     killed game); when that journal cannot be read, one more warning says the newest progress is missing.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/SaveStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sg {

class SqliteSaveStore : public SaveStore {
 public:
  // Opens (or creates, with its folder) <saveDir>/save.db and reads every value.
  explicit SqliteSaveStore(std::string saveDir);
  // Commits what is pending.
  ~SqliteSaveStore() override;
  SqliteSaveStore(const SqliteSaveStore&) = delete;
  SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

  int GetInt(const SaveKey& key) const override;
  float GetFloat(const SaveKey& key) const override;
  void SetInt(const SaveKey& key, int value) override { Set(key.Name(), value); }
  void SetFloat(const SaveKey& key, float value) override { Set(key.Name(), value); }
  bool HasKey(const SaveKey& key) const override { return values_.find(key.Name()) != values_.end(); }
  void Commit() override;
  // How many commits have written something since the store opened: the browser copies the folder to
  // its storage whenever this moves on.
  long long Commits() const { return commits_; }

  const std::string& Path() const { return path_; }
  // True while writes wait for a commit (after a failed one, until a retry succeeds).
  bool HasPendingWrites() const { return !dirty_.empty(); }

 private:
  using Value = std::variant<int, float>;
  struct Entry {
    Value value;
    bool dirty = false;
  };
  using Map = std::map<std::string, Entry, std::less<>>;
  enum class OpenResult { Ok, Corrupt, Failed };

  void Set(std::string_view key, Value value);
  void OpenAtStart();
  // atStart: also checks the file and reads every value.
  OpenResult Connect(bool atStart, std::string& error);
  OpenResult QuickCheck(std::string& error);
  // These two return an SQLite result code. LoadFrom replaces the values by the file's.
  int Configure();
  int LoadFrom(sqlite3* db);
  void LoadInteger(const std::string& key, int64_t value);
  void LoadOddValue(const std::string& key, sqlite3_stmt* select);
  void LoadReadOnly();
  void LoadImmutable();
  bool LoadCopyWithJournal();
  bool WriteDirty(std::string& error);
  void SetAside(const std::string& reason);
  void SetAsideLinkedJournals();
  bool HasOurTable();
  void Disconnect();
  void ReportFailure(const std::string& error);

  std::string dir_, path_;
  Map values_;
  std::vector<Map::iterator> dirty_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  mutable std::set<std::string, std::less<>> noted_;  // keys whose odd value has been logged
  long long commits_ = 0;
  bool failing_ = false;  // a failure has been reported and no commit has succeeded since
};

}  // namespace sg
