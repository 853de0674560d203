// Sound: one-shot effects and one looping music track, asked for by name. The game's names, what each is
// for and the music of each scene are listed in game/common/SoundNames.h; the engine's own one is "Tap"
// (every button click, engine/ui/Button.cpp). Playing a sound is one line anywhere in the game:
//
//   GetEngine().GetSound().Play("Splash");
//
// Two switches silence it: `SetEnabled` is the player's (the menu's sound switch, remembered in
// settings.json), `SetMuted` the run's (--mute). While either is off nothing plays, and the music stops; it
// comes back, from its start, when both are on again. The service belongs to the engine's services, so it
// survives scene loads. The window module plays it through SDL2_mixer (engine/render/MixerSound.h); a
// headless run keeps the engine's default, a recorder that opens no audio device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sg {

class Sound {
 public:
  virtual ~Sound() = default;

  // A one-shot effect, mixed over whatever plays; an unknown name is silent (the player warns once).
  void Play(std::string_view effect) {
    if (Audible()) PlayEffect(effect);
  }
  // Loops `music` from its start in place of the current one ("" stops it); asking for the one already
  // playing changes nothing.
  void PlayMusic(std::string_view music);
  const std::string& Music() const { return music_; }

  void SetEnabled(bool on) { Switch(on, muted_); }
  void SetMuted(bool muted) { Switch(enabled_, muted); }
  bool Enabled() const { return enabled_; }
  bool Audible() const { return enabled_ && !muted_; }

 protected:
  virtual void PlayEffect(std::string_view effect) = 0;
  // Starts `music` looping from its start, or stops the music when it is empty.
  virtual void LoopMusic(std::string_view music) = 0;

 private:
  void Switch(bool enabled, bool muted);

  std::string music_;  // what the game asked for last, played while audible
  bool enabled_ = true, muted_ = false;
};

// Records what was heard: for tests, and the engine's default (headless runs play nothing).
class SoundRecorder : public Sound {
 public:
  std::vector<std::string> effects;  // every effect played, in order
  std::string looping;               // the music heard now ("" while silent)
  int loopsStarted = 0;              // times a loop started from its start

 protected:
  void PlayEffect(std::string_view effect) override { effects.emplace_back(effect); }
  void LoopMusic(std::string_view music) override {
    looping = music;
    if (!music.empty()) ++loopsStarted;
  }
};

}  // namespace sg
