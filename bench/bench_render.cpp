// The window's frame rate on the real content scenes: whole frames (the engine's frame, drawing,
// presenting) at 540 x 960 through SDL's offscreen driver, on whatever GL the machine has (llvmpipe where
// there is no GPU). Each case is a scene, the moment in it that is timed and a budget:
//   taskset -c 0,1 build/bin/bench_render
// Counters: "fps" (frames per second of wall time), "median_ms", "min_ms" and "max_ms" of the frames' wall
// times (the slowest shows a frame that does more, such as the one on which the shadow map steps),
// "cpu_ms" (CPU time of all the process's threads a frame, the GL driver's included: steadier than fps on
// a busy machine), the per-pass split in ms ("prepare_ms" for gathering, batching and culling on the CPU,
// "shadow_ms", "opaque_ms", "sky_ms", "world_ms" for see-through meshes, text, lines and particles,
// "post_ms" for depth of field and vignette, "ui_ms", "logic_ms" for the engine's own frame), draws and
// triangles of the two mesh passes, and "budget_fps" with "over_budget" = 1 when the case is below it. The
// program exits with 1 when a case is over budget, so a mission that breaks its budget is seen.
//
// The split is measured after the timed frames, on further frames of the same moment, with each pass
// waited for (glFinish), which costs some speed of its own: its sum is a little above 1000 / fps.
//
// Adding a case (a mission's busiest moment): a row in kCases with the scene, the save it starts from,
// whether the autoplayer plays, the test of the moment and the budget.
//
// Weighing a way of drawing (RenderChoices): `--ab=NAME` (sky, far, sprite) draws the timed
// frames with the choice on (A) and off (B) by turns, so both sides share the machine's load frame by
// frame (separate runs, even interleaved, mislead on a shared machine). Each side's "a_cpu_ms"/"b_cpu_ms"
// and "a_median_ms"/"b_median_ms" are reported, and the picture: one frame of the moment drawn both ways,
// "ab_changed_pct" of its pixels differing, by "ab_mean_diff" on average and "ab_max_diff" at most (0-255,
// the largest of the colour channels).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderChoices.h"
#include "engine/render/StaticBatches.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/missions/poop/PoopGame.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

struct RenderCase {
  const char* name;
  const char* scene;
  void (*save)(MemorySaveStore& save);  // the progress the scene loads (the store starts empty)
  bool autoplay;                        // the autoplayer plays the day, from the first frame
  // Whether the moment to time holds, `frame` frames after the scene was loaded.
  bool (*atMoment)(TestGame& game, int frame);
  double fpsFloor;  // the budget
};

// A player a few days in, whose next scene load opens on the menu (as docs/menu.png was taken).
void FewDaysIn(MemorySaveStore& s) {
  for (const auto& [key, value] : {std::pair<SaveKey, int>{save_keys::kDay, 3},
                                   {save_keys::kLevel, 3},
                                   {save_keys::kWeek, 1},
                                   {save_keys::kCoinsCount, 300},
                                   {save_keys::kCoinsEarned, 100},
                                   {save_keys::kCredibilityEarned, 50},
                                   {save_keys::kCredibilityLevel, 2},
                                   {save_keys::kCredibilityTotalPoint, 100},
                                   {save_keys::kTuto, 1},
                                   {save_keys::kTutoUIMenu, 1},
                                   {save_keys::kTutoMenu, 1},
                                   {save_keys::kTutoPoop, 9},
                                   {save_keys::Design(0), 1},
                                   {save_keys::Design(1), 1},
                                   {save_keys::Seagull(0), 1},
                                   {save_keys::SceneUnlock(0), 1},
                                   {save_keys::VariantCounter(0, "PoopGame"), 1}})
    s.SetInt(key, value);
}

void FreshSave(MemorySaveStore&) {}

