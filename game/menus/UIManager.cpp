/*
 * Brings the menu scene in line with the save store and runs the panels' open and close handlers.
 * A close handler plays its animation and leaves the hiding to WaitClose, which keeps the panel in
 * closing_ meanwhile so that IsOpen already reports it closed. A purchase starts in
 * OpenConfirmationMenu, which stores the button, object and income; Buy uses them, calls the
 * button's UpgradeScript by method name and starts ShowPurchase to bring the shop panel back. The
 * flag showingPurchase_ links that sequence with CloseMenuUpgrade, which lowers it to cancel the
 * return.
 */
#include "game/menus/UIManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/menus/UpgradeScript.h"

namespace sg {
namespace {

using widget::PlayEffect;
using widget::PlayState;
using widget::SetInteractable;
using widget::SetText;
using widget::Show;

// Where the camera rig looks from while the shop is open, and on the menu.
struct RigView {
  // Name of the scene object the rig is made to follow.
  const char* marker;
  // Goes into the rig's defaultDistance.
  Vec3 offset;
};
constexpr RigView kShopView{"CamUpgrade", {-0.12f, 17.1f, 17.1f}};
constexpr RigView kMenuView{"CamPos", {0.58f, 2.22f, 6.85f}};

// The marker is looked up by name at each call, so the scene needs objects called exactly
// "CamUpgrade" and "CamPos". Without a main rig the call does nothing.
void AimRig(Engine& engine, const RigView& view) {
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) {
    rig->Target = engine.Find(view.marker);
    rig->defaultDistance = view.offset;
  }
}

}  // namespace

void UIManager::OnStart() { Refresh(); }

// May run many times: the hats are cleared and set again, while upgrades, baby seagulls and the
// plaque are only ever switched on here, not off.
void UIManager::Refresh() {
  SaveStore& save = GetEngine().Save();
  CheckItems();
  CheckHats();
  CheckSeagull();
  CheckBabySeagull();
  if (save.GetInt(save_keys::kTutoUIMenu) == 1) TutoStep();
  // The sign shows the week before the saved one: a saved week of 5 reads "Week 4". Below 2 no
  // week is complete yet and the plaque is left as the scene has it.
  if (const int week = save.GetInt(save_keys::kWeek); week >= 2) {
    Show(Plaque, true);
    SceneObject* plaque = Plaque.Get();
    if (TextMesh* sign = plaque && plaque->ChildCount() > 0 ? plaque->Child(0)->GetComponent<TextMesh>() : nullptr)
      sign->text = "Week " + std::to_string(career::Add(week, -1));
  }
  ShowBadges();
}

// A badge shows exactly when its flag is 1; with another value it is hidden.
void UIManager::ShowBadges() {
  SaveStore& save = GetEngine().Save();
  Show(DailyAlert, save.GetInt(save_keys::kDailyAlert) == 1);
  Show(AccesoryAlert, save.GetInt(save_keys::kAccessoryAlert) == 1);
  Show(UpgradeAlert, save.GetInt(save_keys::kUpgradeAlert) == 1);
  Show(LocationAlert, save.GetInt(save_keys::kLocationAlert) == 1);
}

// Writes the same value each time, so the many handlers that call it can do so in any order and
// more than once.
void UIManager::TutoStep() { GetEngine().Save().SetInt(save_keys::kTutoMenu, 1); }

void UIManager::OpenDaily() {
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  Show(DailyReward, true);
  PlayState(DailyReward, "OpenDaily");
  Show(DailyAlert, false);
  // The saved flag is cleared together with the badge; otherwise the next Refresh would show the
  // badge again.
  GetEngine().Save().SetInt(save_keys::kDailyAlert, 0);
}

void UIManager::OpenLocation() {
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  Show(Location, true);
  // The location panel plays the same state names as the daily panel, so its controller must have
  // "OpenDaily" and "CloseDaily" too.
  PlayState(Location, "OpenDaily");
  Show(LocationAlert, false);
  GetEngine().Save().SetInt(save_keys::kLocationAlert, 0);
}

