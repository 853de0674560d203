// The built-in pose clips for characters: small sine motions that make a model visibly react to its
// parameters without authored keyframes ("bob", "flap", "lean", "spin").
//
//   bob   moves along `axis` (default up) by amplitude (metres, default 0.05) x sin(2 pi f t), f default 1.5 Hz
//   flap  turns about `axis` (default own z) by amplitude (degrees, default 35) x sin(2 pi f t), f default 3 Hz
//   lean  turns about `axis` (default own z) by amplitude (degrees, default 15) x the float parameter's value;
//         without a parameter it sways by amplitude x sin(2 pi f t), f default 0.5 Hz
//   spin  turns about `axis` (default own y) at f turns per second (default 0.5); amplitude is unused
// A parameter ("param") scales bob's and flap's amplitude and spin's rate, so "Forward" = 0 stills them.
// The offsets are relative: AnimationController adds them to whatever pose the target has and takes them
// off again when the state is left.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace sg {

enum class PoseKind { Bob, Flap, Lean, Spin };

struct ProceduralPose {
  PoseKind kind = PoseKind::Bob;
  std::string target;           // path of child names below the controller's object; "" for the object itself
  float amplitude = 0.0f;       // metres for bob, degrees otherwise
  float frequency = 1.0f;       // Hz; turns per second for spin
  Vec3 axis{0.0f, 1.0f, 0.0f};  // unit length, in the target's parent space (bob) or own space (turns)
  int param = -1;               // index of the driving float parameter in the graph; -1 for none
};

// The offset a pose adds at one moment.
struct PoseOffset {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// False when `name` is no built-in pose.
bool PoseKindFromName(std::string_view name, PoseKind& kind);
// The kind's default amplitude, frequency and axis.
ProceduralPose DefaultPose(PoseKind kind);

// How fast the pose's clock runs for a parameter value `drive` (1 without a parameter): spin's runs at
// `drive`, the others' at 1.
float PoseClockRate(const ProceduralPose& pose, float drive);
// The offset at `clock` seconds of the pose's own clock.
PoseOffset EvaluatePose(const ProceduralPose& pose, double clock, float drive);

}  // namespace sg
