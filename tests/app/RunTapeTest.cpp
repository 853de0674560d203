// A run recorded through RunRecorder and played back through RunReplay, in the process: every frame gets
// back its length, its input (hexadecimal floats, escaped axis names), the screen size and the focus
// changes before it; the date reply arrives in the frame it arrived in, also when the game asks another
// address; the analytics clock reads the recorded time stamps; the seed is the recorded one.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "app/RunRecorder.h"
#include "app/RunReplay.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestGame.h"

namespace sg {

class FocusCounter : public Component {
 public:
  void OnPause() override { ++pauses; }
  void OnResume() override { ++resumes; }
  int pauses = 0, resumes = 0;
};
SG_REGISTER_COMPONENT(FocusCounter, t) { (void)t; }

namespace {

struct Seen {
  double seconds = 0.0;
  InputState input;
  Vec2 screen{0.0f};
  int pauses = 0, resumes = 0;
};

void ExpectSame(const InputState& a, const InputState& b) {
  for (auto [p, q] : {std::pair{&a.pointer, &b.pointer}, std::pair{&a.secondary, &b.secondary}}) {
    EXPECT_EQ(p->down, q->down);
    EXPECT_EQ(p->held, q->held);
    EXPECT_EQ(p->up, q->up);
    EXPECT_EQ(p->position, q->position);
  }
  EXPECT_EQ(a.keyDown, b.keyDown);
  EXPECT_EQ(a.keyHeld, b.keyHeld);
  EXPECT_EQ(a.keyUp, b.keyUp);
  EXPECT_EQ(a.axes, b.axes);
}

class RunTapeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(game.LoadInline(kScene), ""); }

  FocusCounter& Counter(TestGame& g) { return *g.Find("Focus")->GetComponent<FocusCounter>(); }
  // One frame through the tape, with what the game saw in it.
  Seen Frame(TestGame& g, RunTape& tape, double measured) {
    g.engine.RunFrame(tape.FrameSeconds(g.engine, measured));
    return {g.engine.time.unscaledDeltaTime, g.engine.input, g.engine.screenSize, Counter(g).pauses,
            Counter(g).resumes};
  }
  // Records five frames of input, a date reply and a pause; returns what each frame saw.
  std::vector<Seen> Record(const std::string& path) {
    std::string error;
    std::unique_ptr<RunRecorder> recorder = RunRecorder::Open(path, dir / "save", error);
    EXPECT_TRUE(recorder) << error;
    EXPECT_EQ(recorder->Seed(42), 42u);
    game.web.replies["http://127.0.0.1:8642/date"] = {false, "2026 12 25 %20 odd\nbody", ""};
    game.engine.SetServices({nullptr, nullptr, nullptr, &recorder->Web(game.web), nullptr});
    recorder->Attach(game.engine);
    stamp = recorder->Clock()();
    std::vector<Seen> seen;
    game.input.PointerPress({100.3f, 1919.9f});
    game.input.SetAxis("Mouse X", 0.1f);
    seen.push_back(Frame(game, *recorder, 1.0 / 61.0));
    game.engine.Web().Get("http://127.0.0.1:8642/date", [&](const WebReply& r) {
      reply = r;
      replyFrame = static_cast<int>(seen.size());
    });
    recorder->Focus(true);
    game.engine.SetPaused(true);  // as the window does
    recorder->Focus(false);
    game.engine.SetPaused(false);
    seen.push_back(Frame(game, *recorder, 0.25));
    game.input.KeyPress(Key::Back);
    game.input.PointerRelease();
    game.engine.screenSize = {540.0f, 960.0f};
    seen.push_back(Frame(game, *recorder, 0.0));
    seen.push_back(Frame(game, *recorder, 0.5));  // the edges are over: the key and the axis held
    seen.push_back(Frame(game, *recorder, 0.5));  // the same again, written as "="
    recorder->Finish(0);
    return seen;
  }

  static constexpr const char* kScene = R"({"objects": [{"name": "Focus", "components": [{"type": "FocusCounter"}]}]})";
  test::TempDir dir;
  TestGame game;
  std::chrono::system_clock::time_point stamp;
  std::optional<WebReply> reply;
  int replyFrame = -1;
};

TEST_F(RunTapeTest, AReplayGivesEveryFrameWhatTheRecordedOneHad) {
  const std::vector<Seen> recorded = Record(dir / "run.rec");
  ASSERT_TRUE(reply.has_value());
  std::string error;
  std::optional<Recording> recording = Recording::Load(dir / "run.rec", error);
  ASSERT_TRUE(recording) << error;

  TestGame again;
  ASSERT_EQ(again.LoadInline(kScene), "");
  RunReplay replay(std::move(*recording));
  EXPECT_EQ(replay.Seed(7), 42u);
  EXPECT_EQ(replay.Clock()(), stamp);
  again.engine.SetServices({nullptr, nullptr, nullptr, &replay.Web(again.web), nullptr});
  replay.Attach(again.engine);
  std::optional<WebReply> replayed;
  int replayedFrame = -1, frame = 0;
  // NOTE: another address than recorded, as another machine's settings may give.
  again.engine.Web().Get("http://127.0.0.1:9/date", [&](const WebReply& r) {
    replayed = r;
    replayedFrame = frame;
  });
  for (; !replay.Over(); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Seen seen = Frame(again, replay, 1.0);
    ASSERT_LT(static_cast<size_t>(frame), recorded.size());
    EXPECT_EQ(seen.seconds, recorded[frame].seconds);
    ExpectSame(seen.input, recorded[frame].input);
    EXPECT_EQ(seen.screen, recorded[frame].screen);
    EXPECT_EQ(seen.pauses, recorded[frame].pauses);
    EXPECT_EQ(seen.resumes, recorded[frame].resumes);
  }
  EXPECT_EQ(frame, 5);
  EXPECT_NE(dir.Read("run.rec").find(" =\n"), std::string::npos) << "a frame like the one before";
  ASSERT_TRUE(replayed.has_value());
  EXPECT_EQ(replyFrame, 1);
  EXPECT_EQ(replayedFrame, replyFrame) << "in the frame it came in";
  EXPECT_EQ(replayed->body, reply->body);
  EXPECT_FALSE(again.log.Contains("gone another way"));
}

}  // namespace
}  // namespace sg
