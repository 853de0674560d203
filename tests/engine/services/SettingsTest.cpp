// Settings from settings.json (good, partial, bad and missing files) and the save folder's location and
// creation.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/base/Log.h"
#include "engine/services/SaveDir.h"
#include "engine/services/Settings.h"
#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

using test::TempDir;

// An absent file is the normal first start, so unlike an unreadable or malformed one it must not
// log anything. The capture is made before the load because it has to be in place when a line
// would be written.
TEST(Settings, MissingFileGivesTheDefaultsSilently) {
  TempDir dir;
  LogCapture log;
  const Settings s = LoadSettings(dir.path);
  EXPECT_EQ(s.dateServiceUrl, "http://127.0.0.1:8642/date");
  EXPECT_EQ(s.windowWidth, 540);
  EXPECT_EQ(s.windowHeight, 960);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Settings, FileValuesReplaceTheDefaults) {
  TempDir dir;
  // The URL, width, height and fullscreen here all differ from the defaults checked above (720
  // against 540, for example), so a key that was skipped would show up as its default.
  dir.Write("settings.json",
            R"({"date_service_url": "https://time.example/now", "window_width": 720, "window_height": 1280,
                "fullscreen": true, "sound": false})");
  LogCapture log;
  const Settings s = LoadSettings(dir.path);
  EXPECT_EQ(s.dateServiceUrl, "https://time.example/now");
  EXPECT_EQ(s.windowWidth, 720);
  EXPECT_EQ(s.windowHeight, 1280);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_FALSE(s.sound);
  EXPECT_EQ(s.file, dir / "settings.json") << "where the menu's switches write";
  EXPECT_TRUE(log.Lines().empty());
}

// A switch writes its key and leaves every other one as the player wrote it; a file that was no
// settings at all gives way to one that is.
TEST(Settings, RememberingAKeyKeepsTheOthers) {
  // widthAfter tells a merge from a rewrite: 720 can only come from the player's own file, while
  // 540 is the default that remains when there was nothing usable to keep.
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file
    int widthAfter;
  };
  for (const Case& c : {Case{"no file yet", nullptr, 540}, Case{"the player's file", R"({"window_width": 720})", 720},
                        Case{"a broken file", "{not json", 540}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.before) dir.Write("settings.json", c.before);
    // This write runs before the capture starts, so the empty log below speaks only for reading
    // the result back, not for what the write may say about a broken file.
    EXPECT_TRUE(RememberSetting(dir / "settings.json", "sound", false));
    LogCapture log;
    Settings s = LoadSettings(dir.path);
    EXPECT_FALSE(s.sound);
    EXPECT_EQ(s.windowWidth, c.widthAfter);
    EXPECT_TRUE(log.Lines().empty()) << "the file reads back cleanly";
    // The second write goes through the path LoadSettings returned and flips the value back, so it
    // covers replacing a key that is already in the file.
    EXPECT_TRUE(RememberSetting(s.file, "sound", true));
    EXPECT_TRUE(LoadSettings(dir.path).sound);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.new"));
  }
}

TEST(Settings, AFileThatCannotBeWrittenIsOneWarning) {
  TempDir dir;
  LogCapture log;
  // The parent folder does not exist and is not created on the way, so the write fails and the
  // caller learns it from the false result as well as from the log.
  EXPECT_FALSE(RememberSetting(dir / "missing-folder/settings.json", "sound", false));
  // This is an ASSERT because the next check indexes Lines()[0], which needs at least one line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("missing-folder/settings.json")) << log.Lines()[0].text;
  // An empty path counts as success, which keeps false for a write that was tried and failed.
  EXPECT_TRUE(RememberSetting("", "sound", false)) << "no file: nothing to write";
}

// Only the URL, the window size and fullscreen of expected are compared; a case that is to cover
// another field needs a new check in the loop.
struct BadCase {
  const char* text;
  Settings expected;
  const char* mentions;  // in the one warning, besides the file's path
};

// Keys are judged one by one. With a width of -5, a height of 800 and a URL of 42, the width and
// URL return to their defaults while the height stays 800.
TEST(Settings, BadValuesFallBackWithOneWarningNamingTheFile) {
  const Settings defaults;
  Settings urlOnly;
  urlOnly.dateServiceUrl = "http://10.0.0.2:8642/date";
  Settings heightOnly;
  heightOnly.windowHeight = 800;
  // The first three texts fail as a whole, and [1, 2] shows that valid JSON is not enough without
  // an object at the top. In the fourth, two bad keys share one warning, joined by a semicolon.
  // Values are not converted: 1 is not taken for true, and 2.5 is not rounded to a width.
  const BadCase cases[] = {
      {"{ not json", defaults, "not a JSON object"},
      {"", defaults, "not a JSON object"},
      {"[1, 2]", defaults, "not a JSON object"},
      {R"({"date_service_url": "http://10.0.0.2:8642/date", "window_width": "wide", "fullscreen": 1})", urlOnly,
       R"(ignored "window_width" (should be a whole number from 1 to 65536); "fullscreen" (should be true or false))"},
      {R"({"window_width": -5, "window_height": 800, "date_service_url": 42})", heightOnly, R"("window_width")"},
      {R"({"window_width": 2.5, "window_height": 800})", heightOnly, R"("window_width")"},
      {R"({"window_height": 800, "volume": 3})", heightOnly, R"("volume" (unknown key))"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    dir.Write("settings.json", c.text);
    LogCapture log;
    const Settings s = LoadSettings(dir.path);
    EXPECT_EQ(s.dateServiceUrl, c.expected.dateServiceUrl);
    EXPECT_EQ(s.windowWidth, c.expected.windowWidth);
    EXPECT_EQ(s.windowHeight, c.expected.windowHeight);
    EXPECT_EQ(s.fullscreen, c.expected.fullscreen);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains(dir / "settings.json")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(c.mentions)) << log.Lines()[0].text;
  }
}

