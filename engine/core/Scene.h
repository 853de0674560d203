// A scene: a named forest of SceneObjects with a physics world of its own.
//
// The engine holds the active scene (loaded by name), the persistent scene (objects kept across loads) and
// any scenes made at run time (their worlds step only when code asks). Scenes are owned by the Engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ScenePhysics.h"

namespace sg {

class Engine;
class SceneObject;

class Scene : public Tracked {
 public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  std::string name;

  // A new active root object, or a child of `parent` (which must be in this scene).
  SceneObject& CreateObject(std::string objectName, SceneObject* parent = nullptr);
  int RootCount() const { return static_cast<int>(roots_.size()); }
  SceneObject* Root(int index) const;
  // First active object of that name, depth first in root order; null when none.
  SceneObject* Find(std::string_view objectName) const;
  // Active objects with the tag, depth first in root order.
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  // The first of them (active objects only), without walking the rest of the scene.
  SceneObject* FindWithTag(std::string_view tag) const;
  // Every object, active or not, depth first.
  void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

  // Null when no physics backend is installed.
  ScenePhysics* Physics() const { return physics_.get(); }
  Engine& GetEngine() const { return *engine_; }

 private:
  friend class Engine;
  friend class SceneObject;

  Scene(Engine& engine, std::string sceneName);

  Engine* engine_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::unique_ptr<ScenePhysics> physics_;
};

}  // namespace sg
