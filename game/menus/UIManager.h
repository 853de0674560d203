// The main menu of a location scene, on the main camera object beside GameController.
//
// At start (the menu refresh, also run again by the date check and by a skin won in the daily calendar)
// it brings the scene in line with the save store: bought upgrades shown, the worn hat and skin, the baby
// seagulls, the sign of the last completed week, and the badges of the menu buttons. Its button handlers
// open and close the daily calendar, the location panel, the shop and the looks panel; SpawnPerfect puts
// a praise popup on the canvas for the missions.
//
// The shop's confirmation dialog names the upgrade and its price in its texts at "Dialog/Header/Title" and
// "Dialog/Price/Value" under MenuConfirm (each skipped when the dialog has none). After a purchase the shop
// panel makes way for kShowPurchaseSeconds (or until a tap) while the camera shows the new object, then
// comes back with the camera on the shop's view.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "game/game_flow/MenuScreens.h"

namespace sg {

class Image;
class Text;

class UIManager : public Component, public MenuScreens {
 public:
  // Scene-set: the scene file's references and lists (registered fields).
  Handle<SceneObject> Canvas;   // AnimationController: "OpenMenuUpgrade", "CloseMenuUpgrade", "OpenMenuDesign", ...
  Handle<SceneObject> MenuBas;  // the menu's bottom bar
  Handle<SceneObject> ObjectSelect;
  Handle<SceneObject> ButtonSelect;
  Handle<SceneObject> MenuConfirm;
  Handle<Text> RevenuePerDay;
  Handle<SceneObject> MenuUpgrade;
  Handle<Text> totalRevenue;
  Handle<Text> totalCredibility;
  Handle<SceneObject> MenuDesign;
  Handle<SceneObject> BuyPA;               // purchase particle effect
  std::vector<Handle<SceneObject>> Items;  // upgrade objects in the world, by upgrade number
  std::vector<Handle<SceneObject>> Hats;   // hats on the menu seagull, by hat number (0 = none)
  Handle<SceneObject> DailyAlert;
  Handle<SceneObject> AccesoryAlert;  // NOTE: spelled as the scenes have it
  Handle<SceneObject> UpgradeAlert;
  Handle<SceneObject> LocationAlert;
  Handle<SceneObject> DailyReward;    // the daily calendar panel, with an AnimationController
  Handle<SceneObject> Location;       // the location panel, with an AnimationController
  Handle<SceneObject> SeagullDesign;  // the menu seagull (a SkinnedMeshRenderer)
  std::vector<JsonValue> SeagullMat;  // skins by number: materials (Material.h JSON)
  Handle<SceneObject> ButtonAccessory;
  Handle<SceneObject> ButtonSeagull;
  Handle<SceneObject> AccessoryMenu;
  Handle<SceneObject> SeagullMenu;
  std::vector<Handle<SceneObject>> BabySeagull;
  Handle<Image> CredibilityImage;
  std::vector<std::string> HatsSprite;
  Handle<SceneObject> Plaque;  // child 0 carries a TextMesh
  std::vector<Handle<SceneObject>> Tuto;
  Handle<SceneObject> Perfect;  // praise popup template; child 0/child 0 carries the Text
  std::vector<std::string> words;

  void OnStart() override;
  // The menu refresh.
  void Refresh();
  void TutoStep();

  void OpenDaily();
  void OpenLocation();
  void CloseDaily() override;
  void CloseLocation() override;
  void HideMenuBar() override;
  Sequence WaitClose(Handle<SceneObject> GO);
  // Shown and not on its way out (a close handler's 0.5 s).
  bool IsOpen(const Handle<SceneObject>& panel) const;
  // The shop is up: its panel open, or making way for a purchase.
  bool ShopOpen() const { return IsOpen(MenuUpgrade) || showingPurchase_; }
  void HapticMenu();
  // The praise shows in the band below the middle of the screen, tilted a little: the middle is where
  // the missions' play lies (the sorting table, the people aimed at, the feeding table) and the top
  // holds their counters. A steeper tilt widens the popup past the screen's sides.
  static constexpr float kPraiseHeight = -420.0f;  // canvas units from the centre
  static constexpr int kPraiseTilt = 8;            // degrees either way
  void SpawnPerfect();

  // The shop.
  static constexpr float kShowPurchaseSeconds = 2.5f;
  void OpenMenuUpgarde();
  void CloseMenuUpgrade();
  void CheckItems();
  void OpenConfirmationMenu(Handle<SceneObject> Button, Handle<SceneObject> Object, int revenue);
  void Buy(bool yes);

  // The looks panel.
  void OpenMenuDesign();
  void CloseMenuDesign();
  void OpenAccessoryMenu();
  void OpenSeagullMenu();
  void CheckHats();
  void CheckSeagull();
  void CheckBabySeagull();
  void CheckCredibility();

 private:
  void ShowBadges();
  void NameTheUpgrade(SceneObject* button);
  Sequence ShowPurchase();

  int objectRevenue_ = 0;                     // the day's revenue of the upgrade waiting for the player's yes or no
  std::vector<Handle<SceneObject>> closing_;  // panels whose close handler runs
  bool showingPurchase_ = false;
};

}  // namespace sg
