// The game's sounds, by the names the game plays them with (engine/services/Sound.h):
//
//   GetEngine().GetSound().Play("Splash");          // an effect
//   GetEngine().GetSound().PlayMusic("MusicNight"); // a music loop (the app starts each scene's own)
//
// Every name here has a file content/sounds/<name>.wav, made by tools/make_sounds (which refuses to run
// when its recipes and these lists differ), and nothing else is there. A new sound is a row here and a
// recipe there; a mission plays it with the one line above. The effects are mixed at full volume, the music
// quieter (MixerSound.h).
// NOTE: header only, so the sound maker can check its recipes against it without linking the game.
#pragma once

#include <string_view>

namespace sg::sounds {

struct SoundName {
  std::string_view name;
  std::string_view when;  // what it is heard for
};

inline constexpr SoundName kEffects[] = {
    {"Tap", "a button clicked (engine/ui/Button.cpp plays it for every button)"},
    {"TakeOff", "the seagull takes off"},
    {"Flap", "a wing flap while climbing"},
    {"PoopRelease", "a poop leaves the seagull"},
    {"Splash", "a poop lands on the ground or in the water; a bomb goes off under the boat"},
    {"Hit", "a poop soils someone; a peck lands (the crow, the banana tree); a pursuer knocked out; a boat rammed"},
    {"Shell", "the cannon fires a shell"},
    {"Ring", "a rescue ring is thrown; the seagull flies through a ring"},
    {"Caw", "a crow's caw (its blow in the fight, every tenth hit of the chase)"},
    {"Coins", "the coins counted on the win screen"},
    {"LevelUp", "the credibility level goes up"},
    {"Win", "the day is won"},
    {"Fail", "the day is lost"},
    {"Lever", "a lever pulled"},
    {"Sarcophagus", "a sarcophagus opens"},
};

inline constexpr SoundName kMusic[] = {
    {"MusicBeach", "the beach location, scene \"Game\""},
    {"MusicEgypt", "the Egypt location, scene \"Egypt\""},
    {"MusicNight", "the night beach location, scene \"NightGame\""},
    {"MusicInterlude", "the night interlude that closes a week"},
};

struct SceneMusic {
  std::string_view scene;
  std::string_view music;
};

// The loop the app starts when a scene of that name becomes the active one (app/SceneMusic.h); any other
// scene keeps the music that plays.
inline constexpr SceneMusic kSceneMusic[] = {
    {"Game", "MusicBeach"},
    {"Egypt", "MusicEgypt"},
    {"NightGame", "MusicNight"},
    {"NightInterlude", "MusicInterlude"},
};

// The scene's loop; empty when the scene has none of its own.
constexpr std::string_view MusicForScene(std::string_view scene) {
  for (const SceneMusic& row : kSceneMusic)
    if (row.scene == scene) return row.music;
  return {};
}

}  // namespace sg::sounds
