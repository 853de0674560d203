// The window module: the executable links no window library, finds the module relative to itself (as in
// the build tree, so in an installed bin/ and lib/), and without it still plays headless but refuses a
// window with one line and exit 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int exitCode = -1;
  std::string output;
};

Ran Shell(const std::string& command) {
  Ran ran;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) ran.output += buffer;
  const int status = pclose(pipe);
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

TEST(WindowModuleTest, TheExecutableLinksNoWindowLibrary) {
  const Ran ldd = Shell("ldd " + std::string(SEAGULL_BIN_DIR) + "/seagull");
  ASSERT_EQ(ldd.exitCode, 0) << ldd.output;
  EXPECT_NE(ldd.output.find("libengine.so"), std::string::npos) << ldd.output;
  for (const char* library : {"libengine_render", "libSDL2", "libepoxy", "libGL", "libEGL", "libX11", "libwayland"})
    EXPECT_EQ(ldd.output.find(library), std::string::npos) << library << " in\n" << ldd.output;
}

// A copy of the executable in <folder>/bin, with the module in <folder>/lib or not. The copy still finds the
// engine's own libraries through its run path into the build tree.
TEST(WindowModuleTest, TheModuleIsFoundBesideTheExecutableAndItsAbsenceIsOneLine) {
  test::TempDir dir;
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "lib");
  fs::copy_file(std::string(SEAGULL_BIN_DIR) + "/seagull", dir / "bin/seagull");
  const std::string game = dir / "bin/seagull";
  const std::string save = " --save-dir " + dir / "save";
  const std::string shot = " --screenshot " + dir / "shot.png" + " --frames 2";

  const Ran missing = Shell(game + shot + save);
  EXPECT_EQ(missing.exitCode, 2);
  const std::string module = fs::path(dir / "lib/libengine_render.so").lexically_normal().string();
  EXPECT_EQ(missing.output, "seagull: cannot load the window module " + module +
                                ": cannot open shared object file: No such file or directory (--headless plays "
                                "without it)\n");
  const Ran headless = Shell(game + " --headless --frames 3" + save);
  EXPECT_EQ(headless.exitCode, 0) << headless.output;

  fs::copy_file(fs::path(SEAGULL_BIN_DIR) / "../lib/libengine_render.so", dir / "lib/libengine_render.so");
  const Ran drawn = Shell(game + shot + save);
  EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "shot.png"));
}

}  // namespace
}  // namespace sg