void UIManager::HideMenuBar() { Show(MenuBas, false); }

void UIManager::CloseDaily() {
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  PlayState(DailyReward, "CloseDaily");
  StartSequence(WaitClose(DailyReward));
}

void UIManager::CloseLocation() {
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  PlayState(Location, "CloseDaily");
  StartSequence(WaitClose(Location));
}

// The handle is taken by value because the sequence goes on after the close handler has returned;
// a reference to the caller's handle could dangle by then.
Sequence UIManager::WaitClose(Handle<SceneObject> GO) {
  TutoStep();
  closing_.push_back(GO);
  // Leaves the closing animation half a second before the panel is hidden. A longer animation
  // would be cut off here.
  co_await WaitSeconds{0.5f};
  Show(GO, false);
  // Drops every entry for this panel, so closing it twice leaves no duplicate behind, and also
  // entries whose object is gone.
  std::erase_if(closing_, [&](const Handle<SceneObject>& c) { return !c || c.Get() == GO.Get(); });
}

bool UIManager::IsOpen(const Handle<SceneObject>& panel) const {
  const SceneObject* object = panel.Get();
  // A panel that is itself active but sits under an inactive parent counts as closed.
  if (!object || !object->ActiveInHierarchy()) return false;
  for (const Handle<SceneObject>& c : closing_)
    if (c.Get() == object) return false;
  return true;
}

void UIManager::HapticMenu() { GetEngine().GetHaptics().Pulse(HapticPulse::Warning); }

// Makes a fresh copy of the template under the canvas for each praise, then gives it a random tilt
// and word. Without the canvas or the template it only logs.
void UIManager::SpawnPerfect() {
  Engine& engine = GetEngine();
  SceneObject* canvas = engine.Find("Canvas");
  SceneObject* original = Perfect.Get();
  if (!canvas || !original) {
    Log::Warning("no praise popup: the scene lacks the Canvas or the Perfect template");
    return;
  }
  SceneObject& popup = engine.Instantiate(*original, canvas);
  popup.SetActive(true);
  // The upper bound of Range is exclusive, hence the + 1: with a tilt of 8 the call is Range(-8,
  // 9) and gives whole degrees from -8 to 8.
  popup.transform.SetLocalEulerAngles(
      {0.0f, 0.0f, static_cast<float>(engine.random.Range(-kPraiseTilt, kPraiseTilt + 1))});
  // The children are counted before they are reached; with no words or no such child the popup
  // keeps the template's own text.
  if (!words.empty() && popup.ChildCount() > 0 && popup.Child(0)->ChildCount() > 0)
    if (Text* text = popup.Child(0)->Child(0)->GetComponent<Text>())
      text->text = words[engine.random.Range(0, static_cast<int>(words.size()))];
  popup.transform.localPosition = {0.0f, kPraiseHeight, 0.0f};
}

// ---- the shop

void UIManager::OpenMenuUpgarde() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  TutoStep();
  engine.Save().SetInt(save_keys::kUpgradeAlert, 0);
  // This is the total that Buy raises by each upgrade's income, not the coins the player can
  // spend, which are under kCoinsCount.
  SetText(totalRevenue, std::to_string(engine.Save().GetInt(save_keys::kCoinsEarned)));
  PlayState(Canvas, "OpenMenuUpgrade");
  Show(MenuUpgrade, true);
  AimRig(engine, kShopView);
}

void UIManager::CloseMenuUpgrade() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  // Lowered so that a running ShowPurchase leaves its loop and returns without showing the panel
  // or turning the camera back to the shop.
  showingPurchase_ = false;
  PlayState(Canvas, "CloseMenuUpgrade");
  AimRig(engine, kMenuView);
  StartSequence(WaitClose(MenuUpgrade));
}

// The index in Items is the upgrade number in the save key, so reordering the list would show the
// wrong objects. UpgradeScript::ConfirmBuy calls this after recording a purchase.
void UIManager::CheckItems() {
  SaveStore& save = GetEngine().Save();
  for (size_t i = 0; i < Items.size(); ++i)
    if (save.GetInt(save_keys::Upgrade(i)) == 1) Show(Items[i], true);
}

