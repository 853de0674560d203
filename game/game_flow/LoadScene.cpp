/*
 * Splits the boot work over two callbacks: persistence and analytics are set up at creation,
 * before the start callback replaces the boot scene with the saved location's.
 */
#include "game/game_flow/LoadScene.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Analytics.h"
#include "engine/services/SaveStore.h"
#include "game/game_flow/CareerRules.h"

namespace sg {

void LoadScene::OnCreate() {
  GetEngine().MarkPersistent(Object());
  GetEngine().GetAnalytics().Initialize();
}

void LoadScene::OnStart() {
  Engine& engine = GetEngine();
  engine.LoadScene(career::LocationScene(engine.Save().GetInt("SceneSelect")));
}

SG_REGISTER_COMPONENT(LoadScene, t) { (void)t; }

}  // namespace sg
