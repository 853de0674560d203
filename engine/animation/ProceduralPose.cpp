/*
 * Turns a pose name into a kind, a kind into its default motion, and a pose with a clock and a
 * parameter value into an offset. Nothing is kept between calls: the caller owns the clock and
 * advances it at PoseClockRate before passing it to EvaluatePose.
 */
#include "engine/animation/ProceduralPose.h"

#include <cmath>

namespace sg {

// The match is case-sensitive, and an unknown name leaves `kind` as it was.
bool PoseKindFromName(std::string_view name, PoseKind& kind) {
  if (name == "bob")
    kind = PoseKind::Bob;
  else if (name == "flap")
    kind = PoseKind::Flap;
  else if (name == "lean")
    kind = PoseKind::Lean;
  else if (name == "spin")
    kind = PoseKind::Spin;
  else
    return false;
  return true;
}

ProceduralPose DefaultPose(PoseKind kind) {
  ProceduralPose p;
  p.kind = kind;
  switch (kind) {
    case PoseKind::Bob:
      p.amplitude = 0.05f;
      p.frequency = 1.5f;
      p.axis = kWorldUp;
      break;
    case PoseKind::Flap:
      p.amplitude = 35.0f;
      p.frequency = 3.0f;
      p.axis = kWorldForward;
      break;
    case PoseKind::Lean:
      p.amplitude = 15.0f;
      p.frequency = 0.5f;
      p.axis = kWorldForward;
      break;
    case PoseKind::Spin:
      p.amplitude = 0.0f;
      p.frequency = 0.5f;
      p.axis = kWorldUp;
      break;
  }
  return p;
}

// Spin takes its drive through the clock so that its angle stays continuous. Were the clock
// multiplied instead, 10 s at 0.5 Hz would jump from 5 to 7.5 turns as drive went from 1 to 1.5.
float PoseClockRate(const ProceduralPose& pose, float drive) { return pose.kind == PoseKind::Spin ? drive : 1.0f; }

PoseOffset EvaluatePose(const ProceduralPose& pose, double clock, float drive) {
  // NOTE: the sine is taken of the phase's fraction so a long-lived pose keeps its float precision.
  const double cycles = clock * pose.frequency;
  // floor also handles a clock that ran backwards under a negative drive: -0.25 cycles give phase
  // 0.75.
  const float phase = static_cast<float>(cycles - std::floor(cycles));
  const float wave = std::sin(2.0f * kPi * phase);
  PoseOffset out;
  switch (pose.kind) {
    case PoseKind::Bob:
      out.position = pose.axis * (pose.amplitude * drive * wave);
      break;
    case PoseKind::Flap:
      out.rotation = glm::angleAxis(pose.amplitude * drive * wave * kDeg2Rad, pose.axis);
      break;
    case PoseKind::Lean: {
      // With a parameter the clock plays no part: amplitude 15 and drive -0.5 hold the target at
      // -7.5 degrees.
      const float degrees = pose.param >= 0 ? pose.amplitude * drive : pose.amplitude * wave;
      out.rotation = glm::angleAxis(degrees * kDeg2Rad, pose.axis);
      break;
    }
    case PoseKind::Spin:
      out.rotation = glm::angleAxis(phase * 2.0f * kPi, pose.axis);
      break;
  }
  return out;
}

}  // namespace sg
