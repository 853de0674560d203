/*
 * Implements the object tree, where an object is owned by its parent's children or its scene's
 * roots and edits move that ownership. Reparenting rejects cycles, detaches the object, inserts it
 * in the new list and restores the world placement if asked. The engine refreshes the moments
 * last, so they see the finished tree.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace sg {

SceneObject::SceneObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
  transform.owner_ = this;
}

SceneObject::~SceneObject() {
  // Children and components go while this object (and so their engine) is still reachable.
  children_.clear();
  components_.clear();
}

Engine& SceneObject::GetEngine() const { return scene_->GetEngine(); }

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GetEngine().RefreshMoments(*this);
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// The caller takes ownership: dropping the returned pointer would delete the object. scene_ keeps
// its old value, which lets Adopt detect a change of scene.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  assert(it != siblings.end());
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::Adopt(std::unique_ptr<SceneObject> child, int index) {
  SceneObject& ref = *child;
  ref.parent_ = this;
  index = std::clamp(index, 0, ChildCount());
  children_.insert(children_.begin() + index, std::move(child));
  ref.SetSceneRecursive(*scene_);
}

// scene_ is set on the way down and components are told on the way up, so OnSceneChanged finds its
// object and the descendants already in the new scene.
void SceneObject::SetSceneRecursive(Scene& scene) {
  if (scene_ == &scene) return;
  Scene& from = *scene_;
  scene_ = &scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnSceneChanged(from);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("cannot parent \"" + name + "\" under itself or its own descendant \"" + parent->name + "\"");
    return;
  }
  // Read before Detach clears parent_, because the world values depend on the parent.
  const Vec3 worldPos = transform.Position();
  const Quat worldRot = transform.Rotation();
  const Vec3 worldScale = transform.LossyScale();
  std::unique_ptr<SceneObject> self = Detach();
  if (parent) {
    parent->Adopt(std::move(self), parent->ChildCount());
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    transform.SetPosition(worldPos);
    transform.SetRotation(worldRot);
    // A world scale of 2 under a parent scale of 4 needs a local scale of 0.5. An axis with parent
    // scale 0 gets 0, avoiding a division by zero.
    const Vec3 parentScale = parent ? parent->transform.LossyScale() : Vec3(1.0f);
    for (int i = 0; i < 3; ++i)
      transform.localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
  }
  GetEngine().RefreshMoments(*this);
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  // The target counts positions after this object is taken out: moving A to 2 in A B C D leaves B
  // C D, then gives B C A D.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from < 0 || from == to) return;
  auto self = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

SceneObject* SceneObject::FindChild(std::string_view childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

// For "a/b" this finds child a, then b beneath it. Each name takes the first match without
// backtracking, so a second child named a is not tried. An empty path returns this object.
SceneObject* SceneObject::FindByPath(std::string_view path) const {
  const SceneObject* o = this;
  while (o && !path.empty()) {
    const size_t slash = path.find('/');
    o = o->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
  assert(type.create && "this component type cannot be made by name");
  std::unique_ptr<Component> c = type.create();
  Component& ref = *c;
  AttachComponent(std::move(c), type);
  return ref;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  Component& c = *component;
  // Both links are set before the engine calls, since MomentList::Join reads type_.
  c.object_ = this;
  c.type_ = &type;
  components_.push_back(std::move(component));
  GetEngine().RegisterComponent(c);
  GetEngine().RefreshMoments(c);
}

bool SceneObject::SendMessage(std::string_view method, const MethodArg& arg) {
  bool found = false;
  // Index walk: a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // This reference survives growth of components_, because the vector holds pointers to
    // separately allocated components. Components added by a handler are visited too.
    Component& c = *components_[i];
    if (const MethodInfo* m = c.Type().FindMethod(method)) {
      m->call(c, arg);
      found = true;
    }
  }
  return found;
}

}  // namespace sg
