// The hold-to-push control of the poop mission: once PoopGame is ready to poop, holding a finger down
// anywhere pushes this plunger down its track while the push gauge fills; a full gauge blocks pushing
// until it has drained (red), and the Hint says to push in bursts (and, while it is red, to let go a
// moment). When the plunger reaches the bottom of its track (local height -26) with the finger down, the
// poop is released (FallPoop).
// NOTE: what the words say is what pays: a red gauge drains in 34 steps with the finger lifted, in 81
// under a finger held on. A finger held on through a full gauge keeps the plunger where it got to and
// then pushes on, so a player who simply holds still gets the poop out (in about 3.3 s, where bursts take
// about 2.4 s); a plunger creeping back under a held finger looked like a push that did nothing. Without
// a finger the plunger creeps back up to its rest.
//
// Object layout: this object is the plunger, its local height the push progress; it has a collider (2D or
// 3D), child 0 (shown at the release) and child 1 with the visible picture or mesh (hidden at the release).
// PushJauge's child 0 is an image coloured red while the gauge is exhausted and black while it is ready.
// NOTE: the plunger must sit under neither PushPoop nor the gauge: both are hidden at the release, which
// would end the release sequence (it belongs to the plunger) before the poop drops.
// Units: the plunger moves speed x 0.001 down, or speedR x 0.001 up, per physics step (not scaled by time);
// the gauge gains 0.015 per pushing step and loses 0.03 per other step: 67 steps fill it, 34 drain it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Image;
class PoopGame;
class Text;

class PoopPusher : public Component {
 public:
  static constexpr float kReleaseHeight = -26.0f;
  static constexpr float kRestHeight = 24.1f;  // the plunger creeps back up to here when not pushed

  float speed = 0.0f;
  float speedR = 0.0f;
  Handle<SceneObject> PA;              // particle effect played in bursts while pushing
  Handle<SceneObject> Mot;             // message shown from the release to the drop: child 0 a Text, child 1 an Image
  Handle<SceneObject> PushPoop;        // the push panel, hidden at the release
  std::vector<std::string> MotSprite;  // pictures, one drawn for the popup
  Handle<Image> PushJauge;             // the push gauge, fill 0..1; its fill turns red while exhausted
  Handle<Text> Hint;                   // the push panel's words: how to push, or to wait while it is red
  std::vector<std::string> mot;        // texts, one drawn for the popup
  bool finishPooping = false;          // the poop has been released

  // Releases the poop: it appears under the seagull at once and falls 1.2 s later.
  Sequence FallPoop();
  // One particle burst; another may start 0.1 s later.
  Sequence PushAnim();

  void OnPhysicsStep() override;

 private:
  bool Push(PoopGame& game);
  void Recover(bool held);  // held: a finger is down
  void SetCameraShake(bool on);
  void ShowMessage();
  void ShowGaugeState(bool exhausted);
  void MovePlunger(float delta);

  bool readyToPoop = false;          // PoopGame's, copied every step
  bool instance = true;              // a burst may start
  bool canPush = true;               // the gauge is not exhausted
  std::optional<Color> fillColour_;  // the gauge's own colour, taken the first time it turns red
};

}  // namespace sg
