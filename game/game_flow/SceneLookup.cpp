/*
 * Resolves the main camera's object, and components, methods and markers from names given as text,
 * so that data such as the mission table can drive them. A failed lookup gives null or false, or
 * leaves the object where it was.
 */
#include "game/game_flow/SceneLookup.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/graphics/Camera.h"

namespace sg {

SceneObject* MainCameraObject(Engine& engine) {
  Camera* camera = Camera::Main(engine);
  return camera ? &camera->Object() : nullptr;
}

// Takes a null object, so the result of another lookup can be passed straight in.
Component* ComponentNamed(SceneObject* object, std::string_view typeName) {
  if (!object) return nullptr;
  for (Component* c : object->GetComponents<Component>())
    if (c->Type().name == typeName) return c;
  return nullptr;
}

bool CallMethod(Component& component, std::string_view method) {
  const MethodInfo* m = component.Type().FindMethod(method);
  if (!m) {
    Log::Warning(component.Type().name + " has no method " + std::string(method));
    return false;
  }
  // True means the method was found and called; it says nothing about how the call went.
  m->call(component, MethodArg{});
  return true;
}

void PlaceAtMarker(Engine& engine, SceneObject& object, std::string_view markerName) {
  SceneObject* marker = engine.Find(markerName);
  if (!marker) {
    Log::Warning("no marker \"" + std::string(markerName) + "\" in the scene; " + object.name + " stays put");
    return;
  }
  object.transform.SetPosition(marker->transform.Position());
  object.transform.SetLocalEulerAngles(marker->transform.EulerAngles());
}

}  // namespace sg
