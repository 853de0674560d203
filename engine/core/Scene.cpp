/*
 * Builds a scene's object tree and walks it. CreateObject links a new object into its parent or
 * the root list and then hands it to the engine, while the lookups descend from the roots through
 * file-local recursive helpers. Those helpers cut off at an inactive object, whereas ForEachObject
 * goes on regardless of the flag.
 */
#include "engine/core/Scene.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg {

Scene::Scene(Engine& engine, std::string sceneName) : name(std::move(sceneName)), engine_(&engine) {}

// The explicit order matters: left to member destruction, physics_ would go first, since it is
// declared after roots_.
Scene::~Scene() {
  // Objects first: their colliders leave the world before it goes.
  roots_.clear();
  physics_.reset();
}

SceneObject& Scene::CreateObject(std::string objectName, SceneObject* parent) {
  std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(objectName)));
  SceneObject& ref = *object;
  if (parent) {
    assert(&parent->GetScene() == this);
    parent->Adopt(std::move(object), parent->ChildCount());
  } else {
    roots_.push_back(std::move(object));
  }
  // Runs only once the object is linked, so that ActiveInHierarchy already sees the parent chain.
  engine_->RefreshMoments(ref);
  return ref;
}

SceneObject* Scene::Root(int index) const {
  if (index < 0 || index >= RootCount()) return nullptr;
  return roots_[static_cast<size_t>(index)].get();
}

namespace {

SceneObject* FindActive(SceneObject& o, std::string_view name) {
  // Skips the whole subtree: an active child below an inactive object is not active in the
  // hierarchy.
  if (!o.ActiveSelf()) return nullptr;
  if (o.name == name) return &o;
  for (int i = 0; i < o.ChildCount(); ++i)
    if (SceneObject* hit = FindActive(*o.Child(i), name)) return hit;
  return nullptr;
}

void CollectTagged(SceneObject& o, std::string_view tag, std::vector<SceneObject*>& out) {
  if (!o.ActiveSelf()) return;
  if (o.tag == tag) out.push_back(&o);
  for (int i = 0; i < o.ChildCount(); ++i) CollectTagged(*o.Child(i), tag, out);
}

SceneObject* FirstTagged(SceneObject& o, std::string_view tag) {
  if (!o.ActiveSelf()) return nullptr;
  if (o.tag == tag) return &o;
  for (int i = 0; i < o.ChildCount(); ++i)
    if (SceneObject* hit = FirstTagged(*o.Child(i), tag)) return hit;
  return nullptr;
}

void Visit(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
  visit(o);
  for (int i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), visit);
}

}  // namespace

SceneObject* Scene::Find(std::string_view objectName) const {
  for (const auto& r : roots_)
    if (SceneObject* hit = FindActive(*r, objectName)) return hit;
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& r : roots_)
    if (SceneObject* hit = FirstTagged(*r, tag)) return hit;
  return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  for (const auto& r : roots_) CollectTagged(*r, tag, out);
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
  // Indexing with a fresh size survives a visitor that adds roots, and those are visited too.
  for (size_t i = 0; i < roots_.size(); ++i) Visit(*roots_[i], visit);
}

}  // namespace sg
