#include "app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene_io/SceneLibrary.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/CurlWebFetch.h"
#include "engine/services/SaveDir.h"
#include "engine/services/Settings.h"
#include "engine/services/SqliteSaveStore.h"
#include "engine/ui/UiSystem.h"

namespace sg {
namespace {

volatile std::sig_atomic_t quitRequested = 0;
void OnQuitSignal(int) { quitRequested = 1; }

constexpr double kFixedFrame = 1.0 / 60.0;

}  // namespace

int App::Run() {
  Log::SetEchoLevel(options_.verbose ? LogLevel::Info : LogLevel::Warning);
  if (!options_.screenshot.empty()) {
    std::fprintf(stderr, "seagull: --screenshot needs the window, which this build does not have yet\n");
    return 2;
  }
  if (options_.autoplay) {
    std::printf("seagull: the autoplayer has no career to play in this build yet\n");
    return 3;
  }
  if (!options_.headless) std::printf("seagull: no window in this build yet; running headless (Ctrl-C quits)\n");
  std::fflush(stdout);

  const std::string saveDir = options_.saveDir.empty() ? DefaultSaveDir() : options_.saveDir;
  if (std::string error = CreateSaveDir(saveDir); !error.empty()) {
    std::fprintf(stderr, "seagull: %s\n", error.c_str());
    return 2;
  }
  Settings settings = LoadSettings(saveDir);
  if (!options_.dateUrl.empty()) settings.dateServiceUrl = options_.dateUrl;

  // NOTE: the services are made before the engine so they outlive the moments it runs while closing.
  SqliteSaveStore save(saveDir);
  AnalyticsLog analytics(saveDir);
  CurlWebFetch web;
  SceneLibrary library(SEAGULL_CONTENT_DIR);
  Engine engine(options_.seed ? *options_.seed : std::random_device{}());
  engine.settings = settings;
  engine.SetServices({&save, &analytics, nullptr, &web});
  engine.SetSceneLoader(library.Loader());
  InstallUi(engine);
  if (std::string error = engine.LoadSceneNow("Boot"); !error.empty()) {
    std::fprintf(stderr, "seagull: %s\n", error.c_str());
    return 2;
  }

  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  // A fixed frame count runs as fast as it can with fixed frames, so runs repeat; otherwise real time.
  const bool paced = options_.frames < 0;
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; !quitRequested && (options_.frames < 0 || frame < options_.frames); ++frame) {
    double dt = kFixedFrame;
    if (paced) {
      std::this_thread::sleep_until(last + std::chrono::duration<double>(kFixedFrame));
      const auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    engine.RunFrame(dt);
    if (!engine.FatalError().empty()) {
      std::fprintf(stderr, "seagull: %s\n", engine.FatalError().c_str());
      return 2;
    }
  }
  engine.Save().Commit();
  return 0;
}

}  // namespace sg