void UIManager::OpenConfirmationMenu(Handle<SceneObject> button, Handle<SceneObject> object, int revenue) {
  TutoStep();
  // Buy receives only yes or no, so the income, object and button of the pending upgrade wait in
  // members until the answer comes.
  objectRevenue_ = revenue;
  SetText(RevenuePerDay, "+" + std::to_string(revenue));
  Show(MenuUpgrade, false);
  Show(MenuConfirm, true);
  PlayState(MenuConfirm, "ConfirmationMenu");
  ObjectSelect = object;
  ButtonSelect = button;
  NameTheUpgrade(button.Get());
}

// Reads the price that UpgradeScript::OnStart worked out. A button without that component leaves
// the dialog's texts as they were.
void UIManager::NameTheUpgrade(SceneObject* button) {
  const auto* upgrade = button ? button->GetComponent<UpgradeScript>() : nullptr;
  SceneObject* dialog = MenuConfirm.Get();
  if (!upgrade || !dialog) return;
  SetText(dialog->FindByPath("Dialog/Header/Title"), "Buy " + upgrade->DisplayName() + "?");
  SetText(dialog->FindByPath("Dialog/Price/Value"), std::to_string(upgrade->price));
}

// Both answers close the dialog, but only "no" shows the shop panel at once. After "yes" it stays
// hidden, as OpenConfirmationMenu left it, until ShowPurchase shows it.
void UIManager::Buy(bool yes) {
  Engine& engine = GetEngine();
  Show(MenuConfirm, false);
  // Must come before the calls on the button: FocusObject then turns the rig to the bought object,
  // and aiming at the shop afterwards would undo that.
  AimRig(engine, kShopView);
  if (yes) {
    engine.GetHaptics().Pulse(HapticPulse::Warning);
    TutoStep();
    SaveStore& save = engine.Save();
    save.SetInt(save_keys::kCoinsEarned, career::Add(save.GetInt(save_keys::kCoinsEarned), objectRevenue_));
    SetText(totalRevenue, std::to_string(save.GetInt(save_keys::kCoinsEarned)));
    if (SceneObject* button = ButtonSelect.Get())
      if (Component* upgrade = ComponentNamed(button, "UpgradeScript")) {
        // The names must match those UpgradeScript registers. ConfirmBuy takes the coins and
        // records the purchase before the camera turns to the object.
        CallMethod(*upgrade, "ConfirmBuy");
        CallMethod(*upgrade, "FocusObject");
      }
    PlayEffect(BuyPA);
    ObjectSelect = nullptr;
    StartSequence(ShowPurchase());
    return;
  }
  engine.GetHaptics().Pulse(HapticPulse::Medium);
  // The upgrade was not bought, so its object must not stay visible in the town.
  Show(ObjectSelect, false);
  ObjectSelect = nullptr;
  Show(MenuUpgrade, true);
}

// NOTE: the shop panel covers the lower part of the screen, where the camera frames the new object, so
// the panel makes way while it is shown. Closing the shop meanwhile (Esc) ends the showing for good.
Sequence UIManager::ShowPurchase() {
  Engine& engine = GetEngine();
  showingPurchase_ = true;
  // Measured on the engine's clock: a purchase at 10.0 s is shown until 12.5 s.
  const double until = engine.time.time + kShowPurchaseSeconds;
  // The pointer is first looked at a frame later, so the input that answered the dialog cannot end
  // the showing at once.
  co_await WaitFrame{};
  while (showingPurchase_ && engine.time.time < until && !engine.input.pointer.down) co_await WaitFrame{};
  if (!showingPurchase_) co_return;
  // Reset before the panel returns; from here ShopOpen relies on the panel alone.
  showingPurchase_ = false;
  AimRig(engine, kShopView);
  Show(MenuUpgrade, true);
}

// ---- the looks panel