// A player past the tutorials on `Day`, whose scene stages that day's mission at once (the beach's list
// plays ThrowPoopGame on day 2, StealGame on 3, ChaseCrowGame on 4, GiveFoodGame on 5, FlyGame on 6,
// EscapeGame on 7, SavePeopleGame on 8, CanonGame on 9, BoatGame on 10, DrinkGame on 11, LoveGame on 12, BananaGame on
// 13, FightGame on 14, MoveObjectsGame on 15 and SortItemsGame on 16).
template <int Day>
void PlayingDay(MemorySaveStore& s) {
  FewDaysIn(s);
  s.SetInt(save_keys::kDay, Day);
  s.SetInt(save_keys::kLevel, Day);
  s.SetInt(save_keys::kWeek, (Day - 1) / 4 + 1);
  s.SetInt(save_keys::kRetry, 1);
}

// Frames a moment of play lasts: the timed frames of a case are drawn within this window, the scene played
// again up to the moment whenever the window has gone by.
constexpr int kPlayWindowFrames = 240;

// Some seconds into the autoplayed mission: its world busy with what the player has thrown, tapped or hit,
// for four seconds at most and only while the mission is still being played (the win screen that follows is
// another moment).
template <int Frame>
bool PlayedFor(TestGame& game, int frame) {
  const GameController* controller = OnMainCamera<GameController>(game.engine);
  return frame >= Frame && frame < Frame + kPlayWindowFrames && !(controller && controller->gameFinish);
}

// The menu after the scene has settled for 90 frames, as `seagull --screenshot ... --frames 90` shows it.
bool MenuSettled(TestGame&, int frame) { return frame >= 90; }

// The poop falls free under the player's joystick, above the square.
bool PoopFalling(TestGame& game, int) {
  PoopGame* poop = OnMainCamera<PoopGame>(game.engine);
  SceneObject* fall = poop ? poop->FallPoop.Get() : nullptr;
  SceneObject* stick = poop ? poop->Joystick.Get() : nullptr;
  return fall && stick && fall->ActiveInHierarchy() && stick->ActiveInHierarchy() && !fall->Parent() &&
         fall->transform.Position().y > 1.5f;
}

constexpr RenderCase kCases[] = {
    {"BeachMenu", "Game", FewDaysIn, false, MenuSettled, 60.0},
    {"BeachPoopFall", "Game", FreshSave, true, PoopFalling, 60.0},
    {"BeachThrowPoop", "Game", PlayingDay<2>, true, PlayedFor<900>, 60.0},
    {"BeachSavePeople", "Game", PlayingDay<8>, true, PlayedFor<900>, 60.0},
    {"BeachCannon", "Game", PlayingDay<9>, true, PlayedFor<600>, 60.0},
    {"BeachLove", "Game", PlayingDay<12>, true, PlayedFor<500>, 60.0},
    {"BeachBanana", "Game", PlayingDay<13>, true, PlayedFor<700>, 60.0},
    {"BeachFight", "Game", PlayingDay<14>, true, PlayedFor<300>, 60.0},
    {"BeachSteal", "Game", PlayingDay<3>, true, PlayedFor<400>, 60.0},
    {"BeachChaseCrow", "Game", PlayingDay<4>, true, PlayedFor<3000>, 60.0},
    {"BeachGiveFood", "Game", PlayingDay<5>, true, PlayedFor<900>, 60.0},
    {"BeachFly", "Game", PlayingDay<6>, true, PlayedFor<200>, 60.0},
    {"BeachEscape", "Game", PlayingDay<7>, true, PlayedFor<200>, 60.0},
    {"BeachBoat", "Game", PlayingDay<10>, true, PlayedFor<300>, 60.0},
    {"BeachDrink", "Game", PlayingDay<11>, true, PlayedFor<300>, 60.0},
    {"BeachMoveObjects", "Game", PlayingDay<15>, true, PlayedFor<500>, 60.0},
    {"BeachSortItems", "Game", PlayingDay<16>, true, PlayedFor<300>, 60.0},
    {"EgyptMenu", "Egypt", FewDaysIn, false, MenuSettled, 60.0},
    {"NightMenu", "NightGame", FewDaysIn, false, MenuSettled, 60.0},
    {"EgyptPoopFall", "Egypt", FreshSave, true, PoopFalling, 60.0},
    {"EgyptSteal", "Egypt", PlayingDay<3>, true, PlayedFor<400>, 60.0},
    {"EgyptChaseCrow", "Egypt", PlayingDay<4>, true, PlayedFor<3000>, 60.0},
    {"EgyptFly", "Egypt", PlayingDay<6>, true, PlayedFor<200>, 60.0},
    {"EgyptBoat", "Egypt", PlayingDay<10>, true, PlayedFor<300>, 60.0},
    {"NightPoopFall", "NightGame", FreshSave, true, PoopFalling, 60.0},
    {"NightChaseCrow", "NightGame", PlayingDay<4>, true, PlayedFor<3000>, 60.0},
    {"NightEscape", "NightGame", PlayingDay<7>, true, PlayedFor<200>, 60.0},
    {"NightDrink", "NightGame", PlayingDay<11>, true, PlayedFor<300>, 60.0},
    {"NightSortItems", "NightGame", PlayingDay<16>, true, PlayedFor<300>, 60.0},
    {"NightInterlude", "NightInterlude", FewDaysIn, false, PlayedFor<600>, 60.0},
};

