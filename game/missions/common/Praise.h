// The praise popup of the missions: SpawnPerfect of the UIManager on the main camera, reached by name so
// that the missions do not depend on the menus. Nothing happens in a scene without a UIManager.
#pragma once

namespace sg {

class Engine;

void SpawnPerfect(Engine& engine);

}  // namespace sg
