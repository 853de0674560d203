// One button of the upgrade shop: an object for the town (benches, a kiosk, a boat...) that costs coins and
// needs a credibility level, shown in the world once bought. The button is locked (level too low),
// buyable, or bought for good; its state is recomputed from the save store at start and after every
// purchase.
//
// A press (Buy) refuses when the coins are short (medium pulse, "NoCoins" on the button's own
// AnimationController); otherwise it opens the shop's confirmation dialog through WaitBeforConfirm, which
// names the upgrade and its price and shows its income per day. The dialog's "yes" (UIManager::Buy(true))
// adds the income to "coinsEarned" and then calls ConfirmBuy and FocusObject of this button by name. A
// bought button says so: the lock overlay's child "Owned" shows on it.
//
// Price and income by upgrade number n and level need L: n = 0 costs 100 L and earns 50 a day; n = 1
// costs 100 L and earns 10 L; n >= 2 costs 200 n L and earns 10 L. Save keys: "upgrade" + n (1 = bought),
// "coinsCount", "credibilityLevel".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Camera;
class Text;

class UpgradeScript : public Component {
 public:
  int nbr = 0;                 // upgrade number: the button object's name, read at start
  int levelNeed = 0;           // scene-set: the credibility level that unlocks it
  int price = 0;               // coins
  int credibilityLevel = 0;    // the player's, read at each Check
  int coinsCount = 0;          // coins read at the last press
  Handle<SceneObject> Object;  // the world object: Items[nbr] of the main camera's UIManager
  Handle<SceneObject> Lock;    // scene-set: lock overlay; child 0 is the badge, whose child 1 is a Text
  Handle<Text> Price;          // scene-set: price text; its parent is the price tag
  Handle<Text> Label;          // scene-set: the button's name label (may be unset)
  bool isSelect = false;       // not used
  int revenue = 0;             // income per day the upgrade adds once bought through the dialog

  // Coins and level needed for upgrade `number` at level need `levelNeed`.
  static int PriceOf(int number, int levelNeed);
  static int RevenueOf(int number, int levelNeed);

  // The shop button's handler.
  void Buy();
  // Waits a frame, then opens the confirmation dialog for this upgrade.
  Sequence WaitBeforConfirm();
  // Pays and records the purchase, refreshes every shop button, the coin counter and the town.
  void ConfirmBuy();
  // Shows the bought object and turns the camera rig to it, where it stays until the shop closes: from
  // behind and above, backed off so that every part of it is in the picture.
  void FocusObject();
  // The rig's offset (in the item's axes) that frames every part of `item` for `camera` (none: the
  // usual offset).
  static Vec3 FocusOffset(const SceneObject& item, const Camera* camera);
  // Brings the button in line with the save store.
  void Check();
  // What the player knows the upgrade as: the button's label, else its world object's name.
  std::string DisplayName() const;

  void OnStart() override;

 private:
  // NOTE: the field Object hides Component::Object(); this is the button's own object.
  SceneObject& Self() const { return Component::Object(); }

  bool numbered_ = false;  // the name gave a number; a button without one stays locked
};

}  // namespace sg