// The fps of each case's last run (Google Benchmark runs a case more than once to size it).
std::map<std::string, double> lastFps;

// The choice --ab turns off on every other timed frame; null without --ab.
bool RenderChoices::*abChoice = nullptr;

// The RenderChoices member of an --ab name; null for an unknown one.
bool RenderChoices::*ChoiceNamed(const std::string& name) {
  const std::pair<const char*, bool RenderChoices::*> names[] = {{"sky", &RenderChoices::skyTriangle},
                                                                 {"far", &RenderChoices::unshadowedFar},
                                                                 {"sprite", &RenderChoices::spriteMipNearest}};
  for (const auto& [n, member] : names)
    if (name == n) return member;
  return nullptr;
}

RenderChoices ChoicesFor(bool sideB) {
  RenderChoices c;
  if (sideB && abChoice) c.*abChoice = false;
  return c;
}

// One play of a case's scene up to its moment: the engine, and the autoplayer when the case has one.
class Session {
 public:
  Session(const RenderCase& c, GameWindow& window, std::FILE* quiet) : case_(c), window_(window) {
    window.Attach(game_.engine);
    if (c.autoplay) player_ = std::make_unique<Autoplayer>(game_.engine, 1, 0, quiet);
    game_.engine.SetInputBackend(player_ ? &player_->Input() : &game_.input);
    c.save(game_.save);
  }
  ~Session() { game_.engine.SetRenderer({}); }

  // Loads the scene and plays it without drawing up to the moment; the error, empty when it was reached.
  std::string Reach() {
    game_.engine.SetRenderer({});
    if (std::string e = game_.LoadScene(case_.scene); !e.empty()) return e;
    for (frame_ = 0; !AtMoment(); ++frame_) {
      if (frame_ > 60 * 120) return std::string("the moment of ") + case_.name + " never came";
      RunFrame();
    }
    game_.engine.SetRenderer([this](Engine&) { window_.Draw(); });
    return "";
  }
  bool AtMoment() { return case_.atMoment(game_, frame_); }
  // One drawn and presented frame.
  void Step() {
    window_.PumpEvents();
    RunFrame();
    ++frame_;
    window_.Present();
  }

 private:
  void RunFrame() {
    if (player_) player_->BeforeFrame();
    game_.engine.RunFrame(TestGame::kFrame);
  }

  const RenderCase& case_;
  GameWindow& window_;
  TestGame game_;
  std::unique_ptr<Autoplayer> player_;
  int frame_ = 0;
};

// A session kept at its moment: when the moment ends (the poop lands), the scene is played again to it.
class MomentRunner {
 public:
  MomentRunner(const RenderCase& c, GameWindow& window) : case_(c), window_(window) {
    quiet_ = std::fopen("/dev/null", "w");
  }
  ~MomentRunner() {
    session_.reset();
    std::fclose(quiet_);
  }
  // Makes sure the next Step is at the moment; the error, empty on success.
  std::string Ready() {
    if (session_ && session_->AtMoment()) return "";
    session_ = std::make_unique<Session>(case_, window_, quiet_);
    if (std::string e = session_->Reach(); !e.empty()) return e;
    // Shaders are compiled and meshes uploaded on first use, and the still town is batched once it has
    // been drawn a few frames in place: the moment is drawn that often before anything is timed.
    for (int i = 0; i < StaticBatches::kSettleFrames + 2; ++i) {
      window_.Draw();
      window_.Present();
    }
    return "";
  }
  void Step() { session_->Step(); }

