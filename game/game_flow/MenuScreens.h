// What the controller asks of the location's menu when a day starts: the menu (UIManager, on the main
// camera beside GameController) implements it, so the game flow knows nothing of the menus' folder: the
// menus depend on the flow, not the flow on them.
//
// Found with GetComponent<MenuScreens>() on the main camera's object; null in a scene without a menu (the
// mission fixtures of the tests), where the controller skips these steps.
#pragma once

namespace sg {

class MenuScreens {
 public:
  virtual ~MenuScreens() = default;

  // The staging of a mission hides the menu's bottom bar.
  virtual void HideMenuBar() = 0;
  // The start tap of a day not yet playable closes the daily calendar and the location panel.
  virtual void CloseDaily() = 0;
  virtual void CloseLocation() = 0;
};

}  // namespace sg
