// The character-animation kit's movement controller on a person model: walks the model along moveInput at
// walkSpeed and tells the model's AnimationController how it goes: float "MoveSpeed" (metres per second
// walked) and flag "Grounded" (solid ground within groundCheckDistance under its feet). The boat mission
// switches it off when a person boards (PeopleScript::ActiveBoats).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class CharacterMovementController : public Component {
 public:
  static constexpr float kProbeLift = 0.1f;  // the ground ray starts this far above the feet (metres)

  Vec3 moveInput{0.0f};              // wished direction in world axes; only its horizontal part, length <= 1
  float walkSpeed = 1.5f;            // metres per second at full input
  float groundCheckDistance = 0.2f;  // metres below the feet that still count as standing

  void OnFrame() override;

 private:
  bool ProbeGround() const;

  // NOTE: the parameters are written only when they change: a chasing PeopleScript also writes "MoveSpeed"
  // on this model every frame, and the kit must not fight it while it stands still.
  float reportedSpeed_ = -1.0f;  // -1: nothing written yet
  int reportedGrounded_ = -1;
};

}  // namespace sg
