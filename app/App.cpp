#include "app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/FrameStep.h"
#if defined(__EMSCRIPTEN__)
#include "app/BrowserLoop.h"
#endif
#include "app/GameWebFetch.h"
#include "app/MissionSwitch.h"
#include "app/RunRecorder.h"
#include "app/RunReplay.h"
#include "app/SceneMusic.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerPicking.h"
#include "engine/scene_io/ContentDir.h"
#include "engine/scene_io/SceneLibrary.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/AppQuit.h"
#include "engine/services/SaveDir.h"
#include "engine/services/SaveDirLock.h"
#include "engine/services/Settings.h"
#include "engine/services/SqliteSaveStore.h"
#include "engine/ui/UiSystem.h"
#include "game/common/SaveKeys.h"

namespace sg {
namespace {

volatile std::sig_atomic_t quitRequested = 0;
void OnQuitSignal(int) { quitRequested = 1; }

// Neither a signal nor the game (its quit dialog) has asked to quit.
bool KeepRunning() { return !quitRequested && !AppQuitRequested(); }

// Null, with the reason printed, when the window cannot be opened.
std::unique_ptr<AppWindow> OpenWindow(const WindowModule& module, const Settings& settings, bool screenshot) {
  WindowConfig c;
  c.width = settings.windowWidth;
  c.height = settings.windowHeight;
  c.fullscreen = settings.fullscreen && !screenshot;
  c.offscreen = screenshot;
  std::string error;
  std::unique_ptr<AppWindow> window = module.Open(c, error);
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

// The window's loop: events between frames, no frames while paused (focus lost or minimised), until the
// window closes or the game asks to quit (AppQuit.h). A fixed
// frame count runs fixed frames as fast as it can, as headless does, and writes the screenshot after the
// last; otherwise frames follow real time.
int RunWindowed(Engine& engine, AppWindow& window, const Options& options, Autoplayer* autoplayer, RunTape* tape,
                RunTimings& timings) {
  const bool fixed = options.frames >= 0;
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; KeepRunning() && (!fixed || frame < options.frames);) {
    if (!window.PumpEvents()) break;
    if (tape) tape->Focus(window.Paused());
    if (window.Paused() && !fixed) {
      window.WaitForEvent(0.25);
      last = std::chrono::steady_clock::now();
      continue;
    }
    const double dt = fixed ? kFixedFrame : RealFrameSeconds(last, window.HasVsync());
    if (const int code = StepFrame(engine, autoplayer, tape, dt, timings); code >= 0) return code;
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
int RunHeadless(Engine& engine, const Options& options, Autoplayer* autoplayer, RunTape* tape, RunTimings& timings) {
  const bool paced = options.frames < 0 && !autoplayer && !(tape && tape->GivesFrames());
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; KeepRunning() && (options.frames < 0 || frame < options.frames); ++frame) {
    const double dt = paced ? RealFrameSeconds(last, false) : kFixedFrame;
    if (const int code = StepFrame(engine, autoplayer, tape, dt, timings); code >= 0) return code;
  }
  engine.Save().Commit();
  return 0;
}

// The window module's sound; null, with one line saying so, on a machine without an audio device: the
// game plays on in silence.
std::unique_ptr<Sound> OpenSound(const WindowModule& module) {
  std::string error;
  std::unique_ptr<Sound> sound = module.OpenSound(ContentDir() + "/sounds", error);
  if (!sound) Log::Warning("playing without sound (" + error + ")");
  return sound;
}

void InstallEngine(Engine& engine, AppWindow* window) {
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
  autoplayer->SetIdle(options.autoplayIdle);
  engine.SetInputBackend(&autoplayer->Input());
  return autoplayer;
}

}  // namespace

// What a run builds, in the order it is made, so it is torn down (when it is at all) in the reverse.
struct App::World {
  World(const std::string& saveDir, AnalyticsLog::Clock clock)
      : save(std::make_unique<SqliteSaveStore>(saveDir)), analytics(saveDir, std::move(clock)), library(ContentDir()) {
    analytics.CutBackTo(save->GetInt(kAnalyticsLengthKey));
#if defined(__EMSCRIPTEN__)
    analytics.KeepNewest(kBrowserAnalyticsBytes);
#endif
  }
  // The browser's storage is small and the page copies the whole file at every save.
  static constexpr long long kBrowserAnalyticsBytes = 256 * 1024;

