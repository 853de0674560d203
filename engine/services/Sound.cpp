/*
 * Restarts or stops the loop only when the track or the audibility changes; a track requested
 * while silent starts once sound returns.
 */
#include "engine/services/Sound.h"

namespace sg {

void Sound::PlayMusic(std::string_view music) {
  if (music == music_) return;
  music_ = music;
  if (Audible()) LoopMusic(music_);
}

void Sound::Switch(bool enabled, bool muted) {
  const bool wasAudible = Audible();
  enabled_ = enabled;
  muted_ = muted;
  if (wasAudible == Audible()) return;
  LoopMusic(Audible() ? music_ : std::string());
}

}  // namespace sg
