// A particle effect simulated on the CPU every frame (scaled frame time, so it slows with the time scale):
// the speed lines, splashes, bursts of the wins and purchases. The renderer draws Particles() as
// camera-facing squares of their size and colour, through SimulationToWorld().
//
// Emission: while playing, emissionRate particles a second, plus burstCount at once when played and at
// the start of every further cycle of `duration` seconds; a non-looping system stops emitting after one
// cycle. Particles leave the shape with startSpeed, live startLifetime seconds and fall with
// gravityModifier × standard gravity. At most maxParticles live; emission beyond that is dropped.
// Shapes, in the object's own axes: "cone" emits from a disc of shapeRadius facing +z, leaning out up to
// shapeAngle degrees at the rim (radius 0: a point spraying into the cone); "sphere" from inside a ball of
// shapeRadius, straight outward.
// Space: with simulateInWorldSpace particles stay where they were emitted as the object moves; otherwise
// they are kept in the object's own coordinates and move, turn and scale with it.
// NOTE: emission draws from the engine's Random, so runs with one seed repeat exactly, and an effect that
// plays shifts the numbers the game draws after it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

class Random;

struct Particle {
  Vec3 position{0.0f};  // in the simulation space (SimulationToWorld)
  Vec3 velocity{0.0f};  // metres per second
  float size = 1.0f;    // metres
  float age = 0.0f;     // seconds
  float lifetime = 1.0f;
  Color color;
};

class ParticleSystem : public Component {
 public:
  static constexpr float kGravity = 9.81f;  // metres per second², along world -y

  bool playOnAwake = true;  // Play() whenever the component is enabled on an active object
  bool looping = true;
  float duration = 5.0f;  // seconds of one emission cycle
  int maxParticles = 1000;
  bool simulateInWorldSpace = false;

  float startLifetime = 5.0f;  // seconds
  float startSpeed = 5.0f;     // metres per second
  float startSize = 1.0f;      // metres
  Color startColor;
  float gravityModifier = 0.0f;

  float emissionRate = 10.0f;  // particles per second
  int burstCount = 0;

  std::string shape = "cone";  // "cone" or "sphere"
  float shapeAngle = 25.0f;    // degrees, cone only
  float shapeRadius = 1.0f;    // metres

  // Drawing: particles are never drawn smaller on screen than this fraction of the screen's height.
  float minParticleSize = 0.0f;
  std::string texture;  // empty: a soft round dot

  // Starts a fresh cycle now (with its burst), even while already playing; live particles stay.
  void Play();
  // Stops emitting; live particles run out their lives.
  void Stop();
  // Removes every live particle.
  void Clear();
  bool IsPlaying() const { return run_.emitting; }
  int ParticleCount() const { return static_cast<int>(run_.particles.size()); }
  const std::vector<Particle>& Particles() const { return run_.particles; }
  // Identity in world space, else the object's world matrix.
  Mat4 SimulationToWorld() const;

  // Advances emission and particles by `seconds` (scaled); OnFrame calls it with the frame time.
  void Simulate(float seconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;  // a hidden effect stops and empties: shown again, it starts afresh
  void OnFrame() override;

 private:
  // Live state, which a copied system does not take over: a copy starts empty and stopped.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    std::vector<Particle> particles;
    bool emitting = false;
    float cycleTime = 0.0f;  // seconds into the current cycle
    float owed = 0.0f;       // fraction of a particle the rate has earned but not emitted
  };

  // The world's frame of one emission, computed once per Simulate.
  struct Emitter {
    Mat4 toWorld{1.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool sphere = false;
  };

  Emitter CurrentEmitter() const;
  void Emit(int count, const Emitter& emitter);
  Particle Spawn(Random& random, const Emitter& emitter) const;
  void Advance(float seconds);
  void AdvanceEmission(float seconds, const Emitter& emitter);

  Runtime run_;
};

}  // namespace sg
