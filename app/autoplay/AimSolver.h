// How the autoplayer finds the aim of a launcher from where its throws come down, as a player learns it:
// the first throw shows where the launcher sends things as it stands, two throws a few degrees off each way
// show how the landing moves with the aim, and from then on each throw is aimed by the secant rule
// (Broyden's update of those slopes) at the spot. It never computes a trajectory; it only watches landings.
//
//   AimSolver solver;
//   solver.Reset(launcherAngles);
//   while (!solver.Close(0.3f)) { Vec2 a = solver.Next(); ...throw at a, see where it lands...;
//                                 solver.Observe(a, landing - target); }
//
// Angles are (yaw, the angle about the launcher's own z axis) in degrees, unwrapped; misses are
// (x, z) in metres on the ground, landing minus target.
#pragma once

#include "engine/math/MathTypes.h"

namespace sg::autoplay {

class AimSolver {
 public:
  // Degrees of the two probes off the first aim, and the most a secant step may turn the aim.
  static constexpr float kProbe = 4.0f;
  static constexpr float kMaxStep = 20.0f;

  void Reset(Vec2 start);
  // The angles of the next throw.
  Vec2 Next() const { return next_; }
  // A throw at `angles` came down `miss` from the spot.
  void Observe(Vec2 angles, Vec2 miss);
  // The last throw came down within `metres` of the spot.
  bool Close(float metres) const { return observed_ > 0 && glm::length(lastMiss_) <= metres; }
  int Throws() const { return observed_; }

 private:
  void SecantStep();

  Vec2 start_{0.0f};
  Vec2 next_{0.0f};
  Vec2 lastAngles_{0.0f};
  Vec2 lastMiss_{0.0f};
  Vec2 firstMiss_{0.0f};
  glm::mat2 slopes_{1.0f};  // column i: how the miss moves per degree of angle i
  int observed_ = 0;
};

}  // namespace sg::autoplay
