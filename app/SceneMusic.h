// Each location's music: after every frame, the active scene's own loop (game/common/SoundNames.h,
// kSceneMusic) is asked for; a scene without one keeps what plays. Asking for the loop already playing
// changes nothing, so this costs a name lookup a frame.
#pragma once

namespace sg {

class Engine;

void FollowSceneMusic(Engine& engine);

}  // namespace sg
