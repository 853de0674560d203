// The menu's desktop habits, on the menu canvas: Esc (a phone's back button) closes the open panel or
// dialog, and on the bare menu asks whether to quit; a tap outside the open panel closes it.
//
// The panels are UIManager's, topmost first: the quit dialog, the shop's confirmation dialog (closing it
// is its "No"), the shop (also while it makes way for a purchase), the looks panel, the daily calendar and
// the location panel. A panel's inside is its child "Dialog" or "Window" when it has one (the full-screen
// dim around it is outside), else the panel itself. The bare menu: no panel open, and the day's mission
// neither staged nor on its way (GameController's startPlaying, its LoadMiniGame transition).
// Away from the bare menu (a staged or running mission, a result screen) Esc leads back to the menu
// (GameController::BackToMenu), so NEXT DAY and CONTINUE are never a one-way door.
// NOTE: only a panel that was already open before this frame closes on a tap outside it: a click whose
// press and release fall in one frame opens a panel (the button acts on the release) in the same frame
// that MenuBack sees the press, and that press is no tap outside.
//
// QuitDialog: hidden in the scene; its buttons call Quit(true) and Quit(false).
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace sg {

class UIManager;

class MenuBack : public Component {
 public:
  Handle<SceneObject> QuitDialog;

  // The quit dialog's buttons: yes ends the app (the save is committed), no closes the dialog.
  void Quit(bool yes);

  void OnFrame() override;

 private:
  struct OpenPanel {
    SceneObject* panel = nullptr;  // null: none is open
    std::function<void()> close;
  };
  OpenPanel Topmost(UIManager& ui);
  bool OnBareMenu() const;
  bool TappedOutside(const SceneObject& panel) const;

  Handle<SceneObject> openBefore_;  // the topmost panel as the last frame ended
};

}  // namespace sg
