// The running program: the engine with its services and content, driven by the command line's options.
// Run() returns the process exit code: 0 done, 2 bad arguments or files, 3 the autoplayer cannot play, 4 the
// run ended but its progress could not be saved (the save store kept failing to write).
//
//   App app(options);
//   app.Quit(app.Run());   // ends the process
//
// In the browser, main (BrowserMain.cpp) calls Prepare and then PlayInBrowser instead of Run: the page's
// animation frames drive the loop, and the process never ends.
// Without --headless the game opens its window, from the window module (WindowModule.h: SDL and GL are
// loaded only then); closing it commits the save and quits. When no display answers (none named in the
// environment, or only SDL's offscreen driver), the program says so in one line and plays the career
// headless with the autoplayer instead, so ./play still does its main job on a server. --screenshot always
// draws offscreen, with or without a display. A window module that cannot be loaded is one error line and
// exit 2. --mission KEY plays that mission every day, on a throwaway save (MissionSwitch.h). --record and
// --replay put a RunTape (RunTape.h) between the game and what comes from outside it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/MissionSwitch.h"
#include "app/RunTimings.h"
#include "app/WindowModule.h"

namespace sg {

class BrowserLoop;
class RunTape;
class SaveDirLock;
class SqliteSaveStore;
struct Settings;

class App {
 public:
  static constexpr int kExitNotSaved = 4;

  explicit App(Options options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int Run();
  // Run's first half: everything up to the first frame. -1 when the run is ready to play, else the exit
  // code (the error printed).
  int Prepare();
#if defined(__EMSCRIPTEN__)
  // Run's second half in the browser, after Prepare: returns at once, and the browser's animation frames
  // play the run (BrowserLoop.h); `over` is called once with the exit code when the run ends, with the
  // save and the analytics committed. `adaptiveResolution`: the page's ?adaptive (AdaptiveResolution.h).
  void PlayInBrowser(std::function<void(int)> over, bool adaptiveResolution);
  // The page was hidden (another tab, the phone's home screen, being closed) or shown again.
  void PageHidden(bool hidden);
  // The user interface as drawn now (engine/ui/UiLayout.h) as JSON; empty before PlayInBrowser.
  std::string LayoutJson() const;
#endif
  // Ends the process with `code` once Run has returned it: closes the window and the save store (Run has
  // committed it), removes a temporary --mission folder, flushes the output, then exits without tearing
  // the world down.
  // NOTE: tearing down runs every component's disable and destroy moments and frees every object, scene
  // file and physics world: time spent for nothing once progress is stored. Components keep nothing
  // there that must outlive the run (the save store commits at the end of every frame).
  [[noreturn]] void Quit(int code);

 private:
  struct World;  // what a run builds, in the order it is made (App.cpp)

  bool OpenTape();
  bool LoadWindowModule();
  void FallBackWithoutDisplay();
  std::string ChooseSaveDir();
  bool Start(World& world, const Settings& settings);
  bool ReplayFitsSave(const SqliteSaveStore& save) const;
  int Play(World& world);
  static int CheckSaved(SqliteSaveStore& save, int code);

  Options options_;
  RunTimings timings_;
  std::unique_ptr<RunTape> tape_;               // --record or --replay; null: neither
  std::unique_ptr<WindowModule> windowModule_;  // null until a window is needed
  // NOTE: outlives the world's services, so a temporary save folder is removed only once they have closed it.
  std::unique_ptr<MissionSwitch> missionSwitch_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SaveDirLock> saveLock_;  // one game per save folder: held until the process ends
#if defined(__EMSCRIPTEN__)
  std::unique_ptr<BrowserLoop> browserLoop_;
#endif
};

}  // namespace sg