  // NOTE: the services are made before the engine so they outlive the moments it runs while closing.
  GameWebFetch web;  // first: on the desktop, libcurl loads on a thread of its own while the rest is made
  std::unique_ptr<SqliteSaveStore> save;
  AnalyticsLog analytics;
  std::unique_ptr<AppWindow> window;  // also the haptics service, through its gamepad rumble
  std::unique_ptr<Sound> sound;       // only beside a window; null: the engine's silent default
  SceneLibrary library;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Autoplayer> autoplayer;
};

App::App(Options options) : options_(std::move(options)) {}
App::~App() = default;

// Only a window needs the module: without one, SDL and GL are never loaded.
bool App::LoadWindowModule() {
  if (options_.headless && options_.screenshot.empty()) return true;
  std::string error;
  windowModule_ = WindowModule::Load(error);
  if (!windowModule_) std::fprintf(stderr, "seagull: %s (--headless plays without it)\n", error.c_str());
  return windowModule_ != nullptr;
}

// A screenshot always draws, offscreen; without a display the game's main job, the career, still runs.
void App::FallBackWithoutDisplay() {
  const bool screenshot = !options_.screenshot.empty();
  if (!options_.headless && !screenshot && !windowModule_->DisplayAvailable()) {
    std::printf("seagull: no display found; playing the career headless with the autoplayer\n");
    options_.headless = true;
    options_.autoplay = options_.replay.empty();
  }
  std::fflush(stdout);
}

// The recording to write or to play back, if any. False, with the one line printed, when the file cannot be
// made or read, or is damaged: before anything is written to the save folder.
bool App::OpenTape() {
  std::string error;
  if (!options_.record.empty()) {
    // NOTE: a --mission run without --save-dir plays in a fresh folder, but the player's own still guards.
    tape_ = RunRecorder::Open(options_.record, options_.saveDir.empty() ? DefaultSaveDir() : options_.saveDir, error);
  } else if (!options_.replay.empty()) {
    if (std::optional<Recording> recording = Recording::Load(options_.replay, error))
      tape_ = std::make_unique<RunReplay>(std::move(*recording));
  } else {
    return true;
  }
  if (!tape_) {
    std::fprintf(stderr, "seagull: %s\n", error.c_str());
    return false;
  }
  tape_->Adopt(options_);
  return true;
}

// Empty, with the error printed, when there is no folder to play in or another game plays in it. The
// folder stays locked until the process ends.
std::string App::ChooseSaveDir() {
  std::string dir = options_.saveDir.empty() ? DefaultSaveDir() : options_.saveDir;
  std::string error;
  if (missionSwitch_) {
    dir = missionSwitch_->SaveDir(options_.saveDir, error);
    if (error.empty() && options_.saveDir.empty())
      std::printf("seagull: --mission %s plays on a throwaway save in %s\n", options_.mission.c_str(), dir.c_str());
  }
  if (error.empty()) error = CreateSaveDir(dir);
  if (error.empty()) saveLock_ = std::make_unique<SaveDirLock>(dir);
  if (error.empty() && saveLock_->State() == SaveDirLock::Busy) error = "another game is using " + dir;
  if (error.empty() && saveLock_->State() == SaveDirLock::Failed)
    Log::Warning(saveLock_->Error() + "; nothing keeps a second game off this folder");
  if (error.empty()) return dir;
  std::fprintf(stderr, "seagull: %s\n", error.c_str());
  return {};
}

int App::Run() {
  if (const int code = Prepare(); code >= 0) return code;
  return CheckSaved(*world_->save, Play(*world_));
}

int App::Prepare() {
  Log::SetEchoLevel(options_.verbose ? LogLevel::Info : LogLevel::Warning);
  // NOTE: a file-size limit (ulimit -f) stands for a full disk: the write that passes it fails (EFBIG) and
  // reports as a full disk's would, instead of the signal ending the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!OpenTape()) return 2;
  if (!LoadWindowModule()) return 2;
  FallBackWithoutDisplay();
  if (!options_.mission.empty()) missionSwitch_ = std::make_unique<MissionSwitch>(options_.mission);
  const std::string saveDir = ChooseSaveDir();
  if (saveDir.empty()) return 2;
  Settings settings = LoadSettings(saveDir);
  if (!options_.dateUrl.empty()) settings.dateServiceUrl = options_.dateUrl;

  world_ =
      std::make_unique<World>(saveDir, tape_ ? tape_->Clock() : AnalyticsLog::Clock(std::chrono::system_clock::now));
  world_->analytics.SetEcho(options_.verbose);
  if (!Start(*world_, settings)) return 2;
  timings_.loaded = RunTimings::Clock::now();
  return -1;
}

#if defined(__EMSCRIPTEN__)
void App::PlayInBrowser(std::function<void(int)> over, bool adaptiveResolution) {
  World& w = *world_;
  // NOTE: the autoplayer's days keep the full resolution: it aims and drags in screen pixels across
  // frames, and a seed must play the same days as headless. A frame count (a benchmark) keeps it on.
  if (w.autoplayer && options_.frames < 0) adaptiveResolution = false;
  auto finish = [this, over = std::move(over)](int code) {
    World& world = *world_;
    CommitTogether(world.analytics, *world.save);
    code = CheckSaved(*world.save, code);
    over(code);
  };
  browserLoop_ =
      std::make_unique<BrowserLoop>(BrowserLoop::Parts{*w.engine, *w.window, w.autoplayer.get(), *w.save, w.analytics,
                                                       timings_, options_.frames, adaptiveResolution},
                                    std::move(finish));
  browserLoop_->Start();
}

void App::PageHidden(bool hidden) {
  if (browserLoop_) browserLoop_->PageHidden(hidden);
}

std::string App::LayoutJson() const { return browserLoop_ ? browserLoop_->LayoutJson() : std::string(); }
#endif

// The window (when one is wanted), the engine with its services and the first scene. False, with the error
// printed, when the window cannot be opened or the scene cannot be loaded.
bool App::Start(World& w, const Settings& settings) {
  if (!ReplayFitsSave(*w.save)) return false;
  const bool screenshot = !options_.screenshot.empty();
  if (!options_.headless || screenshot) {
    w.window = OpenWindow(*windowModule_, settings, screenshot);
    if (!w.window) return false;
    w.sound = OpenSound(*windowModule_);
  }
  const uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
  w.engine = std::make_unique<Engine>(tape_ ? tape_->Seed(seed) : seed);
  Engine& engine = *w.engine;
  engine.settings = settings;
  WebFetch& web = tape_ ? tape_->Web(w.web) : w.web;
  engine.SetServices(
      {w.save.get(), &w.analytics, w.window ? &w.window->GamepadRumble() : nullptr, &web, w.sound.get()});
  engine.GetSound().SetEnabled(settings.sound);
  engine.GetSound().SetMuted(options_.mute);
  engine.SetSceneLoader(missionSwitch_ ? missionSwitch_->Wrap(w.library.Loader()) : w.library.Loader(), true);
  InstallEngine(engine, w.window.get());
  w.autoplayer = MakeAutoplayer(engine, options_);
  if (options_.location >= 0) {
    w.save->SetInt(save_keys::kSceneSelect, options_.location);
    w.save->SetInt(save_keys::SceneUnlock(options_.location), 1);
  }
  if (tape_) tape_->Attach(engine);
  if (std::string error = engine.LoadSceneNow(options_.scene); !error.empty()) {
    std::fprintf(stderr, "seagull: %s\n", error.c_str());
    return false;
  }
  FollowSceneMusic(engine);
  return true;
}

int App::Play(World& w) {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  const int code = w.window ? RunWindowed(*w.engine, *w.window, options_, w.autoplayer.get(), tape_.get(), timings_)
                            : RunHeadless(*w.engine, options_, w.autoplayer.get(), tape_.get(), timings_);
  timings_.simulatedSeconds = w.engine->time.time;
  return code;
}

void App::Quit(int code) {
  if (const std::string error = tape_ ? tape_->Finish(code) : ""; !error.empty()) {
    std::fprintf(stderr, "seagull: %s\n", error.c_str());
    if (code == 0) code = kExitNotSaved;
  }
  if (world_) {
    // The sound and then the window go the proper way: SDL closes the audio device, gives the desktop
    // back its display mode and closes the gamepads.
    world_->sound.reset();
    world_->window.reset();
    // Closing folds SQLite's journal back into save.db, as any clean end of a run leaves it.
    CommitTogether(world_->analytics, *world_->save);
    world_->save.reset();
  }
  missionSwitch_.reset();
  if (options_.timings) std::fprintf(stderr, "%s\n", timings_.Line(RunTimings::Clock::now()).c_str());
  std::fflush(nullptr);
  std::_Exit(code);
}

// A --mission recording replayed overwrites the career level (MissionSwitch.h), so, as --mission keeps off
// the player's own folder, its replay keeps off any folder that holds a career. False, with the line printed.
bool App::ReplayFitsSave(const SqliteSaveStore& save) const {
  if (options_.replay.empty() || options_.mission.empty() || save.GetInt(save_keys::kLevel) <= 0) return true;
  std::fprintf(stderr,
               "seagull: the recording %s plays --mission %s, which would overwrite the career in %s; replay it on "
               "a fresh --save-dir, or without one\n",
               options_.replay.c_str(), options_.mission.c_str(), save.Path().c_str());
  return false;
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
