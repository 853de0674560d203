#include "game/game_flow/LoadScene.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Analytics.h"
#include "engine/services/SaveStore.h"
#include "game/game_flow/SceneLookup.h"

namespace sg {

void LoadScene::OnCreate() {
  GetEngine().MarkPersistent(Object());
  GetEngine().GetAnalytics().Initialize();
}

void LoadScene::OnStart() {
  Engine& engine = GetEngine();
  engine.LoadScene(LocationSceneToLoad(engine.Save().GetInt("SceneSelect")));
}

SG_REGISTER_COMPONENT(LoadScene, t) { (void)t; }

}  // namespace sg
