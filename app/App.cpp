#include "app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "app/MissionSwitch.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerPicking.h"
#include "engine/render/GameWindow.h"
#include "engine/scene_io/SceneLibrary.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/AppQuit.h"
#include "engine/services/CurlWebFetch.h"
#include "engine/services/SaveDir.h"
#include "engine/services/Settings.h"
#include "engine/services/SqliteSaveStore.h"
#include "engine/ui/UiSystem.h"

namespace sg {
namespace {

volatile std::sig_atomic_t quitRequested = 0;
void OnQuitSignal(int) { quitRequested = 1; }

// Neither a signal nor the game (its quit dialog) has asked to quit.
bool KeepRunning() { return !quitRequested && !AppQuitRequested(); }

constexpr double kFixedFrame = 1.0 / 60.0;

// Null, with the reason printed, when the window cannot be opened.
std::unique_ptr<GameWindow> OpenWindow(const Settings& settings, bool screenshot) {
  WindowConfig c;
  c.width = settings.windowWidth;
  c.height = settings.windowHeight;
  c.fullscreen = settings.fullscreen && !screenshot;
  c.offscreen = screenshot;
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(c, error);
  if (!window) std::fprintf(stderr, "seagull: cannot open the window: %s\n", error.c_str());
  return window;
}

// Real seconds since `last` (which moves to now), waiting out the rest of a 60 Hz frame first when the
// display's refresh does not pace the loop.
double RealFrameSeconds(std::chrono::steady_clock::time_point& last, bool vsync) {
  if (!vsync) std::this_thread::sleep_until(last + std::chrono::duration<double>(kFixedFrame));
  const auto now = std::chrono::steady_clock::now();
  const double dt = std::chrono::duration<double>(now - last).count();
  last = now;
  return dt;
}

// The autoplayer's verdict after a frame: -1 to go on, else the exit code.
int AutoplayVerdict(const Autoplayer* autoplayer) {
  if (!autoplayer) return -1;
  if (!autoplayer->Failure().empty()) {
    std::printf("seagull: %s\n", autoplayer->Failure().c_str());
    return 3;
  }
  return autoplayer->Done() ? 0 : -1;
}

// One frame of the game, the same in the window and headless: the autoplayer's input, the engine's frame,
// then whether the run is over. -1 to go on, else the exit code (with the save committed when the run
// ended well).
int StepFrame(Engine& engine, Autoplayer* autoplayer, double dt) {
  if (autoplayer) autoplayer->BeforeFrame();
  engine.RunFrame(dt);
  if (!engine.FatalError().empty()) {
    std::fprintf(stderr, "seagull: %s\n", engine.FatalError().c_str());
    return 2;
  }
  const int verdict = AutoplayVerdict(autoplayer);
  if (verdict >= 0) engine.Save().Commit();
  return verdict;
}

// The window's loop: events between frames, no frames while paused (focus lost or minimised), until the
// window closes or the game asks to quit (AppQuit.h). A fixed
// frame count runs fixed frames as fast as it can, as headless does, and writes the screenshot after the
// last; otherwise frames follow real time.
int RunWindowed(Engine& engine, GameWindow& window, const Options& options, Autoplayer* autoplayer) {
  const bool fixed = options.frames >= 0;
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; KeepRunning() && (!fixed || frame < options.frames);) {
    if (!window.PumpEvents()) break;
    if (window.Paused() && !fixed) {
      window.WaitForEvent(0.25);
      last = std::chrono::steady_clock::now();
      continue;
    }
    const double dt = fixed ? kFixedFrame : RealFrameSeconds(last, window.NativeWindow().HasVsync());
    if (const int code = StepFrame(engine, autoplayer, dt); code >= 0) return code;
    std::string error;
    if (++frame == options.frames && !options.screenshot.empty() && !window.SaveScreenshot(options.screenshot, error)) {
      std::fprintf(stderr, "seagull: %s\n", error.c_str());
      return 2;
    }
    window.Present();
  }
  engine.Save().Commit();
  return 0;
}

// Without a window: a fixed frame count, or the autoplayer, runs fixed frames as fast as it can, so runs
// repeat; otherwise frames follow real time.
int RunHeadless(Engine& engine, const Options& options, Autoplayer* autoplayer) {
  const bool paced = options.frames < 0 && !autoplayer;
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; KeepRunning() && (options.frames < 0 || frame < options.frames); ++frame) {
    const double dt = paced ? RealFrameSeconds(last, false) : kFixedFrame;
    if (const int code = StepFrame(engine, autoplayer, dt); code >= 0) return code;
  }
  engine.Save().Commit();
  return 0;
}

