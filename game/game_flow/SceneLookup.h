// Lookups shared by the game's components: the main camera's object and its components, markers.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg {

// The active object tagged "MainCamera" that carries the main Camera; null when there is none.
SceneObject* MainCameraObject(Engine& engine);

// A component on the main camera's object (GameController, UIManager, the camera missions).
template <class T>
T* OnMainCamera(Engine& engine) {
  SceneObject* camera = MainCameraObject(engine);
  return camera ? camera->GetComponent<T>() : nullptr;
}

// A component on the object named "SeagullModel" (the seagull's missions).
template <class T>
T* OnSeagull(Engine& engine) {
  SceneObject* seagull = engine.Find("SeagullModel");
  return seagull ? seagull->GetComponent<T>() : nullptr;
}

// The first component of `object` whose registered type is named `typeName`; null when there is none
// (for instance a mission whose code is not built into this game yet).
Component* ComponentNamed(SceneObject* object, std::string_view typeName);
// Calls a registered method without argument; false (logged) when the component has no such method.
bool CallMethod(Component& component, std::string_view method);

// Places `object` at the marker: its world position, and its local rotation angles set to the marker's
// world rotation angles. A missing marker is logged and nothing moves.
void PlaceAtMarker(Engine& engine, SceneObject& object, std::string_view markerName);

}  // namespace sg
