#include "tests/game/missions/seventeenth/SeventeenthGame.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/game_flow/GameController.h"

namespace sg {

void SeventeenthGame::StartLevel() { started = true; }

// NOTE: a button acts on its release, so the press that launched the mission is over by the time it starts;
// only a new press wins.
void SeventeenthGame::OnFrame() {
  if (!started || !GetEngine().input.pointer.down) return;
  if (GameController* controller = GameController::Of(GetEngine())) controller->FinishGame(true);
}

SG_REGISTER_COMPONENT(SeventeenthGame, t) { t.Method("StartLevel", &SeventeenthGame::StartLevel); }

}  // namespace sg
