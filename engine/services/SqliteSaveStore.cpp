#include "engine/services/SqliteSaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/services/SaveDir.h"

namespace sg {
namespace {

bool IsCorruption(int rc) {
  // An extended result code keeps its primary code in the low byte: 267 & 0xff is 11,
  // SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// SQLite URIs need %, ? and # (and anything unusual) escaped; an arbitrary save folder may hold them.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  // Unsigned, so that a byte above 127 prints as two hex digits and not as a negative int. A space
  // becomes %20, # becomes %23.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?" + query;
}

std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

// At most 40 characters of a value, for a log line.
std::string Excerpt(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return text.size() > 40 ? out + "..." : out;
}

// A larger file is no save of ours: it is not copied to read it.
constexpr off_t kCopyLimit = off_t{64} << 20;

// Copies a regular file (never through a link) to a new file of mode 0600. False on any failure.
bool CopyFile(const std::string& from, const std::string& to) {
  // NOTE: O_NONBLOCK: a FIFO planted as the journal would otherwise hang the open.
  const int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (in < 0 || fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kCopyLimit) {
    if (in >= 0) close(in);
    return false;
  }
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool ok = out >= 0;
  char buffer[1 << 16];
  for (ssize_t n; ok && (n = read(in, buffer, sizeof buffer)) != 0;) ok = n > 0 && write(out, buffer, n) == n;
  close(in);
  return out >= 0 && close(out) == 0 && ok;
}

// Something is there that may hold frames: an empty journal holds none, a link or a FIFO cannot be read.
bool HoldsJournal(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0);
}

// A fresh private folder under the system's temporary folder; empty when none can be made.
std::string MakeScratchDir() {
  std::error_code error;
  const std::filesystem::path tmp = std::filesystem::temp_directory_path(error);
  std::string pattern = (error ? std::filesystem::path("/tmp") : tmp).string() + "/seagull-save-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

bool Exec(sqlite3* db, const char* sql, int& rc) {
  rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK;
}

}  // namespace

// path_ is built from dir_, so dir_ must stay declared before it; saveDir has already been moved
// from.
SqliteSaveStore::SqliteSaveStore(std::string saveDir) : dir_(std::move(saveDir)), path_(dir_ + "/save.db") {
  OpenAtStart();
}

SqliteSaveStore::~SqliteSaveStore() {
  // Needs the connection, or opens one when writes are pending, so it comes before Disconnect.
  Commit();
  Disconnect();
}

int SqliteSaveStore::GetInt(const SaveKey& key) const {
  auto it = values_.find(key.Name());
  if (it == values_.end()) return 0;
  if (const int* v = std::get_if<int>(&it->second.value)) return *v;
  const float f = std::get<float>(it->second.value);
  const int whole = WholePart(f);
  if (noted_.insert(it->first).second) {
    Log::Warning("save store: \"" + it->first + "\" holds " + Decimal(f) + ", not a whole number; read as " +
                 std::to_string(whole));
  }
  return whole;
}

float SqliteSaveStore::GetFloat(const SaveKey& key) const {
  auto it = values_.find(key.Name());
  if (it == values_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second.value);
  return v ? *v : 0.0f;
}

// The variant compares the type before the value: 1 and 1.0f differ, so storing the other type
// counts as a change. A new key is queued even when its value is 0, which lets HasKey hold after a
// restart.
void SqliteSaveStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{value}).first;
  } else if (it->second.value == value) {
    return;  // the same value again changes nothing to commit
  } else {
    it->second.value = value;
  }
  // The flag keeps a key in dirty_ at most once; several sets between commits write just the last
  // value. The stored iterators stay valid because map insertions do not move entries, and values_
  // is cleared only during the start, while dirty_ is empty.
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(it);
  }
}

void SqliteSaveStore::Commit() {
  if (dirty_.empty()) return;
  std::string error;
  if (!db_ && Connect(false, error) != OpenResult::Ok) return ReportFailure(error);
  if (!WriteDirty(error)) {
    // NOTE: reconnecting on the next try is what recovers a connection SQLite opened read-only.
    Disconnect();
    return ReportFailure(error);
  }
  for (Map::iterator it : dirty_) it->second.dirty = false;
  dirty_.clear();
  ++commits_;
  if (failing_) {
    failing_ = false;
    Log::Warning("save store: " + path_ + " is written again");
  }
}

