// A launcher's shell that has come to rest turns into scenery: its body and its collider are switched
// off, so it stays where it lies, drawn, and costs the physics steps nothing. The crow chase keeps every
// shell it fires (thousands by the end of a long route): a body costs every step something even asleep
// (Bullet integrates every body, the engine syncs every body's placement, a resting contact is kept
// alive), and even a static collider is refreshed every step. Nothing needs a resting shell's collider:
// shells ignore each other, and the crow's hit volume must not count one it tumbles onto after a win.
//
// A shell that never lands (fired off the edge of the ground and the sea's collider) would fall for
// ever with its body, under the water's surface or far below the town: one that has sunk below
// kLostBelow, where no camera of the chase sees it, is destroyed.
//
// Driven by timers, with no per-frame work: the first contact after the shot arms a check kRestDelay
// later; a shell still moving then is checked again kRecheck later, one at rest loses body and collider.
// A shell not yet landed is looked at every kFallCheck from its first frame; one that rolled off an edge
// after landing is caught by the later rest checks.
// NOTE: kLostBelow holds for the towns as built: ground, sand and sea all lie within a metre of y = 0.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class ShellRest : public Component {
 public:
  static constexpr float kRestDelay = 2.5f;      // seconds after the first contact
  static constexpr float kRecheck = 1.0f;        // seconds between later checks
  static constexpr float kRestingSpeed = 0.05f;  // m/s (and rad/s) under which the shell counts as at rest
  static constexpr float kFallCheck = 2.0f;      // seconds between looks at a shell that has not landed
  static constexpr float kLostBelow = -10.0f;    // world height (m) under which a falling shell is gone

  void OnStart() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Check();
  void CheckFall();
  // Destroys the shell when it has sunk below kLostBelow; true then.
  bool Lost();

  bool armed_ = false;
};

}  // namespace sg
