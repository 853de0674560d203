// The run-time modules: the executable links neither the window's libraries nor libcurl's, finds the
// modules relative to itself (as in the build tree, so in an installed bin/ and lib/); without the window
// module it still plays headless but refuses a window with one line and exit 2, and without the web fetch
// module it plays with one warning, the date service out of reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/services/TempDir.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

TEST(RunTimeModuleTest, TheExecutableLinksNeitherTheWindowNorTheWebLibraries) {
  const test::ProgramRun ldd = test::RunCommand("ldd " + std::string(SEAGULL_BIN_DIR) + "/seagull");
  ASSERT_EQ(ldd.exitCode, 0) << ldd.output;
  EXPECT_NE(ldd.output.find("libengine.so"), std::string::npos) << ldd.output;
  for (const char* library : {"libengine_render", "libSDL2", "libepoxy", "libGL", "libEGL", "libX11", "libwayland",
                              "libengine_web", "libcurl", "libssl", "libcrypto"})
    EXPECT_EQ(ldd.output.find(library), std::string::npos) << library << " in\n" << ldd.output;
}

// A copy of the executable in <folder>/bin, with the modules in <folder>/lib or not, and the content as an
// installed game has it, <folder>/content. The copy still finds the engine's own libraries through its run
// path into the build tree.
class RunTimeModuleCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "lib");
    fs::copy_file(std::string(SEAGULL_BIN_DIR) + "/seagull", game);
    fs::create_directory_symlink(SEAGULL_CONTENT_DIR, dir / "content");
  }
  void AddModule(const std::string& file) const {
    fs::copy_file(fs::path(SEAGULL_BIN_DIR) / "../lib" / file, dir / ("lib/" + file));
  }
  std::string Module(const std::string& file) const {
    return fs::path(dir / ("lib/" + file)).lexically_normal().string();
  }

  test::TempDir dir;
  const std::string game = dir / "bin/seagull";
  const std::string save = " --save-dir " + dir / "save";
  const std::string shot = " --screenshot " + dir / "shot.png" + " --frames 2";
};

TEST_F(RunTimeModuleCopyTest, WithoutTheWindowModuleAWindowIsOneLineAndExitTwo) {
  const test::ProgramRun missing = test::RunCommand(game + shot + save);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.output, "seagull: cannot load the window module " + Module("libengine_render.so") +
                                ": cannot open shared object file: No such file or directory (--headless plays "
                                "without it)\n");
  AddModule("libengine_render.so");
  AddModule("libengine_web.so");
  const test::ProgramRun drawn = test::RunCommand(game + shot + save);
  EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "shot.png"));
  EXPECT_EQ(drawn.output.find("unavailable"), std::string::npos) << drawn.output;
}

TEST_F(RunTimeModuleCopyTest, WithoutTheWebModuleADayIsPlayedWithOneWarning) {
  const test::ProgramRun day = test::RunCommand(game + " --headless --autoplay --days 1 --seed 7" + save);
  EXPECT_EQ(day.exitCode, 0) << day.output;
  EXPECT_NE(day.output.find("day 1  PoopGame  won"), std::string::npos) << day.output;
  const std::string warning = "warning: the web fetch is unavailable: cannot load its module " +
                              Module("libengine_web.so") + ": cannot open shared object file";
  const size_t at = day.output.find(warning);
  EXPECT_NE(at, std::string::npos) << day.output;
  EXPECT_EQ(day.output.find(warning, at + 1), std::string::npos) << "once";
}

}  // namespace
}  // namespace sg