void SqliteSaveStore::OpenAtStart() {
  std::string error;
  OpenResult result = Connect(true, error);
  // The second Connect finds the name free once the damaged file has moved, and creates a new
  // database there. If the move failed, it reports corruption again and the game goes on in
  // memory.
  if (result == OpenResult::Corrupt) {
    SetAside(error);
    result = Connect(true, error);
  }
  if (result == OpenResult::Ok) return;
  values_.clear();  // what a damaged file gave before the failure
  ReportFailure(error);
  // A file we cannot open for writing may still be readable (a read-only folder keeps SQLite from making
  // its -shm file): play on its values, or the first commit that works would overwrite them with a new game.
  if (result == OpenResult::Failed && Exists(path_)) LoadReadOnly();
}

SqliteSaveStore::OpenResult SqliteSaveStore::Connect(bool atStart, std::string& error) {
  error = CreateSaveDir(dir_);
  if (!error.empty()) return OpenResult::Failed;
  if (IsUnusableFile(path_)) {
    error = IsSymlink(path_) ? "it is a symbolic link" : "it is not a regular file";
    return OpenResult::Corrupt;
  }
  SetAsideLinkedJournals();
  error = CreatePrivateFile(path_);
  if (!error.empty()) return OpenResult::Failed;
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc == SQLITE_OK && atStart) {
    const OpenResult check = QuickCheck(error);
    if (check != OpenResult::Ok) {
      Disconnect();
      return check;
    }
  }
  if (rc == SQLITE_OK && !HasOurTable()) {
    Disconnect();
    error = "its save table is not ours (another program's database?)";
    return OpenResult::Corrupt;
  }
  if (rc == SQLITE_OK) rc = Configure();
  if (rc == SQLITE_OK && atStart) rc = LoadFrom(db_);
  if (rc == SQLITE_OK) return OpenResult::Ok;
  error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Disconnect();
  return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
}

void SqliteSaveStore::SetAsideLinkedJournals() {
  for (const char* suffix : kJournalSuffixes) {
    const std::string journal = path_ + suffix;
    if (!IsSymlink(journal)) continue;
    const std::string moved = MoveAside(journal, "link");
    Log::Warning("save store: " + journal + " is a symbolic link, " +
                 (moved.empty() ? "which could not be moved aside" : "moved to " + moved) +
                 "; the store never writes through a link");
  }
}

// A save table, when there is one, must be exactly save(key, value): a database of another shape is not a
// save of ours. (No table yet is a new store.)
bool SqliteSaveStore::HasOurTable() {
  sqlite3_stmt* info = nullptr;
  std::vector<std::string> columns;
  // Ordered by cid, the names can be compared as a list, so the same two columns in the other
  // order do not match either.
  if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('save') ORDER BY cid", -1, &info, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(info) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
      columns.emplace_back(name ? name : "");
    }
  }
  sqlite3_finalize(info);
  return columns.empty() || columns == std::vector<std::string>{"key", "value"};
}

int SqliteSaveStore::Configure() {
  // NOTE: the browser's file system has no shared memory for the WAL's index; a connection that keeps the
  // file to itself holds the index in its own memory instead (one game per save folder in any case).
#if defined(__EMSCRIPTEN__)
  constexpr const char* kLocking = "PRAGMA locking_mode=EXCLUSIVE;";
#else
  constexpr const char* kLocking = "";
#endif
  int rc = sqlite3_exec(
      db_,
      (std::string(kLocking) + "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                               "CREATE TABLE IF NOT EXISTS save(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
          .c_str(),
      nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO save(key, value) VALUES(?1, ?2)", -1, &upsert_, nullptr);
  return rc;
}

SqliteSaveStore::OpenResult SqliteSaveStore::QuickCheck(std::string& error) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  else
    error = sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  if (rc == SQLITE_ROW && verdict == "ok") return OpenResult::Ok;
  if (rc == SQLITE_ROW) {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the report is one log line
    error = "quick_check: " + verdict;
  }
  return rc == SQLITE_ROW || IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
}

int SqliteSaveStore::LoadFrom(sqlite3* db) {
  values_.clear();
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM save", -1, &select, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select);
    if (rc != SQLITE_ROW) break;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER:
        LoadInteger(key, sqlite3_column_int64(select, 1));
        break;
      case SQLITE_FLOAT:
        values_[key].value = static_cast<float>(sqlite3_column_double(select, 1));
        break;
      default:
        LoadOddValue(key, select);
        break;
    }
  }
  sqlite3_finalize(select);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqliteSaveStore::LoadInteger(const std::string& key, int64_t value) {
  const int whole = WholePart(static_cast<double>(value));
  values_[key].value = whole;
  if (whole == value) return;
  noted_.insert(key);
  Log::Warning("save store: \"" + key + "\" holds " + std::to_string(value) + ", beyond the integer range; read as " +
               std::to_string(whole));
}

// Only a hand-edited file holds text or blobs: numeric text ("2", " 2.7") counts as its number, anything else
// is left out (it reads 0). Either way one line says which key held what.
void SqliteSaveStore::LoadOddValue(const std::string& key, sqlite3_stmt* select) {
  const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
  const std::string text(raw ? raw : "", raw ? static_cast<size_t>(sqlite3_column_bytes(select, 1)) : 0);
  const std::string shown = "\"" + key + "\" holds '" + Excerpt(text) + "'";
  char* end = nullptr;
  const double number = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
  const bool numeric = end && end != text.c_str() &&
                       std::all_of(static_cast<const char*>(end), text.c_str() + text.size(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)); }) &&
                       std::isfinite(number) && text.find('\0') == std::string::npos;
  if (!numeric) {
    Log::Warning("save store: " + shown + ", not a number; it reads 0");
    return;
  }
  if (number == std::trunc(number))
    values_[key].value = WholePart(number);
  else
    values_[key].value = static_cast<float>(number);
  noted_.insert(key);  // this line says it all: no second one when it is read as an integer
  Log::Warning("save store: " + shown + " as text; read as the number " + Decimal(number));
}