void UIManager::OpenMenuDesign() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  TutoStep();
  // Puts the panel on its accessory tab each time it opens, whichever tab was left open before.
  OpenAccessoryMenu();
  engine.Save().SetInt(save_keys::kAccessoryAlert, 0);
  CheckCredibility();
  PlayState(Canvas, "OpenMenuDesign");
  Show(MenuDesign, true);
  // Only the offset changes; the rig keeps its present target. CloseMenuDesign restores both
  // through kMenuView.
  if (SmoothFollow* rig = SmoothFollow::MainRig(engine)) rig->defaultDistance = {-1.71f, 1.41f, 2.4f};
}

void UIManager::CloseMenuDesign() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  TutoStep();
  PlayState(Canvas, "CloseMenuDesign");
  AimRig(engine, kMenuView);
  StartSequence(WaitClose(MenuDesign));
}

// Mirror of OpenSeagullMenu: between them one tab is shown, the other hidden, and the button of
// the shown tab is disabled so that it cannot be pressed again.
void UIManager::OpenAccessoryMenu() {
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  SetInteractable(ButtonAccessory, false);
  Show(AccessoryMenu, true);
  Show(SeagullMenu, false);
  SetInteractable(ButtonSeagull, true);
}

void UIManager::OpenSeagullMenu() {
  GetEngine().GetHaptics().Pulse(HapticPulse::Warning);
  SetInteractable(ButtonAccessory, true);
  Show(AccessoryMenu, false);
  Show(SeagullMenu, true);
  SetInteractable(ButtonSeagull, false);
}

void UIManager::CheckHats() {
  const int worn = GetEngine().Save().GetInt(save_keys::kDesignSelect);
  // Starts at 1 because number 0 means no hat. Hiding the rest first makes sure that a change of
  // hat leaves just the new one visible.
  for (size_t i = 1; i < Hats.size(); ++i) Show(Hats[i], false);
  if (worn == 0) return;
  // With 5 entries in Hats the valid numbers are 1 to 4. Another number is logged, and the seagull
  // stays bareheaded since all hats are already hidden.
  if (worn < 0 || worn >= static_cast<int>(Hats.size())) {
    Log::Warning("the worn hat " + std::to_string(worn) + " is not in this scene");
    return;
  }
  Show(Hats[worn], true);
  // HatsSprite may be shorter than Hats; a hat without a sprite leaves the picture unchanged.
  if (Image* picture = CredibilityImage.Get(); picture && worn < static_cast<int>(HatsSprite.size()))
    picture->sprite = HatsSprite[worn];
}

void UIManager::CheckSeagull() {
  const int worn = GetEngine().Save().GetInt(save_keys::kSeagullSelect);
  SceneObject* body = SeagullDesign.Get();
  MeshRenderer* skin = body ? body->GetComponent<MeshRenderer>() : nullptr;
  if (!skin) return;
  // Unlike the hats, skin 0 is a real entry of the list and is applied like the others.
  if (worn < 0 || worn >= static_cast<int>(SeagullMat.size())) {
    Log::Warning("the worn skin " + std::to_string(worn) + " is not in this scene");
    return;
  }
  std::vector<Material> materials;
  std::string error;
  const nlohmann::json& skinJson = *SeagullMat[worn];
  // A skin may be a list of materials or a single one; a single one is wrapped into a list of one
  // for the parser.
  if (!ParseMaterialList(skinJson.is_array() ? skinJson : nlohmann::json::array({skinJson}), materials, error)) {
    Log::Warning("skin " + std::to_string(worn) + ": " + error);
    return;
  }
  // Reached only after a successful parse, so a faulty skin leaves the seagull with the materials
  // it had.
  skin->materials = materials;
}

// Stops at the smaller of the saved count and the list: 3 saved with 2 objects shows 2, and 0 or
// less shows none.
void UIManager::CheckBabySeagull() {
  const int babies = GetEngine().Save().GetInt(save_keys::kBaby);
  for (int i = 0; i < babies && i < static_cast<int>(BabySeagull.size()); ++i) Show(BabySeagull[i], true);
}

// Not part of Refresh; OpenMenuDesign calls it so that the number is current when the looks panel
// appears.
void UIManager::CheckCredibility() {
  SetText(totalCredibility, std::to_string(GetEngine().Save().GetInt(save_keys::kCredibilityEarned)));
}

