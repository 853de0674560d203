// The sound service's two switches (the player's and the run's) over effects and music, and each
// location's music following the active scene (app/SceneMusic.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneMusic.h"
#include "engine/services/Sound.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

// The four cases are the whole truth table: only enabled and not muted is heard. A new recorder
// for each case keeps an earlier effect out of the list.
TEST(Sound, EffectsPlayOnlyWhileBothSwitchesAreOn) {
  struct Case {
    bool enabled, muted, heard;
  };
  for (const Case& c :
       {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}, Case{false, true, false}}) {
    SoundRecorder sound;
    sound.SetEnabled(c.enabled);
    sound.SetMuted(c.muted);
    sound.Play("Splash");
    EXPECT_EQ(sound.effects, c.heard ? std::vector<std::string>{"Splash"} : std::vector<std::string>{})
        << "enabled " << c.enabled << ", muted " << c.muted;
  }
}

TEST(Sound, MusicStopsWhileSilencedAndComesBackWithTheLastAskedFor) {
  SoundRecorder sound;
  sound.PlayMusic("MusicBeach");
  sound.PlayMusic("MusicBeach");
  EXPECT_EQ(sound.looping, "MusicBeach");
  EXPECT_EQ(sound.loopsStarted, 1) << "asking again does not restart it";

  sound.SetEnabled(false);
  EXPECT_EQ(sound.looping, "");
  // The request is remembered although nothing sounds, which is why Egypt and not Beach starts
  // once both switches allow it.
  sound.PlayMusic("MusicEgypt");
  EXPECT_EQ(sound.looping, "") << "a scene change while off stays silent";
  // Muting comes before enabling so that there is no moment with both switches open, which would
  // start the loop early.
  sound.SetMuted(true);
  sound.SetEnabled(true);
  EXPECT_EQ(sound.looping, "") << "still muted";
  sound.SetMuted(false);
  EXPECT_EQ(sound.looping, "MusicEgypt");
  EXPECT_EQ(sound.Music(), "MusicEgypt");
  // One start for Beach and one for Egypt; the request made while off adds none.
  EXPECT_EQ(sound.loopsStarted, 2);
}

TEST(Sound, EachLocationStartsItsOwnLoopAndOtherScenesKeepWhatPlays) {
  // One game serves all the cases, so the music of one scene carries over into the next.
  TestGame game;
  struct Case {
    const char* scene;
    const char* music;
  };
  for (const Case& c : {Case{"Game", "MusicBeach"}, Case{"TownPreview", "MusicBeach"}, Case{"NightGame", "MusicNight"},
                        Case{"Egypt", "MusicEgypt"}}) {
    ASSERT_EQ(game.LoadInline(R"({"objects": []})", c.scene), "");
    FollowSceneMusic(game.engine);
    // The second call stands for a later frame in the same scene and must not restart the loop.
    FollowSceneMusic(game.engine);
    EXPECT_EQ(game.sound.looping, c.music) << c.scene;
  }
  // Four scenes give three starts, because TownPreview keeps the Beach loop that Game began.
  EXPECT_EQ(game.sound.loopsStarted, 3);
}

}  // namespace
}  // namespace sg