// A store that cannot be opened for writing after a kill still has its last frames in the -wal. SQLite
// reads a -wal only through its -shm index, which a read-only folder cannot hold, and `immutable` skips
// both; so the file and its journal are read from a private copy, where SQLite rebuilds the index.
void SqliteSaveStore::LoadReadOnly() {
  const std::string journal = path_ + "-wal";
  const bool hasJournal = HoldsJournal(journal);
  if (hasJournal && LoadCopyWithJournal()) return;
  LoadImmutable();
  if (hasJournal)
    Log::Warning("save store: the newest progress, in " + journal + ", cannot be read; playing the progress " + path_ +
                 " holds before it");
}

void SqliteSaveStore::LoadImmutable() {
  sqlite3* db = nullptr;
  const std::string uri = FileUri(path_, "immutable=1");
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
      LoadFrom(db) != SQLITE_OK)
    values_.clear();
  sqlite3_close(db);
}

bool SqliteSaveStore::LoadCopyWithJournal() {
  const std::string scratch = MakeScratchDir();
  if (scratch.empty()) return false;
  const std::string copy = scratch + "/save.db";
  bool ok = CopyFile(path_, copy) && CopyFile(path_ + "-wal", copy + "-wal");
  sqlite3* db = nullptr;
  ok = ok && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
  ok = ok && LoadFrom(db) == SQLITE_OK;
  sqlite3_close(db);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((copy + suffix).c_str());
  rmdir(scratch.c_str());
  if (!ok) values_.clear();
  return ok;
}

bool SqliteSaveStore::WriteDirty(std::string& error) {
  int rc = SQLITE_OK;
  bool ok = Exec(db_, "BEGIN IMMEDIATE", rc);
  for (size_t i = 0; ok && i < dirty_.size(); ++i) {
    const auto& [key, entry] = *dirty_[i];
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* v = std::get_if<int>(&entry.value))
      sqlite3_bind_int64(upsert_, 2, *v);
    else
      sqlite3_bind_double(upsert_, 2, std::get<float>(entry.value));
    rc = sqlite3_step(upsert_);
    ok = rc == SQLITE_DONE;
    sqlite3_reset(upsert_);
  }
  ok = ok && Exec(db_, "COMMIT", rc);
  if (ok) return true;
  error = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

void SqliteSaveStore::SetAside(const std::string& reason) {
  const std::string target = MoveAside(path_, "corrupt");
  const std::string note = target.empty() ? "could not be moved aside" : "moved to " + target;
  // The -wal belongs to the damaged file; left in place, SQLite would replay it into the fresh one.
  if (!target.empty() && Exists(path_ + "-wal")) std::rename((path_ + "-wal").c_str(), (target + "-wal").c_str());
  // The -shm is only an index of the -wal, which SQLite rebuilds.
  unlink((path_ + "-shm").c_str());
  Log::Warning("save store: " + path_ + " is damaged (" + reason + "), " + note + "; starting a fresh store");
}

void SqliteSaveStore::Disconnect() {
  // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
  // calls accept null, so a second Disconnect does nothing.
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteSaveStore::ReportFailure(const std::string& error) {
  // Commit may fail every frame; the flag keeps that to one line until a commit succeeds.
  if (failing_) return;
  failing_ = true;
  Log::Warning("save store: cannot write " + path_ + " (" + error +
               "); progress is kept in memory and saved once writing works again");
}

}  // namespace sg
