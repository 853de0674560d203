/*
 * Runs one shop button from its lock state to the view of the bought object. OnStart takes the
 * upgrade number from the object's name and derives the world object, price and income from it
 * before Check first sets the button's look. A press goes from Buy through WaitBeforConfirm to the
 * UIManager's dialog, whose "yes" comes back to ConfirmBuy and then FocusObject. The buttons share
 * their state through the save store: ConfirmBuy writes it, then has every tagged button run Check
 * again.
 */
#include "game/menus/UpgradeScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/common/WidgetSteps.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"
#include "game/menus/UIManager.h"

namespace sg {
namespace {

// The view of a bought object: from behind and above it, at least this far, farther when its parts spread
// wider than the picture (the benches stand either side of the square's path, twelve metres apart).
constexpr Vec3 kFocusOffset{0.0f, 6.2f, 14.11f};
constexpr float kPartReach = 1.6f;     // how far a part reaches past its own position (a bench, a parasol)
constexpr float kFrameMargin = 1.15f;  // the parts' spread takes at most this share less of the width

// The widest level distance from `item` to the far side of one of its parts (its children).
float PartsSpread(const SceneObject& item) {
  // Stays 0 for an item without children, which leaves FocusOffset at its usual distance.
  float spread = 0.0f;
  const Vec3 at = item.transform.Position();
  for (int i = 0; i < item.ChildCount(); ++i) {
    const SceneObject* part = item.Child(i);
    const Vec3 d = part->transform.Position() - at;
    // Height is ignored, as only the width has to fit. A part 6 m to the side counts as 6 + 1.6 =
    // 7.6.
    spread = std::max(spread, std::hypot(d.x, d.z) + kPartReach);
  }
  return spread;
}

}  // namespace

// Upgrade 1 at level need 2 costs 100 * 2 = 200; upgrade 3 at the same need costs 2 * 3 * 100 * 2
// = 1200.
int UpgradeScript::PriceOf(int number, int need) { return number <= 1 ? 100 * need : 2 * number * 100 * need; }

// Upgrade 0 brings 50 whatever its level need; another at need 3 brings 30.
int UpgradeScript::RevenueOf(int number, int need) { return number == 0 ? 50 : 10 * need; }

void UpgradeScript::OnStart() {
  std::optional<int> number = widget::NumberFromName(Self(), "UpgradeScript");
  numbered_ = number.has_value();
  // A name without a number also gives 0, which is a real upgrade's number, so numbered_ must be
  // tested before nbr is trusted.
  nbr = number.value_or(0);
  UIManager* ui = OnMainCamera<UIManager>(GetEngine());
  if (numbered_ && ui && nbr < static_cast<int>(ui->Items.size())) {
    this->Object = ui->Items[static_cast<size_t>(nbr)];
  } else if (numbered_) {
    Log::Warning("UpgradeScript \"" + Self().name + "\": the UIManager has no item " + std::to_string(nbr) +
                 "; the purchase will show nothing in the town");
  }
  // Both must be set before Check, which writes the price on the button.
  price = PriceOf(nbr, levelNeed);
  revenue = RevenueOf(nbr, levelNeed);
  Check();
}

void UpgradeScript::Check() {
  SaveStore& save = GetEngine().Save();
  SceneObject& button = Self();
  credibilityLevel = save.GetInt(save_keys::kCredibilityLevel);
  widget::SetText(Price.Get(), std::to_string(price));
  SceneObject* lock = Lock.Get();
  // Testing numbered_ first keeps a button without a number from showing upgrade 0's purchase as
  // its own.
  const bool bought = numbered_ && save.GetInt(save_keys::Upgrade(nbr)) == 1;
  widget::Show(lock ? lock->FindChild("Owned") : nullptr, bought);
  if (!numbered_) {
    widget::SetInteractable(&button, false);
    // The order of the branches matters: bought is tested before the level, so an owned upgrade
    // stays owned even if the level is below its need.
    widget::Show(lock, true);
  } else if (bought) {
    widget::Show(this->Object.Get(), true);
    widget::Show(lock, true);
    // The overlay stays up to carry its "Owned" child, while the lock badge, child 0, is hidden.
    widget::Show(widget::ChildAt(lock, 0), false);
    widget::SetInteractable(&button, false);
    if (Text* text = Price.Get()) widget::Show(text->Object().Parent(), false);
  } else if (credibilityLevel < levelNeed) {
    widget::SetInteractable(&button, false);
    widget::Show(lock, true);
    // Reaching the level exactly is enough: at need 3, level 2 shows "lvl 3" and level 3 unlocks
    // the button.
    widget::SetText(widget::ChildAt(widget::ChildAt(lock, 0), 1), "lvl " + std::to_string(levelNeed));
  } else {
    widget::Show(lock, false);
    widget::SetInteractable(&button, true);
  }
}

// Falls back from the label to the world object and last to the button's own name. The dialog puts
// the result in its "Buy ...?" title.
std::string UpgradeScript::DisplayName() const {
  if (const Text* label = Label.Get(); label && !label->text.empty()) return label->text;
  if (const SceneObject* item = this->Object.Get()) return item->name;
  return Self().name;
}

void UpgradeScript::Buy() {
  Engine& engine = GetEngine();
  coinsCount = engine.Save().GetInt(save_keys::kCoinsCount);
  // Having exactly the price is enough. No coins are taken here; that waits for ConfirmBuy.
  if (coinsCount < price) {
    engine.GetHaptics().Pulse(HapticPulse::Medium);
    widget::PlayState(&Self(), "NoCoins");
    return;
  }
  engine.GetHaptics().Pulse(HapticPulse::Warning);
  StartSequence(WaitBeforConfirm());
}

Sequence UpgradeScript::WaitBeforConfirm() {
  co_await WaitFrame{};
  UIManager* ui = OnMainCamera<UIManager>(GetEngine());
  if (!ui) {
    Log::Warning("UpgradeScript \"" + Self().name + "\": no UIManager on the main camera to confirm with");
    co_return;
  }
  ui->TutoStep();
  // Only the income is passed along; the dialog reads the name and price from this button's
  // component.
  ui->OpenConfirmationMenu(&Self(), this->Object, revenue);
}

void UpgradeScript::ConfirmBuy() {
  Engine& engine = GetEngine();
  SaveStore& save = engine.Save();
  SceneObject* item = this->Object.Get();
  engine.GetAnalytics().Resource(ResourceFlow::Source, "Dollar", static_cast<float>(price), "items",
                                 item ? item->name : Self().name);
  // The balance is read again rather than taken from the press: 500 coins less a price of 200
  // stores 300.
  coinsCount = save.GetInt(save_keys::kCoinsCount) - price;
  save.SetInt(save_keys::kCoinsCount, coinsCount);
  // Saved before the Check and CheckItems calls below, which read this key to show the upgrade as
  // bought.
  save.SetInt(save_keys::Upgrade(nbr), 1);
  // Called directly so that this button is refreshed even if it lacks the "UpgradeButton" tag.
  Check();
  for (SceneObject* other : engine.FindAllWithTag("UpgradeButton"))
    if (UpgradeScript* shop = other->GetComponent<UpgradeScript>()) shop->Check();
  if (GameController* controller = GameController::Of(engine)) controller->CheckCoins();
  if (UIManager* ui = OnMainCamera<UIManager>(engine)) ui->CheckItems();
}

// NOTE: the rig looks at the item's own position: an item's parts are placed around it, and the view backs
// off along the usual direction until the widest of them is inside the picture's width.
Vec3 UpgradeScript::FocusOffset(const SceneObject& item, const Camera* camera) {
  if (!camera) return kFocusOffset;
  // Half the picture's width at distance 1: a 60 degree view at aspect 0.5 gives 0.577 * 0.5 =
  // 0.289.
  const float halfWidth = std::tan(glm::radians(camera->fieldOfView) * 0.5f) * camera->Aspect();
  // For a spread of 7.6 that makes 7.6 * 1.15 / 0.289, about 30.3. The lower bound on the width
  // avoids a division by zero.
  const float needed = PartsSpread(item) * kFrameMargin / std::max(halfWidth, 1e-3f);
  // The usual offset is about 15.4 long, so 30.3 scales it by nearly 2. The factor never drops
  // below 1, so small items are not viewed from closer.
  return kFocusOffset * std::max(1.0f, needed / glm::length(kFocusOffset));
}

void UpgradeScript::FocusObject() {
  SceneObject* item = this->Object.Get();
  if (SmoothFollow* rig = SmoothFollow::MainRig(GetEngine()); rig && item) {
    rig->Target = item;
    rig->defaultDistance = FocusOffset(*item, Camera::Main(GetEngine()));
  }
  // Runs even without a camera rig, so the object appears in any case.
  widget::Show(item, true);
}

// The number, price, income and world object are not registered because OnStart works them out.
// UIManager::Buy calls "ConfirmBuy" and "FocusObject" by these names.
SG_REGISTER_COMPONENT(UpgradeScript, t) {
  t.Field("levelNeed", &UpgradeScript::levelNeed);
  t.Field("Lock", &UpgradeScript::Lock);
  t.Field("Price", &UpgradeScript::Price);
  t.Field("Label", &UpgradeScript::Label);
  t.Method("Buy", &UpgradeScript::Buy);
  t.Method("WaitBeforConfirm", &UpgradeScript::WaitBeforConfirm);
  t.Method("ConfirmBuy", &UpgradeScript::ConfirmBuy);
  t.Method("FocusObject", &UpgradeScript::FocusObject);
  t.Method("Check", &UpgradeScript::Check);
}

}  // namespace sg
