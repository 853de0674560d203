#include "game/game_flow/LoadScene.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Analytics.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"

namespace sg {

void LoadScene::OnCreate() {
  GetEngine().MarkPersistent(Object());
  GetEngine().GetAnalytics().Initialize();
}

// NOTE: "Retry" asks the next scene load to stage the day at once (NEXT DAY, RETRY); it is no wish of the
// app opened again later, which starts on the menu.
void LoadScene::OnStart() {
  Engine& engine = GetEngine();
  engine.Save().SetInt(save_keys::kRetry, 0);
  engine.LoadScene(career::LocationScene(engine.Save().GetInt(save_keys::kSceneSelect)));
}

SG_REGISTER_COMPONENT(LoadScene, t) { (void)t; }

}  // namespace sg
