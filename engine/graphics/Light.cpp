/*
 * Registers the light's scene fields and interprets its type string; Kind compares the string on
 * each call, so a run-time change takes effect, while OnCreate warns about an unknown type once.
 */
#include "engine/graphics/Light.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace sg {

SG_REGISTER_COMPONENT(Light, t) {
  t.Field("type", &Light::type);
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
  t.Field("range", &Light::range);
}

LightType Light::Kind() const { return type == "point" ? LightType::Point : LightType::Directional; }

void Light::OnCreate() {
  if (type != "directional" && type != "point") {
    Log::Warning("Light on \"" + Object().name + "\": unknown type \"" + type +
                 "\" (\"directional\" or \"point\"); drawn as directional");
  }
}

}  // namespace sg
