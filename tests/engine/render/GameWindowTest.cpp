// The window's habits, fed made-up SDL events: focus and minimising are the app pause and resume (the
// paused picture says so), F11 toggles fullscreen, Esc is the back key, closing asks to quit; the engine's
// screen is the drawable; the window's size fits the screen; and the executable's --screenshot works
// without a display.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <sys/wait.h>
#include <cstdlib>
#include <memory>
#include <string>

#include <stb/stb_image.h>

#include "engine/render/GameWindow.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// Checks a game window by handing it SDL events and looking at what reaches the engine. The
// fixture opens a 90 x 160 offscreen window, attaches it to a test game and adds a component that
// writes down each pause and resume as a letter, so a string shows both their number and their
// order. Pausing shows up as soon as an event is handled, while key and pointer state is read
// after a frame has run. The last tests instead start the built executable as a separate process
// and judge it by its exit code and the files it writes.
class PauseProbe : public Component {
 public:
  std::string moments;
  void OnPause() override { moments += "P"; }
  void OnResume() override { moments += "R"; }
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<uint8_t>(id);
  return e;
}

// The rest of the event stays zero, including the repeat flag, so it counts as a fresh press; a
// test of key repeat sets the flag itself.
SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    WindowConfig config;
    config.width = 90;
    config.height = 160;
    config.offscreen = true;
    window = GameWindow::Open(config, error);
    ASSERT_TRUE(window) << error;
    window->Attach(game.engine);
    probe = &game.ActiveScene().CreateObject("Probe").AddComponent<PauseProbe>();
    game.RunFrames(1);  // pause moments reach started components
  }

  // The game is declared before the window so that it is destroyed after it: the window is
  // attached to the game's engine. The probe belongs to the scene and is not freed here.
  TestGame game;
  std::unique_ptr<GameWindow> window;
  PauseProbe* probe = nullptr;
};

TEST_F(GameWindowTest, FocusAndMinimisingPauseAndResumeTheApp) {
  struct Step {
    SDL_WindowEventID event;
    bool paused;
    const char* moments;
  } steps[] = {
      {SDL_WINDOWEVENT_FOCUS_GAINED, false, ""},  // already running: nothing
      {SDL_WINDOWEVENT_FOCUS_LOST, true, "P"},
      {SDL_WINDOWEVENT_MINIMIZED, true, "P"},     // still paused: no second pause
      {SDL_WINDOWEVENT_FOCUS_GAINED, true, "P"},  // focused but minimised
      {SDL_WINDOWEVENT_RESTORED, false, "PR"},
      {SDL_WINDOWEVENT_MINIMIZED, true, "PRP"},
      {SDL_WINDOWEVENT_RESTORED, false, "PRPR"},
  };
  // The steps build on each other: one window takes them in order and moments keeps growing. Lost
  // focus and being minimised count separately, and the app runs when neither holds, which is why
  // gaining focus in the fourth step does not resume it but the restore after it does.
  for (const Step& s : steps) {
    window->HandleEvent(WindowEvent(s.event));
    EXPECT_EQ(window->Paused(), s.paused) << "after event " << s.event;
    EXPECT_EQ(probe->moments, s.moments) << "after event " << s.event;
  }
}

TEST_F(GameWindowTest, PausingLetsGoOfHeldInput) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  window->HandleEvent(press);
  game.RunFrames(1);
  ASSERT_TRUE(game.engine.input.pointer.held);
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  // No button release was sent and no frame ran between losing and regaining focus, so the release
  // seen here comes from the pause itself.
  game.RunFrames(1);
  EXPECT_TRUE(game.engine.input.pointer.up);
  EXPECT_FALSE(game.engine.input.pointer.held);
}

TEST_F(GameWindowTest, F11TogglesFullscreenAndClosingAsksToQuit) {
  EXPECT_FALSE(window->NativeWindow().Fullscreen());
  window->HandleEvent(KeyDown(SDLK_F11));
  EXPECT_TRUE(window->NativeWindow().Fullscreen());
  window->HandleEvent(KeyDown(SDLK_F11));
  EXPECT_FALSE(window->NativeWindow().Fullscreen());

  EXPECT_TRUE(window->PumpEvents());
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(window->CloseRequested());
  EXPECT_FALSE(window->PumpEvents());
}

TEST_F(GameWindowTest, EscIsTheBackKey) {
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.sym = SDLK_ESCAPE;
  window->HandleEvent(KeyDown(SDLK_ESCAPE));
  game.RunFrames(1);
  EXPECT_TRUE(game.engine.input.KeyDown(Key::Back));
  EXPECT_TRUE(game.engine.input.KeyHeld(Key::Back));
  SDL_Event repeat = KeyDown(SDLK_ESCAPE);
  repeat.key.repeat = 1;
  // Esc is still held at this point, so the repeat must not raise KeyDown a second time.
  window->HandleEvent(repeat);
  game.RunFrames(1);
  EXPECT_FALSE(game.engine.input.KeyDown(Key::Back)) << "a repeat is no press";
  window->HandleEvent(up);
  game.RunFrames(1);
  EXPECT_TRUE(game.engine.input.KeyUp(Key::Back));
  EXPECT_FALSE(game.engine.input.KeyHeld(Key::Back));
  window->HandleEvent(KeyDown(SDLK_AC_BACK));
  game.RunFrames(1);
  EXPECT_TRUE(game.engine.input.KeyDown(Key::Back)) << "a phone's back button too";
}

