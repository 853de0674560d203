#include "game/menus/MenuBack.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/AppQuit.h"
#include "engine/services/Haptics.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiRect.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/menus/UIManager.h"

namespace sg {

void MenuBack::OnFrame() {
  UIManager* ui = OnMainCamera<UIManager>(GetEngine());
  if (!ui) return;
  const InputState& input = GetEngine().input;
  const OpenPanel open = Topmost(*ui);
  if (input.KeyDown(Key::Back)) {
    if (open.panel) {
      open.close();
    } else if (OnBareMenu()) {
      GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
      widget::Show(QuitDialog, true);
    } else if (GameController* controller = GameController::Of(GetEngine())) {
      controller->BackToMenu();
    }
  } else if (input.pointer.down && open.panel && open.panel == openBefore_.Get() && TappedOutside(*open.panel)) {
    open.close();
  }
  openBefore_ = Topmost(*ui).panel;
}

// NOTE: a panel on its way out (its close handler's half second) is no longer open, so a second Esc
// reaches the one below it instead of closing this one twice.
MenuBack::OpenPanel MenuBack::Topmost(UIManager& ui) {
  if (SceneObject* quit = QuitDialog.Get(); quit && quit->ActiveInHierarchy()) return {quit, [this] { Quit(false); }};
  if (ui.IsOpen(ui.MenuConfirm)) return {ui.MenuConfirm.Get(), [&ui] { ui.Buy(false); }};
  if (ui.ShopOpen()) return {ui.MenuUpgrade.Get(), [&ui] { ui.CloseMenuUpgrade(); }};
  if (ui.IsOpen(ui.MenuDesign)) return {ui.MenuDesign.Get(), [&ui] { ui.CloseMenuDesign(); }};
  if (ui.IsOpen(ui.DailyReward)) return {ui.DailyReward.Get(), [&ui] { ui.CloseDaily(); }};
  if (ui.IsOpen(ui.Location)) return {ui.Location.Get(), [&ui] { ui.CloseLocation(); }};
  return {};
}

bool MenuBack::OnBareMenu() const {
  const GameController* controller = GameController::Of(GetEngine());
  if (!controller || controller->startPlaying || controller->isPlaying) return false;
  const SceneObject* transition = controller->LoadMiniGame.Get();
  return !transition || !transition->ActiveInHierarchy();
}

bool MenuBack::TappedOutside(const SceneObject& panel) const {
  const SceneObject* inside = panel.FindChild("Dialog");
  if (!inside) inside = panel.FindChild("Window");
  if (!inside) inside = &panel;
  // NOTE: the shop's panel is hidden while it makes way for a purchase: a tap then ends the showing
  // (UIManager), not the shop.
  if (!inside->ActiveInHierarchy()) return false;
  UiPlacement placement;
  if (!UiRect::Place(*inside, placement)) return false;
  const Vec2 tap = CanvasMapping::ForScreen(GetEngine().screenSize).ToCanvas(GetEngine().input.pointer.position);
  return !placement.Bounds().Contains(tap);
}

void MenuBack::Quit(bool yes) {
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  widget::Show(QuitDialog, false);
  if (yes) RequestAppQuit();
}

SG_REGISTER_COMPONENT(MenuBack, t) {
  t.Field("QuitDialog", &MenuBack::QuitDialog);
  t.Method("Quit", &MenuBack::Quit);
}

}  // namespace sg
