// What every pass of one drawn frame shares: the main camera's matrices, the light and the atmosphere.
// Made once a frame by SceneRenderer from the scene's camera and lights.
#pragma once

#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

struct PointLightView {
  Vec3 position{0.0f};
  float range = 10.0f;
  Vec3 color{1.0f};  // colour x intensity
};

struct FrameView {
  Vec2 screen{1.0f};  // pixels
  Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  Vec3 cameraForward{0.0f, 0.0f, 1.0f};
  Vec3 cameraRight{1.0f, 0.0f, 0.0f};
  Vec3 cameraUp{0.0f, 1.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f, farPlane = 1000.0f;

  bool hasSun = false;
  Vec3 towardSun{0.0f, 1.0f, 0.0f};         // unit
  Vec3 sunColor{0.0f};                      // colour x intensity; 0 without a sun
  std::vector<PointLightView> pointLights;  // the nearest few to the camera

  Vec3 zenith{0.0f}, horizon{0.0f}, ground{0.0f};  // sky gradient
  Vec3 skyAmbient{0.0f}, groundAmbient{0.0f};
  Vec3 fogColor{0.0f};
  float fogDensity = 0.0f;  // 1 / metres (squared exponential fog)
};

}  // namespace sg
