// The root of a user-interface tree: the object carrying it is the whole 1080 x 1920 canvas (UiRect.h),
// drawn over the 3D view and scaled to fit the screen (CanvasMapping.h).
//
// Inside a canvas, later siblings and children are drawn above earlier ones, and the topmost element takes
// the pointer (UiSystem.h). Several canvases are ordered by sortOrder, then by their place in the hierarchy.
// A canvas inside another canvas is drawn as part of the outer one, as a fresh whole-canvas rectangle.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace sg {

class Engine;

class Canvas : public Component {
 public:
  int sortOrder = 0;  // a higher order is drawn above a lower one and takes the pointer first

  // The outermost enabled canvases on active objects of this engine, bottom first. The pointers are valid
  // until objects are next destroyed or disabled.
  static std::vector<Canvas*> InDrawOrder(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sg
