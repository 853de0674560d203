// The holder of the outline shader: a scene object keeps the shader referenced so the outlined props can
// name it. It has no behaviour.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace sg {

class Adapter : public Component {
 public:
  std::string Outline;  // the shader's name
};

}  // namespace sg
