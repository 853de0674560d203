// Where the bar person's red view reaches, for the drink mission's look-around: whether a turn of the
// person brings the view onto the seagull on its way, so that the turn can be announced by the "?" first.
//
// The view is the first grandchild of the person tagged "RedViewDrink" with a MeshCollider (a cone whose
// apex sits at the person and whose height lies along the person's forward axis). A turn of the person's
// local yaw turns the view's bearing by as much (the person stands upright, its parents unrotated but
// about the vertical). The view's half angle is widened by kMargin for the seagull's own size and the
// cone's round base, so a turn that only brushes past the seagull counts as reaching it.
// NOTE: a turn that starts with the seagull inside the widened view and moves away from it does not reach
// it: the seagull is already in sight (the "!" shows) or nearly so, and the turn only takes the view away.
#pragma once

namespace sg {

class SceneObject;

class DrinkSight {
 public:
  static constexpr float kMargin = 20.0f;     // degrees added to the view's half angle
  static constexpr float kReachSlack = 0.5f;  // metres the seagull may stand past the cone's far end
  // Seconds between the "?" and the turn it announces: a person who reacts 0.8 s late has let go with
  // room to spare before the turn even starts.
  static constexpr float kCueLead = 1.5f;

  // Whether turning `person` by `by` degrees of local yaw from where it looks now (along the shorter arc,
  // as the look-around's glides turn) brings its view onto `seagull`. False without a view.
  static bool TurnReaches(const SceneObject& person, const SceneObject& seagull, float by);
  // The person's red view, or null.
  static const SceneObject* ViewOf(const SceneObject& person);
};

}  // namespace sg