// The strings are the names by which scenes and by-name calls reach these members, so they must
// keep their spelling, "AccesoryAlert" and "OpenMenuUpgarde" included. OpenConfirmationMenu is
// absent because UpgradeScript calls it directly.
SG_REGISTER_COMPONENT(UIManager, t) {
  t.Field("Canvas", &UIManager::Canvas);
  t.Field("MenuBas", &UIManager::MenuBas);
  t.Field("ObjectSelect", &UIManager::ObjectSelect);
  t.Field("ButtonSelect", &UIManager::ButtonSelect);
  t.Field("MenuConfirm", &UIManager::MenuConfirm);
  t.Field("RevenuePerDay", &UIManager::RevenuePerDay);
  t.Field("MenuUpgrade", &UIManager::MenuUpgrade);
  t.Field("totalRevenue", &UIManager::totalRevenue);
  t.Field("totalCredibility", &UIManager::totalCredibility);
  t.Field("MenuDesign", &UIManager::MenuDesign);
  t.Field("BuyPA", &UIManager::BuyPA);
  t.Field("Items", &UIManager::Items);
  t.Field("Hats", &UIManager::Hats);
  t.Field("DailyAlert", &UIManager::DailyAlert);
  t.Field("AccesoryAlert", &UIManager::AccesoryAlert);
  t.Field("UpgradeAlert", &UIManager::UpgradeAlert);
  t.Field("LocationAlert", &UIManager::LocationAlert);
  t.Field("DailyReward", &UIManager::DailyReward);
  t.Field("Location", &UIManager::Location);
  t.Field("SeagullDesign", &UIManager::SeagullDesign);
  t.Field("SeagullMat", &UIManager::SeagullMat);
  t.Field("ButtonAccessory", &UIManager::ButtonAccessory);
  t.Field("ButtonSeagull", &UIManager::ButtonSeagull);
  t.Field("AccessoryMenu", &UIManager::AccessoryMenu);
  t.Field("SeagullMenu", &UIManager::SeagullMenu);
  t.Field("BabySeagull", &UIManager::BabySeagull);
  t.Field("CredibilityImage", &UIManager::CredibilityImage);
  t.Field("HatsSprite", &UIManager::HatsSprite);
  t.Field("Plaque", &UIManager::Plaque);
  t.Field("Tuto", &UIManager::Tuto);
  t.Field("Perfect", &UIManager::Perfect);
  t.Field("words", &UIManager::words);
  t.Method("Refresh", &UIManager::Refresh);
  t.Method("TutoStep", &UIManager::TutoStep);
  t.Method("OpenDaily", &UIManager::OpenDaily);
  t.Method("OpenLocation", &UIManager::OpenLocation);
  t.Method("CloseDaily", &UIManager::CloseDaily);
  t.Method("CloseLocation", &UIManager::CloseLocation);
  t.Method("WaitClose", &UIManager::WaitClose);
  t.Method("HapticMenu", &UIManager::HapticMenu);
  t.Method("SpawnPerfect", &UIManager::SpawnPerfect);
  t.Method("OpenMenuUpgarde", &UIManager::OpenMenuUpgarde);
  t.Method("CloseMenuUpgrade", &UIManager::CloseMenuUpgrade);
  t.Method("CheckItems", &UIManager::CheckItems);
  t.Method("Buy", &UIManager::Buy);
  t.Method("OpenMenuDesign", &UIManager::OpenMenuDesign);
  t.Method("CloseMenuDesign", &UIManager::CloseMenuDesign);
  t.Method("OpenAccessoryMenu", &UIManager::OpenAccessoryMenu);
  t.Method("OpenSeagullMenu", &UIManager::OpenSeagullMenu);
  t.Method("CheckHats", &UIManager::CheckHats);
  t.Method("CheckSeagull", &UIManager::CheckSeagull);
  t.Method("CheckBabySeagull", &UIManager::CheckBabySeagull);
  t.Method("CheckCredibility", &UIManager::CheckCredibility);
}

}  // namespace sg
