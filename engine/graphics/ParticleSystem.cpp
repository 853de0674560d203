/*
 * Simulates particles on the CPU, frame by frame. OnFrame passes the frame time to Simulate, which
 * ages and moves the live particles and then, while emitting, turns elapsed time into new ones
 * through Emit and Spawn. Play, Stop and the cycle's end switch only the emitting flag, so
 * particles already alive keep moving after emission ends. The particles stay in one simulation
 * space, and SimulationToWorld tells the renderer how to place them.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg {

SG_REGISTER_COMPONENT(ParticleSystem, t) {
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("duration", &ParticleSystem::duration);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("emissionRate", &ParticleSystem::emissionRate);
  t.Field("burstCount", &ParticleSystem::burstCount);
  t.Field("shape", &ParticleSystem::shape);
  t.Field("shapeAngle", &ParticleSystem::shapeAngle);
  t.Field("shapeRadius", &ParticleSystem::shapeRadius);
  t.Field("minParticleSize", &ParticleSystem::minParticleSize);
  t.Field("texture", &ParticleSystem::texture);
  t.Method("Play", &ParticleSystem::Play);
  t.Method("Stop", &ParticleSystem::Stop);
  t.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
  run_.emitting = true;
  run_.cycleTime = 0.0f;
  // Drops the fraction left from an earlier run, so every start counts from zero.
  run_.owed = 0.0f;
  Emit(burstCount, CurrentEmitter());
}

void ParticleSystem::Stop() { run_.emitting = false; }

void ParticleSystem::Clear() { run_.particles.clear(); }

Mat4 ParticleSystem::SimulationToWorld() const {
  return simulateInWorldSpace ? Mat4(1.0f) : GetTransform().WorldMatrix();
}

void ParticleSystem::OnCreate() {
  if (shape != "cone" && shape != "sphere") {
    Log::Warning("ParticleSystem on \"" + Object().name + "\": unknown shape \"" + shape +
                 "\" (\"cone\" or \"sphere\"); emitting as a cone");
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::OnFrame() { Simulate(Time().deltaTime); }

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Existing particles move first, so those emitted below start this frame at the shape with age
  // 0.
  Advance(seconds);
  if (run_.emitting) AdvanceEmission(seconds, CurrentEmitter());
}

// In own coordinates the transform stays identity, because SimulationToWorld applies the object's
// matrix later; filling it in here as well would apply it twice.
ParticleSystem::Emitter ParticleSystem::CurrentEmitter() const {
  Emitter e;
  if (simulateInWorldSpace) {
    e.toWorld = GetTransform().WorldMatrix();
    e.rotation = GetTransform().Rotation();
  }
  e.sphere = shape == "sphere";
  return e;
}

void ParticleSystem::Advance(float seconds) {
  // Gravity points down the world; in own coordinates it turns with the object.
  Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  if (!simulateInWorldSpace) gravity = GetTransform().InverseTransformDirection(gravity);
  const Vec3 dv = gravity * seconds;
  std::vector<Particle>& ps = run_.particles;
  for (size_t i = 0; i < ps.size();) {
    Particle& p = ps[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is tested next. Removal
      // is cheap but does not keep the particles' order.
      p = ps.back();
      ps.pop_back();
      continue;
    }
    p.velocity += dv;
    p.position += p.velocity * seconds;
    ++i;
  }
}

void ParticleSystem::AdvanceEmission(float seconds, const Emitter& emitter) {
  // A one-shot system earns particles only for what is left of its cycle: with duration 5,
  // cycleTime 4.95 and a step of 0.1, just 0.05 seconds count.
  const float emitting = looping ? seconds : std::clamp(duration - run_.cycleTime, 0.0f, seconds);
  run_.owed += std::max(emissionRate, 0.0f) * emitting;
  // Whole particles are emitted and the fraction carries over: at 10 per second and steps of 0.06,
  // the first step owes 0.6 and emits none, the second owes 1.2, emits one and keeps 0.2.
  const float whole = std::floor(run_.owed);
  run_.owed -= whole;
  // Capped before the cast, since converting a float too large for int is undefined.
  Emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(maxParticles, 0)))), emitter);

  run_.cycleTime += seconds;
  // A duration of zero or less would never bring cycleTime below it, so the loop is skipped.
  if (looping && duration > 0.0f) {
    // A long step can cross several cycles, each with its burst: duration 1 and cycleTime 3.1 give
    // three bursts and leave 0.1.
    while (run_.cycleTime >= duration) {
      run_.cycleTime -= duration;
      Emit(burstCount, emitter);
    }
  } else if (!looping && run_.cycleTime >= duration) {
    run_.emitting = false;
  }
}

void ParticleSystem::Emit(int count, const Emitter& emitter) {
  // Negative when maxParticles was lowered below the live count; nothing is emitted then until
  // enough particles die.
  const int room = std::max(maxParticles, 0) - ParticleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  Random& random = GetEngine().random;
  run_.particles.reserve(run_.particles.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) run_.particles.push_back(Spawn(random, emitter));
}

Particle ParticleSystem::Spawn(Random& random, const Emitter& emitter) const {
  Vec3 position, direction;
  const float azimuth = random.Range(0.0f, 2.0f * kPi);
  const Vec3 around(std::cos(azimuth), std::sin(azimuth), 0.0f);
  if (emitter.sphere) {
    // A uniform height with a uniform azimuth spreads directions evenly over the sphere; the cube
    // root below does the same for the ball's volume, as a draw of 0.125 lands at half the radius.
    const float z = random.Range(-1.0f, 1.0f);
    direction = std::sqrt(std::max(1.0f - z * z, 0.0f)) * around + Vec3(0.0f, 0.0f, z);
    position = direction * (shapeRadius * std::cbrt(random.Value()));
  } else {
    // sqrt spreads points evenly over the disc; the lean grows with the distance from the centre.
    const float t = std::sqrt(random.Value());
    // With shapeAngle 25, a particle halfway to the rim (t = 0.5) leans 12.5 degrees.
    const float lean = shapeAngle * kDeg2Rad * t;
    position = around * (shapeRadius * t);
    direction = std::sin(lean) * around + Vec3(0.0f, 0.0f, std::cos(lean));
  }
  Particle p;
  p.position = Vec3(emitter.toWorld * Vec4(position, 1.0f));
  // Only the rotation is applied, so in world space the object's scale changes where particles
  // start but not their speed.
  p.velocity = emitter.rotation * direction * startSpeed;
  p.size = startSize;
  p.lifetime = startLifetime;
  p.color = startColor;
  return p;
}

}  // namespace sg