 private:
  const RenderCase& case_;
  GameWindow& window_;
  std::FILE* quiet_;
  std::unique_ptr<Session> session_;
};

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// CPU time of the whole process, every thread (the GL driver's own included), in seconds: unlike wall
// time, it hardly moves with what else the machine runs.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Sums of the timed split over several frames.
struct Split {
  RenderStats sum;
  double frameMs = 0.0;
  int frames = 0;

  void Add(const RenderStats& s, double ms) {
    for (auto [to, from] : {std::pair{&sum.prepare, &s.prepare},
                            {&sum.shadow, &s.shadow},
                            {&sum.opaque, &s.opaque},
                            {&sum.sky, &s.sky},
                            {&sum.world, &s.world},
                            {&sum.post, &s.post},
                            {&sum.ui, &s.ui}}) {
      to->ms += from->ms;
      to->Add(from->draws, from->triangles);
    }
    sum.meshesGathered += s.meshesGathered;
    sum.culled += s.culled;
    sum.shadowCulled += s.shadowCulled;
    sum.batched += s.batched;
    frameMs += ms;
    ++frames;
  }
};

// Frames of the moment with every pass timed: the split of the frame.
std::string MeasureSplit(MomentRunner& runner, GameWindow& window, Split& split, int frames) {
  window.SetPassTiming(true);
  for (int i = 0; i < frames; ++i) {
    if (std::string e = runner.Ready(); !e.empty()) return e;
    const double start = Seconds();
    runner.Step();
    split.Add(window.Stats(), (Seconds() - start) * 1000.0);
  }
  window.SetPassTiming(false);
  return "";
}

