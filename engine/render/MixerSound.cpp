/*
 * Plays sound effects and looped music through SDL_mixer, loading files on demand. Open starts the
 * audio subsystem, then the device, and only then builds the object, whose destructor undoes both
 * in reverse. Effect and Loop share one scheme: look in the cache, then among the failed names,
 * and only then go to disk.
 */
#include "engine/render/MixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace sg {
namespace {

constexpr int kChannels = 16;

std::string Reason() { return Mix_GetError(); }

}  // namespace

std::unique_ptr<MixerSound> MixerSound::Open(const std::string& folder, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL cannot start its audio: ") + SDL_GetError();
    return nullptr;
  }
  // NOTE: 44.1 kHz, twice the files' rate, so SDL converts them exactly; 1024 frames is 23 ms of delay.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // The reason is read before the subsystem is quit, since later SDL calls may overwrite the
    // error text.
    error = "no audio device: " + Reason();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_VolumeMusic(kMusicVolume);
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<MixerSound>(new MixerSound(folder));
}

MixerSound::~MixerSound() {
  // Playback stops first, then the sounds are freed, and the device closes last, as SDL_mixer must
  // still be open while they are freed.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [name, loop] : music_) Mix_FreeMusic(loop);
  for (auto& [name, chunk] : effects_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSound::PlayEffect(std::string_view effect) {
  // NOTE: with every channel busy the effect is dropped: a burst of sixteen is noise already.
  if (Mix_Chunk* chunk = Effect(effect)) Mix_PlayChannel(-1, chunk, 0);
}

// An empty name stops the music, and so does one that cannot be loaded: the previous loop does not
// play on.
void MixerSound::LoopMusic(std::string_view music) {
  if (music.empty()) {
    Mix_HaltMusic();
    return;
  }
  if (Mix_Music* loop = Loop(music))
    Mix_PlayMusic(loop, -1);
  else
    Mix_HaltMusic();
}

Mix_Chunk* MixerSound::Effect(std::string_view name) {
  if (auto it = effects_.find(name); it != effects_.end()) return it->second;
  if (Missing(name, false)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV((folder_ + "/" + std::string(name) + ".wav").c_str());
  if (!chunk)
    Missing(name, true);
  else
    effects_.emplace(name, chunk);
  return chunk;
}

Mix_Music* MixerSound::Loop(std::string_view name) {
  if (auto it = music_.find(name); it != music_.end()) return it->second;
  if (Missing(name, false)) return nullptr;
  Mix_Music* loop = Mix_LoadMUS((folder_ + "/" + std::string(name) + ".wav").c_str());
  if (!loop)
    Missing(name, true);
  else
    music_.emplace(name, loop);
  return loop;
}

// With `failedNow` false this only asks; with true it records the name and warns. Callers ask
// before loading, so a missing file is tried and reported once.
bool MixerSound::Missing(std::string_view name, bool failedNow) {
  if (!failedNow) return missing_.count(name) > 0;
  missing_.emplace(name);
  Log::Warning("no sound \"" + std::string(name) + "\": " + Reason() + "; it stays silent");
  return true;
}

}  // namespace sg
