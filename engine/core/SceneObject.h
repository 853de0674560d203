// An object of a scene: name, tag, layer, active flag, transform, components and an ordered list of
// children (the order is meaningful to the game: children are reached by index).
//
// Objects are made by Scene::CreateObject, the scene loader or Engine::Instantiate and owned by their
// parent (or their scene for roots). Destroy them through Engine::Destroy, which defers to the end of frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

class Scene;
class Engine;

class SceneObject : public Tracked {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31
  Transform transform;

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every parent up to the root.
  bool ActiveInHierarchy() const;
  // Runs the creation, enable and disable moments of the whole subtree as the change demands.
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;  // null when out of range
  // Moves this object under `parent` (null: a root of the parent's scene, or of its own scene).
  // keepWorld keeps the world placement; otherwise the local values stay and the world placement changes.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the valid range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject& ancestor) const;
  // A direct child by name, active or not; null when none.
  SceneObject* FindChild(std::string_view childName) const;
  // A descendant by a path of names separated by '/', active or not.
  SceneObject* FindByPath(std::string_view path) const;

  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Searches this object, then its parents.
  template <class T>
  T* GetComponentInParent() const;
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component& ComponentAt(int index) const { return *components_[static_cast<size_t>(index)]; }

  // Calls a registered method by name on every component that has it; false when none has.
  bool SendMessage(std::string_view method, const MethodArg& arg = {});

  Scene& GetScene() const { return *scene_; }
  Engine& GetEngine() const;
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;

  SceneObject(Scene& scene, std::string objectName);
  void AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
  std::unique_ptr<SceneObject> Detach();
  void Adopt(std::unique_ptr<SceneObject> child, int index);
  void SetSceneRecursive(Scene& scene);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  Scene* scene_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool live_ = false;  // the moments last saw this object active in the hierarchy
  bool destroyPending_ = false;
  bool tornDown_ = false;  // its destruction moments have run; nothing may revive it
};

template <class T>
T& SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T&>(AddComponent(TypeRegistryOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace sg