void ReportSplit(benchmark::State& state, const Split& split) {
  const double n = std::max(1, split.frames);
  const RenderStats& s = split.sum;
  const std::pair<const char*, const PassStats*> passes[] = {
      {"prepare", &s.prepare}, {"shadow", &s.shadow}, {"opaque", &s.opaque}, {"sky", &s.sky},
      {"world", &s.world},     {"post", &s.post},     {"ui", &s.ui}};
  for (const auto& [name, pass] : passes) state.counters[std::string(name) + "_ms"] = pass->ms / n;
  state.counters["logic_ms"] = std::max(0.0, (split.frameMs - s.TotalMs()) / n);
  state.counters["shadow_draws"] = s.shadow.draws / n;
  state.counters["shadow_tris"] = s.shadow.triangles / n;
  state.counters["opaque_draws"] = s.opaque.draws / n;
  state.counters["opaque_tris"] = s.opaque.triangles / n;
  state.counters["meshes"] = s.meshesGathered / n;
  state.counters["culled"] = s.culled / n;
  state.counters["shadow_culled"] = s.shadowCulled / n;
  state.counters["batched"] = s.batched / n;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One side of --ab: its timed frames.
struct Side {
  double cpu = 0.0;            // seconds
  std::vector<double> frames;  // wall ms
};

// The moment drawn with the --ab choice on and then off: how much of the picture the choice changes.
void ComparePictures(benchmark::State& state, GameWindow& window) {
  Pixels pictures[2];
  for (int side = 0; side < 2; ++side) {
    window.SetChoices(ChoicesFor(side == 1));
    window.Draw();
    pictures[side] = window.ReadPixels();
  }
  window.SetChoices(ChoicesFor(false));
  const std::vector<uint8_t>&a = pictures[0].rgba, &b = pictures[1].rgba;
  if (a.size() != b.size() || a.empty()) return state.SkipWithError("the two pictures differ in size");
  double changed = 0.0, sum = 0.0, most = 0.0;
  for (size_t i = 0; i + 3 < a.size(); i += 4) {
    int d = 0;
    for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
    if (d == 0) continue;
    changed += 1.0;
    sum += d;
    most = std::max(most, double(d));
  }
  state.counters["ab_changed_pct"] = 100.0 * changed / (a.size() / 4);
  state.counters["ab_mean_diff"] = changed > 0.0 ? sum / changed : 0.0;
  state.counters["ab_max_diff"] = most;
}

void ReportSides(benchmark::State& state, const Side sides[2]) {
  for (int i = 0; i < 2; ++i) {
    const std::string name = i == 0 ? "a_" : "b_";
    const double n = std::max<size_t>(1, sides[i].frames.size());
    state.counters[name + "cpu_ms"] = 1000.0 * sides[i].cpu / n;
    state.counters[name + "median_ms"] = Median(sides[i].frames);
  }
}

void BM_Scene(benchmark::State& state, const RenderCase& c) {
  WindowConfig config;
  config.offscreen = true;  // 540 x 960
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(config, error);
  if (!window) return state.SkipWithError(error.c_str());
  MomentRunner runner(c, *window);
  if (abChoice) {
    if (std::string e = runner.Ready(); !e.empty()) return state.SkipWithError(e.c_str());
    ComparePictures(state, *window);
  }
  double timed = 0.0, cpu = 0.0;
  std::vector<double> frames;
  Side sides[2];
  for (auto _ : state) {
    if (std::string e = runner.Ready(); !e.empty()) return state.SkipWithError(e.c_str());
    const int side = abChoice ? static_cast<int>(frames.size() % 2) : 0;
    window->SetChoices(ChoicesFor(side == 1));
    const double start = Seconds(), cpuStart = CpuSeconds();
    runner.Step();
    const double seconds = Seconds() - start;
    const double frameCpu = CpuSeconds() - cpuStart;
    cpu += frameCpu;
    sides[side].cpu += frameCpu;
    sides[side].frames.push_back(seconds * 1000.0);
    state.SetIterationTime(seconds);
    timed += seconds;
    frames.push_back(seconds * 1000.0);
  }
  window->SetChoices(ChoicesFor(false));
  if (abChoice) ReportSides(state, sides);
  Split split;
  if (std::string e = MeasureSplit(runner, *window, split, 60); !e.empty()) return state.SkipWithError(e.c_str());
  // Frames per second of the timed frames only: replaying the scene up to its moment is not counted.
  const double fps = timed > 0.0 ? static_cast<double>(state.iterations()) / timed : 0.0;
  state.counters["fps"] = fps;
  state.counters["cpu_ms"] = state.iterations() > 0 ? 1000.0 * cpu / static_cast<double>(state.iterations()) : 0.0;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["min_ms"] = frames.empty() ? 0.0 : frames.front();
  state.counters["max_ms"] = frames.empty() ? 0.0 : frames.back();
  state.counters["budget_fps"] = c.fpsFloor;
  state.counters["over_budget"] = fps < c.fpsFloor ? 1.0 : 0.0;
  lastFps[c.name] = fps;
  ReportSplit(state, split);
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

// Names every case whose last run was under its budget; true when there is one.
bool ReportOverBudget() {
  bool over = false;
  for (const RenderCase& c : kCases) {
    auto it = lastFps.find(c.name);
    if (it == lastFps.end() || it->second >= c.fpsFloor) continue;
    std::fprintf(stderr, "bench_render: %s runs at %.1f fps, under its budget of %.0f fps\n", c.name, it->second,
                 c.fpsFloor);
    over = true;
  }
  return over;
}

}  // namespace
}  // namespace sg

int main(int argc, char** argv) {
  // The scenes' own warnings (no date service here) would drown the table.
  sg::Log::SetEchoLevel(sg::LogLevel::Error);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--ab=", 0) != 0) continue;
    sg::abChoice = sg::ChoiceNamed(a.substr(5));
    if (!sg::abChoice) {
      std::fprintf(stderr, "bench_render: --ab takes sky, far or sprite, not %s\n", a.c_str() + 5);
      return 2;
    }
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    --i;
  }
  for (const sg::RenderCase& c : sg::kCases) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& s) { sg::BM_Scene(s, c); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(3.0);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return sg::ReportOverBudget() ? 1 : 0;
}
