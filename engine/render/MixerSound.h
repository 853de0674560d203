// The game's sound through SDL2_mixer (engine/services/Sound.h): effects from <folder>/<name>.wav, each
// loaded at its first play and kept, mixed on 16 channels at full volume; the music from the same folder,
// looped at a third of it. A name with no file is silent and warned about once.
//
//   std::string error;
//   std::unique_ptr<MixerSound> sound = MixerSound::Open(ContentDir() + "/sounds", error);
//
// It opens SDL's audio device (the driver SDL_AUDIODRIVER names, else the desktop's) and closes it when
// destroyed. Only the window module makes one: a headless run opens no audio device.
// NOTE: one at a time per process, as SDL_mixer has one device; destroy it before SDL shuts down.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/services/Sound.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sg {

class MixerSound : public Sound {
 public:
  static constexpr int kMusicVolume = 42;  // of SDL_mixer's 128

  // Null with `error` set when no audio device can be opened.
  static std::unique_ptr<MixerSound> Open(const std::string& folder, std::string& error);
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

 protected:
  void PlayEffect(std::string_view effect) override;
  void LoopMusic(std::string_view music) override;

 private:
  explicit MixerSound(std::string folder) : folder_(std::move(folder)) {}
  // The loaded effect, or null (warned once) when it has no readable file.
  Mix_Chunk* Effect(std::string_view name);
  Mix_Music* Loop(std::string_view name);
  // Whether `name` has failed before; warns the first time.
  bool Missing(std::string_view name, bool failedNow);

  std::string folder_;
  std::map<std::string, Mix_Chunk*, std::less<>> effects_;
  std::map<std::string, Mix_Music*, std::less<>> music_;
  std::set<std::string, std::less<>> missing_;
};

}  // namespace sg