void InstallEngine(Engine& engine, GameWindow* window) {
  InstallPhysics(engine);
  InstallPointerPicking(engine);
  InstallUi(engine);
  if (window) window->Attach(engine);
}

// Null without --autoplay; otherwise the autoplayer, whose finger is the engine's input.
std::unique_ptr<Autoplayer> MakeAutoplayer(Engine& engine, const Options& options) {
  if (!options.autoplay) return nullptr;
  auto autoplayer = std::make_unique<Autoplayer>(engine, options.days, options.autoplayMisses);
  autoplayer->SetClumsy(options.autoplayClumsy);
  engine.SetInputBackend(&autoplayer->Input());
  return autoplayer;
}

}  // namespace

// A screenshot always draws, offscreen; without a display the game's main job, the career, still runs.
void App::FallBackWithoutDisplay() {
  const bool screenshot = !options_.screenshot.empty();
  if (!options_.headless && !screenshot && !GameWindow::DisplayAvailable()) {
    std::printf("seagull: no display found; playing the career headless with the autoplayer\n");
    options_.headless = true;
    options_.autoplay = true;
  }
  std::fflush(stdout);
}

// Empty, with the error printed, when there is no folder to play in.
std::string App::ChooseSaveDir() {
  std::string dir = options_.saveDir.empty() ? DefaultSaveDir() : options_.saveDir;
  std::string error;
  if (missionSwitch_) {
    dir = missionSwitch_->SaveDir(options_.saveDir, error);
    if (error.empty() && options_.saveDir.empty())
      std::printf("seagull: --mission %s plays on a throwaway save in %s\n", options_.mission.c_str(), dir.c_str());
  }
  if (error.empty()) error = CreateSaveDir(dir);
  if (error.empty()) return dir;
  std::fprintf(stderr, "seagull: %s\n", error.c_str());
  return {};
}

int App::Run() {
  Log::SetEchoLevel(options_.verbose ? LogLevel::Info : LogLevel::Warning);
  FallBackWithoutDisplay();
  if (!options_.mission.empty()) missionSwitch_ = std::make_unique<MissionSwitch>(options_.mission);
  const std::string saveDir = ChooseSaveDir();
  if (saveDir.empty()) return 2;
  Settings settings = LoadSettings(saveDir);
  if (!options_.dateUrl.empty()) settings.dateServiceUrl = options_.dateUrl;

  // NOTE: the services are made before the engine so they outlive the moments it runs while closing.
  SqliteSaveStore save(saveDir);
  AnalyticsLog analytics(saveDir);
  CurlWebFetch web;
  // The window too: its gamepad rumble is the haptics service.
  const bool screenshot = !options_.screenshot.empty();
  std::unique_ptr<GameWindow> window;
  if (!options_.headless || screenshot) {
    window = OpenWindow(settings, screenshot);
    if (!window) return 2;
  }
  SceneLibrary library(SEAGULL_CONTENT_DIR);
  Engine engine(options_.seed ? *options_.seed : std::random_device{}());
  engine.settings = settings;
  engine.SetServices({&save, &analytics, window ? &window->GamepadRumble() : nullptr, &web});
  engine.SetSceneLoader(missionSwitch_ ? missionSwitch_->Wrap(library.Loader()) : library.Loader());
  InstallEngine(engine, window.get());
  std::unique_ptr<Autoplayer> autoplayer = MakeAutoplayer(engine, options_);
  if (std::string error = engine.LoadSceneNow(options_.scene); !error.empty()) {
    std::fprintf(stderr, "seagull: %s\n", error.c_str());
    return 2;
  }

  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  const int code = window ? RunWindowed(engine, *window, options_, autoplayer.get())
                          : RunHeadless(engine, options_, autoplayer.get());
  return CheckSaved(save, code);
}

// A run that ends with progress still waiting for a commit that keeps failing is not a success.
int App::CheckSaved(SqliteSaveStore& save, int code) {
  save.Commit();
  if (!save.HasPendingWrites()) return code;
  std::fprintf(stderr, "seagull: progress was not saved: %s cannot be written (the warning above says why)\n",
               save.Path().c_str());
  return code == 0 ? kExitNotSaved : code;
}

}  // namespace sg
