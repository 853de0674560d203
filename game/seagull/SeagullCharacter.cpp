/*
 * Flies the seagull through a fixed chain in each frame: the low-height check, then either the
 * hover or Move, the clock and the ground ray. Soar zeroes soaringTime; until it reaches
 * takeoffTime, TakeOff derives the speeds from it, and the first Move after that sets isFlight and
 * tells the mission. From then on isFlight enables both the forced stop and the loss on landing.
 * Nothing here clears isFlight or forcePoop, so Flying and ForcePoopStop are reported at most once
 * per component.
 */
#include "game/seagull/SeagullCharacter.h"

#include "engine/animation/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/seagull/PoopDropMission.h"

namespace sg {

AnimationController* SeagullCharacter::Animator() const { return seagullAnimator.Get(); }

void SeagullCharacter::OnStart() {
  seagullAnimator = GetComponent<AnimationController>();
  if (AnimationController* animator = Animator())
    animator->speed = seagullSpeed;
  else
    Log::Warning(Object().name + ": SeagullCharacter has no AnimationController to drive");
  seagullRigid = GetComponent<RigidBody>();
  if (!seagullRigid) Log::Warning(Object().name + ": SeagullCharacter has no RigidBody; it cannot fly");
}

void SeagullCharacter::OnFrame() {
  ForcePoopWhenLow();
  // The hover zeroes the velocity again in each frame, so no push lasts. Returning here also halts
  // the take-off clock and the ground ray: a hovering seagull can't land or lose the day.
  if (stand) {
    forwardAcceleration = -1.0f;
    if (AnimationController* animator = Animator()) animator->SetFloat("Forward", -1.0f);
    if (RigidBody* body = seagullRigid.Get()) body->SetVelocity(Vec3(0.0f));
    return;
  }
  Move();
  // Advanced after Move, so the ramp starts from zero in the first Move after Soar. The clock runs
  // on the ground too, so without the reset in Soar a long wait would skip the ramp.
  soaringTime += Time().deltaTime;
  GroundedCheck();
}

// The poop mission's stop when the player has not tapped in time; checked before `stand` so the hover
// that WaitForPoop starts holds from this very frame.
void SeagullCharacter::ForcePoopWhenLow() {
  if (!isFlight || forcePoop || GetTransform().Position().y >= kForcePoopHeight) return;
  // Set before the mission is looked up, so the warning for a missing mission also appears once
  // and not in every frame.
  forcePoop = true;
  if (PoopDropMission* mission = OnMainCamera<PoopDropMission>(GetEngine()))
    mission->ForcePoopStop();
  else
    Log::Warning("the seagull sank below height 5, but no poop mission on the main camera stops it");
}

void SeagullCharacter::Move() {
  const float dt = Time().deltaTime;
  if (AnimationController* animator = Animator()) {
    animator->SetFloat("Turn", yawVelocity);
    animator->SetFloat("UpDown", upDown);
    animator->SetFloat("Forward", forwardAcceleration);
  }
  if (!isFlying) return;
  TakeOff();
  // Lift comes from the speed above or below the mean: with upDown 0 and the default mean 1.5, a
  // speed of 2 climbs at 0.5 and a speed of 1 sinks at 0.5. Negative throttle drops this term and
  // leaves upDown alone.
  const float climb = forwardAcceleration >= 0.0f ? upDown + (forwardSpeed - meanForwardSpeed) : upDown;
  Transform& t = GetTransform();
  if (RigidBody* body = seagullRigid.Get()) body->SetVelocity(t.Up() * climb + t.Forward() * forwardSpeed);
  // The velocity above was built from the heading before this turn, so a turn shows in the flight
  // path one frame later.
  t.RotateAround(t.Position(), kWorldUp, dt * yawVelocity * 100.0f);
  // Damping takes a small share per frame: at rate 0.1 and a 0.02 s frame, 1.5 becomes 1.497. At
  // full throttle it would balance only near 1 / 0.1 = 10, so with the defaults the clamp to 3 is
  // the real limit. The lower bound 0 keeps braking from turning into backward flight.
  forwardSpeed = Lerp(forwardSpeed, 0.0f, dt * speedDumpingTime);
  forwardSpeed = Clamp(forwardSpeed + forwardAcceleration * dt, 0.0f, maxForwardSpeed);
  upDown = Lerp(upDown, 0.0f, dt * 3.0f);
}

// During the ramp both speeds are overwritten from the clock, so throttle and climb input have no
// lasting effect: after 1 s with the default mean, forward speed is 1.5 and upDown 0.3. A later
// Soar ramps again but returns at isFlight without a second report.
void SeagullCharacter::TakeOff() {
  if (soaringTime < takeoffTime) {
    forwardSpeed = soaringTime * meanForwardSpeed;
    upDown = soaringTime * 0.3f;
    return;
  }
  if (isFlight) return;
  isFlight = true;
  GetEngine().GetSound().Play("Flap");
  if (PoopDropMission* mission = OnMainCamera<PoopDropMission>(GetEngine())) mission->Flying();
}

void SeagullCharacter::GroundedCheck() {
  const Vec3 origin = GetTransform().Position() + kWorldUp * groundCheckOffset;
  RaycastHit hit;
  // With the default offset 0.1 and length 5 the ray ends 4.9 below the seagull's position, so
  // "grounded" means near the ground rather than touching it. Over ground at height 0 that lies
  // just under kForcePoopHeight.
  if (!Raycast(GetEngine(), origin, -kWorldUp, groundCheckDistance, hit, kAllLayers, false)) {
    isGrounded = false;
    if (AnimationController* animator = Animator()) animator->SetBool("IsGrounded", false);
    return;
  }
  // NOTE: the take-off lasts until Move has seen its end (isFlight): a landing in the frame the clock
  // passes takeoffTime would come before Flying and leave the mission neither lost nor able to go on.
  if (isFlying && (soaringTime <= takeoffTime || !isFlight)) return;
  // Repeated in each frame in which the ray hits outside the take-off, so whatever it sets is set
  // again while the seagull stands.
  Landing();
  isGrounded = true;
  // Standing on the ground before the first cruise is no loss.
  if (!isFlight) return;
  if (GameController* controller = GameController::Of(GetEngine())) controller->FinishGame(false);
}

// Clearing isFlying makes Move stop writing the velocity, which leaves the body to gravity and the
// animation's root motion.
void SeagullCharacter::Landing() {
  if (AnimationController* animator = Animator()) {
    animator->SetBool("IsGrounded", true);
    animator->SetBool("IsFlying", false);
    animator->applyRootMotion = true;
  }
  if (RigidBody* body = seagullRigid.Get()) body->useGravity = true;
  isFlying = false;
}

void SeagullCharacter::Soar() {
  // isGrounded is cleared below and stays false through the take-off, so a second Soar in the air
  // does nothing and can't restart the ramp.
  if (!isGrounded || !isLived) return;
  GetEngine().GetSound().Play("TakeOff");
  soaringTime = 0.0f;
  if (AnimationController* animator = Animator()) {
    animator->SetBool("IsGrounded", false);
    animator->SetBool("IsFlying", true);
    animator->SetTrigger("Soar");
    animator->applyRootMotion = false;
  }
  if (RigidBody* body = seagullRigid.Get()) body->useGravity = false;
  isGrounded = false;
  forwardSpeed = 0.0f;
  upDown = 0.0f;
  forwardAcceleration = 0.0f;
  isFlying = true;
}

// Leaves soaringTime and isFlight as they are, so clearing `stand` resumes the flight where its
// clock stopped instead of starting a new take-off.
void SeagullCharacter::Hover() {
  GetEngine().GetSound().Play("Flap");
  stand = true;
  isFlying = true;
  isGrounded = false;
  if (AnimationController* animator = Animator()) {
    animator->SetBool("IsGrounded", false);
    animator->SetBool("IsFlying", true);
    animator->applyRootMotion = false;
  }
  if (RigidBody* body = seagullRigid.Get()) {
    body->useGravity = false;
    body->SetVelocity(Vec3(0.0f));
  }
}

void SeagullCharacter::SpeedSet(float animSpeed) {
  if (AnimationController* animator = Animator()) animator->speed = animSpeed;
}

void SeagullCharacter::Attack() {
  if (AnimationController* animator = Animator()) animator->SetTrigger("Attack");
}

void SeagullCharacter::Hit() {
  if (AnimationController* animator = Animator()) animator->SetTrigger("Hit");
}

void SeagullCharacter::EatStart() {
  if (AnimationController* animator = Animator()) animator->SetBool("IsEating", true);
  isLived = true;
}

void SeagullCharacter::EatEnd() {
  if (AnimationController* animator = Animator()) animator->SetBool("IsEating", false);
  isLived = false;
}

void SeagullCharacter::DestroyFood() {
  // The food is only deactivated, so the object still exists and can be shown again.
  if (SceneObject* food = Food.Get()) food->SetActive(false);
  if (AnimationController* animator = Animator()) animator->SetBool("StandAndEat", false);
}

// soaringTime, isFlight and forcePoop are not registered and start from their header defaults.
SG_REGISTER_COMPONENT(SeagullCharacter, t) {
  t.Field("seagullSpeed", &SeagullCharacter::seagullSpeed);
  t.Field("isFlying", &SeagullCharacter::isFlying);
  t.Field("upDown", &SeagullCharacter::upDown);
  t.Field("forwardAcceleration", &SeagullCharacter::forwardAcceleration);
  t.Field("yawVelocity", &SeagullCharacter::yawVelocity);
  t.Field("groundCheckDistance", &SeagullCharacter::groundCheckDistance);
  t.Field("isGrounded", &SeagullCharacter::isGrounded);
  t.Field("forwardSpeed", &SeagullCharacter::forwardSpeed);
  t.Field("maxForwardSpeed", &SeagullCharacter::maxForwardSpeed);
  t.Field("meanForwardSpeed", &SeagullCharacter::meanForwardSpeed);
  t.Field("speedDumpingTime", &SeagullCharacter::speedDumpingTime);
  t.Field("groundCheckOffset", &SeagullCharacter::groundCheckOffset);
  t.Field("isLived", &SeagullCharacter::isLived);
  t.Field("takeoffTime", &SeagullCharacter::takeoffTime);
  t.Field("stand", &SeagullCharacter::stand);
  t.Field("Food", &SeagullCharacter::Food);
  t.Method("Soar", &SeagullCharacter::Soar);
  t.Method("SpeedSet", &SeagullCharacter::SpeedSet);
  t.Method("Attack", &SeagullCharacter::Attack);
  t.Method("Hit", &SeagullCharacter::Hit);
  t.Method("EatStart", &SeagullCharacter::EatStart);
  t.Method("EatEnd", &SeagullCharacter::EatEnd);
  t.Method("DestroyFood", &SeagullCharacter::DestroyFood);
}

}  // namespace sg