// What stands at settings.json may be no settings file at all: nothing hangs, nothing big is read or
// printed; the defaults and one short line.
TEST(Settings, OddFilesGiveTheDefaultsWithOneShortWarning) {
  struct Case {
    const char* name;
    std::function<void(TempDir&)> make;
    const char* mentions;
  };
  // Opening a FIFO with no writer can block, and /dev/zero has no end, so both must be turned down
  // by the kind of file and not by trying to read them. The folder case pins only the file's name
  // in the message, not the reason given.
  const Case cases[] = {
      {"a FIFO", [](TempDir& d) { mkfifo((d / "settings.json").c_str(), 0600); }, "not a regular file"},
      {"a link to /dev/zero", [](TempDir& d) { std::filesystem::create_symlink("/dev/zero", d / "settings.json"); },
       "not a regular file"},
      {"a folder", [](TempDir& d) { std::filesystem::create_directory(d / "settings.json"); }, "settings.json"},
      {"a file of 100 kB",
       [](TempDir& d) {
         // The text is valid JSON and begins with fullscreen set to true, so the check that
         // fullscreen stays false proves that nothing from an oversized file is used.
         d.Write("settings.json", "{\"fullscreen\": true, \"x\": \"" + std::string(100000, 'a') + "\"}");
       },
       "too big"},
      {"a long unknown key and many of them",
       [](TempDir& d) {
         // That makes 201 unknown keys, the first 5000 characters long. Listing them all, or even
         // that one in full, would break the 400 character limit below, so the warning has to
         // shorten names and sum up the rest.
         std::string text = "{\"" + std::string(5000, 'k') + "\": 1";
         for (int i = 0; i < 200; ++i) text += ", \"key" + std::to_string(i) + "\": 1";
         d.Write("settings.json", text + "}");
       },
       "more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    LogCapture log;
    const Settings s = LoadSettings(dir.path);
    EXPECT_EQ(s.windowWidth, Settings{}.windowWidth);
    EXPECT_FALSE(s.fullscreen);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(c.mentions)) << log.Lines()[0].text;
    EXPECT_LT(log.Lines()[0].text.size(), 400u) << log.Lines()[0].text.substr(0, 200);
  }
}

// Sets an environment variable for the scope, restoring the old value (or its absence) after.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may no longer be valid
    // once the variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    // An unset variable and one set to an empty string are different states: the optional is empty
    // only for the first, so the second is put back as empty and not removed.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SaveDir, DefaultFollowsXdgDataHomeElseHome) {
  // HOME is fixed for the whole test, so the fallback path does not depend on who runs it. The
  // inner scopes end each XDG_DATA_HOME override before the next one begins.
  EnvVar home("HOME", "/home/gull");
  {
    EnvVar xdg("XDG_DATA_HOME", "/data/gull");
    EXPECT_EQ(DefaultSaveDir(), "/data/gull/seagull-days");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(DefaultSaveDir(), "/home/gull/.local/share/seagull-days");
  }
  EnvVar xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DefaultSaveDir(), "/home/gull/.local/share/seagull-days");
}

TEST(SaveDir, CreatesMissingFoldersPrivately) {
  TempDir dir;
  const mode_t oldMask = umask(0);  // so a lax umask cannot hide a mode we forgot
  EXPECT_EQ(CreateSaveDir(dir / "a/b/seagull-days"), "");
  EXPECT_EQ(CreateSaveDir(dir / "a/b/seagull-days/"), "") << "an existing folder is fine";
  EXPECT_EQ(CreatePrivateFile(dir / "a/b/seagull-days/save.db"), "");
  // The umask belongs to the whole process, so it is restored before the ASSERTs below, which
  // could leave the test early.
  umask(oldMask);
  // The parents made on the way are checked as well as the last folder, since all three were
  // missing.
  for (const char* path : {"a", "a/b", "a/b/seagull-days"}) {
    struct stat st {};
    ASSERT_EQ(stat((dir / path).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << path;
  }
  struct stat st {};
  ASSERT_EQ(stat((dir / "a/b/seagull-days/save.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  dir.Write("file", "x");
  EXPECT_NE(CreateSaveDir(dir / "file").find("not a folder"), std::string::npos);
  // Here the parent is a regular file, so creation fails, and the message must name the full path
  // that was asked for.
  EXPECT_NE(CreateSaveDir(dir / "file/sub").find(dir / "file/sub"), std::string::npos);
}

}  // namespace
}  // namespace sg
