/*
 * Finds and creates the save folder and handles single files in it through plain POSIX calls.
 * Failures come back as return values: the two creators return a message that is empty on success,
 * while MoveAside returns the new name, empty on failure. The checks on single files use lstat, so
 * they judge a link itself and not its target.
 */
#include "engine/services/SaveDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace sg {
namespace {

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // NOTE: services started without an environment have no HOME; the password database still knows.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string Failure(const char* what, const std::string& path) {
  return std::string("cannot ") + what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string DefaultSaveDir() {
#if defined(__EMSCRIPTEN__)
  // The page mounts the browser's storage (IndexedDB) here before the game starts.
  return "/save";
#else
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/seagull-days";
  return HomeDir() + "/.local/share/seagull-days";
#endif
}

std::string CreateSaveDir(const std::string& dir) {
  if (dir.empty()) return "cannot create the save folder: empty path";
  // The search starts at 1 so that the leading slash of an absolute path does not give an empty
  // part: "/a/b" makes "/a", then find returns npos and substr yields the whole "/a/b".
  for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return Failure("create", part);
    if (slash == std::string::npos) break;
  }
  // mkdir also reports EEXIST when a plain file has the name, so the result is checked here; stat
  // follows links, so a link to a folder passes.
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) return Failure("open", dir);
  if (!S_ISDIR(st.st_mode)) return "cannot use " + dir + " as the save folder: not a folder";
  return {};
}

std::string CreatePrivateFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    // lstat may overwrite errno, and the message must tell why open failed.
    const int cause = errno;
    struct stat st {};
    const bool exists = lstat(path.c_str(), &st) == 0;
    errno = cause;
    return exists ? "cannot open " + path + " for writing: " + std::strerror(errno) : Failure("create", path);
  }
  close(fd);
  return {};
}

bool IsSymlink(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsUnusableFile(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string MoveAside(const std::string& path, const std::string& tag) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = path + "." + tag + "-" + stamp;
  std::string name = base;
  struct stat st {};
  // rename silently replaces a file already at the target, so taken names are skipped: base, then
  // base-2, base-3.
  for (int n = 2; lstat(name.c_str(), &st) == 0 && n < 100; ++n) name = base + "-" + std::to_string(n);
  return std::rename(path.c_str(), name.c_str()) == 0 ? name : std::string();
}

}  // namespace sg
