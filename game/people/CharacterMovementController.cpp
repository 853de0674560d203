/*
 * Moves a person model along its wished direction and reports speed and ground contact to the
 * animator. Each frame walks first and then writes only the values that differ from the last ones
 * reported, so a model without an animator still walks.
 */
#include "game/people/CharacterMovementController.h"

#include <glm/geometric.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/core/FrameTime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"

namespace sg {

void CharacterMovementController::OnFrame() {
  Vec3 direction{moveInput.x, 0.0f, moveInput.z};
  // Only input longer than 1 is shortened: (3, 0, 4) becomes (0.6, 0, 0.8), while a length of 0.5
  // stays and walks at half of walkSpeed.
  if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);
  const float speedNow = glm::length(direction) * walkSpeed;
  if (speedNow > 0.0f) GetTransform().Translate(direction * walkSpeed * Time().deltaTime, Space::World);

  AnimationController* anim = GetComponent<AnimationController>();
  if (!anim) return;
  if (speedNow != reportedSpeed_) {
    anim->SetFloat("MoveSpeed", speedNow);
    reportedSpeed_ = speedNow;
  }
  const int grounded = ProbeGround() ? 1 : 0;
  // The starting value -1 equals neither 0 nor 1, so the first frame always writes the flag.
  if (grounded != reportedGrounded_) {
    anim->SetBool("Grounded", grounded == 1);
    reportedGrounded_ = grounded;
  }
}

bool CharacterMovementController::ProbeGround() const {
  // NOTE: the ray starts inside the model's own body collider, which a ray never hits from inside.
  const Vec3 origin = GetTransform().Position() + kWorldUp * kProbeLift;
  RaycastHit hit;
  // The lift is added to the length: 0.1 + 0.2 = 0.3 m from the raised origin ends 0.2 m below the
  // feet.
  return Raycast(GetEngine(), origin, -kWorldUp, kProbeLift + groundCheckDistance, hit, kAllLayers, false);
}

SG_REGISTER_COMPONENT(CharacterMovementController, t) {
  t.Field("moveInput", &CharacterMovementController::moveInput);
  t.Field("walkSpeed", &CharacterMovementController::walkSpeed);
  t.Field("groundCheckDistance", &CharacterMovementController::groundCheckDistance);
}

}  // namespace sg
