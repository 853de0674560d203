/*
 * Asks the sound service for the active scene's loop, skipping scenes that have none.
 */
#include "app/SceneMusic.h"

#include "engine/core/Engine.h"
#include "game/common/SoundNames.h"

namespace sg {

void FollowSceneMusic(Engine& engine) {
  const std::string_view music = sounds::MusicForScene(engine.ActiveScene().name);
  if (!music.empty()) engine.GetSound().PlayMusic(music);
}

}  // namespace sg