// What the window shows while paused, when no frames run: the game's notice over the picture.
TEST_F(GameWindowTest, WhilePausedThePictureSaysPaused) {
  const std::string scene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "PauseNotice", "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}},
                                             {"type": "PauseNotice"}],
       "children": [{"name": "Paused", "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}},
                                                      {"type": "Image", "fields": {"color": "#ff0000"}}]}]}]}]})";
  ASSERT_EQ(game.LoadInline(scene), "");
  game.RunFrames(1);
  // Draws without running a frame, so the notice has to appear and go with the pause state alone.
  // The pixel read is the middle of the 90 x 160 picture.
  auto middleIsRed = [&] {
    window->Draw();
    const Color c = window->ReadPixels().At(45, 80);
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
  };
  EXPECT_FALSE(middleIsRed()) << "running: no notice";
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(middleIsRed()) << "paused: the notice";
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(middleIsRed()) << "resumed";
}

TEST(GameWindowFitTest, TheWantedSizeWhenItFitsElseTheLargestOfItsShapeThatDoes) {
  struct Case {
    Window::Size wanted, usable, expected;
  };
  // The tighter side sets the scale and the other is rounded down: 540 x 960 in a height of 696
  // gives 540 * 696 / 960 = 391.5, so 391. A size that fits is not enlarged, and neither side
  // drops below 1.
  const Case cases[] = {
      {{540, 960}, {1920, 1040}, {540, 960}},  // a desktop screen: the setting wins
      {{540, 960}, {540, 960}, {540, 960}},    // exactly
      {{540, 960}, {1366, 696}, {391, 696}},   // a 1366 x 768 laptop without its task and title bars
      {{540, 960}, {300, 2000}, {300, 533}},   // narrow
      {{1080, 1920}, {1920, 1040}, {585, 1040}}, {{540, 960}, {0, 0}, {1, 1}},  // no usable area reported
  };
  for (const Case& c : cases) {
    const Window::Size fit = Window::FitSize(c.wanted, c.usable);
    EXPECT_EQ(fit.width, c.expected.width) << c.wanted.width << "x" << c.wanted.height << " in " << c.usable.width;
    EXPECT_EQ(fit.height, c.expected.height) << c.wanted.width << "x" << c.wanted.height << " in " << c.usable.width;
  }
}

TEST_F(GameWindowTest, TheEnginesScreenIsTheDrawable) {
  EXPECT_EQ(game.engine.screenSize, window->NativeWindow().DrawableSize());
  EXPECT_EQ(game.engine.screenSize, Vec2(90.0f, 160.0f));
}

// Gives the exit code, or -1 when the command did not end by a normal exit. The shell splits args
// at spaces, so paths passed in must contain none.
int RunSeagull(const std::string& args) {
  const std::string cmd = std::string(SEAGULL_BIN_DIR) + "/seagull " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SeagullScreenshotTest, TheExecutableWritesAScreenshotWithoutADisplay) {
  test::TempDir dir;
  // The / binds tighter than the +, so the path is joined before the option is put in front of it.
  const std::string save = " --save-dir " + dir / "save";
  ASSERT_EQ(RunSeagull("--screenshot " + dir / "shot.png" + " --frames 3" + save), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load((dir / "shot.png").c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(png);
  stbi_image_free(png);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  // The folder for the picture does not exist, so it cannot be written and the exit code is 2.
  EXPECT_EQ(RunSeagull("--screenshot " + dir / "missing/shot.png" + " --frames 1" + save), 2);
}

// NOTE: SDL refuses a window beyond 16384 points outright, which stopped the game with exit 2.
TEST(SeagullWindowSizeTest, ASettingBiggerThanTheScreenOpensAtTheLargestSizeOfItsShapeThatFits) {
  test::TempDir dir;
  dir.Write("settings.json", "{\"window_width\": 100, \"window_height\": 20000}");
  // The save directory is the one holding settings.json, which is how the size gets in. At a shape
  // of 1 to 200, the height is cut to the limit and the width follows it down to 20.
  ASSERT_EQ(RunSeagull("--screenshot " + dir / "shot.png" + " --frames 1 --save-dir " + dir.path), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load((dir / "shot.png").c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(png);
  stbi_image_free(png);
  EXPECT_EQ(w, 20) << "offscreen there is no screen: its shape within " << Window::kMaxOffscreenSide << " square";
  EXPECT_EQ(h, Window::kMaxOffscreenSide);
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run for a screen";
  dir.Write("settings.json", "{\"window_width\": 20000, \"window_height\": 20000}");
  // NOTE: the recording's "screen" line is the drawable size the game saw, in hexadecimal floats.
  const std::string onScreen = "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x1024x24' " +
                               std::string(SEAGULL_BIN_DIR) + "/seagull --frames 5 --mute --save-dir " + dir.path +
                               " --record " + dir / "window.rec" + " >/dev/null 2>&1";
  // SDL_VIDEODRIVER is removed from the environment so that a driver chosen there does not keep
  // SDL off the virtual screen.
  const int status = std::system(onScreen.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a window on a 1280 x 1024 screen";
  const std::string recording = dir.Read("window.rec");
  const size_t line = recording.find("\nscreen ");
  ASSERT_NE(line, std::string::npos) << recording.substr(0, 200);
  char* end = nullptr;
  // The 8 skips the newline and "screen ". The first strtod leaves end just past the width, where
  // the second goes on to read the height, so their order matters; strtod reads hexadecimal floats
  // as they are.
  const double width = std::strtod(recording.c_str() + line + 8, &end), height = std::strtod(end, nullptr);
  EXPECT_GT(width, 500.0);
  EXPECT_LE(height, 1024.0);
  EXPECT_NEAR(width, height, 1.0) << "its shape kept";
}

}  // namespace
}  // namespace sg
