// A launcher's shell that has come to rest turns into scenery: its body is switched off, so its collider
// stays where it lies as a static one. The crow chase keeps every shell it fires (thousands by the end of
// a long route), and a body costs every physics step something even asleep (Bullet integrates every
// body, the engine syncs every body's placement, a resting contact is kept alive); a static collider
// costs the steps next to nothing.
//
// Driven by moments, with no per-frame work: the first contact after the shot arms a check kRestDelay
// later; a shell still moving then is checked again kRecheck later, one at rest loses its body. A shell
// that never lands (off the edge of the world) keeps its body and is never checked.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class ShellRest : public Component {
 public:
  static constexpr float kRestDelay = 2.5f;     // seconds after the first contact
  static constexpr float kRecheck = 1.0f;       // seconds between later checks
  static constexpr float kRestingSpeed = 0.05f; // m/s (and rad/s) under which the shell counts as at rest

  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Check();

  bool armed_ = false;
};

}  // namespace sg
