/*
 * Keeps a per-engine list of enabled canvases and derives the draw order from it on request.
 * OnEnable and OnDisable maintain the list, while InDrawOrder drops dead handles, skips inactive
 * and nested canvases and sorts the rest by sortOrder, then by hierarchy key.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sg {

namespace {

// The enabled canvases of one engine, in the order they were enabled (Engine::Local).
struct LiveCanvases {
  std::vector<Handle<Canvas>> list;
};

std::vector<Handle<Canvas>>& Live(Engine& engine) { return engine.Local<LiveCanvases>().list; }

bool InsideAnotherCanvas(const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

// Hierarchy order as a sortable key: the scene's rank, then the sibling indices from the root down.
std::vector<int> HierarchyKey(Engine& engine, const SceneObject& object) {
  std::vector<int> key;
  for (const SceneObject* o = &object; o; o = o->Parent()) key.push_back(o->SiblingIndex());
  const Scene* scene = &object.GetScene();
  key.push_back(scene == &engine.ActiveScene() ? 0 : scene == &engine.PersistentScene() ? 1 : 2);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

std::vector<Canvas*> Canvas::InDrawOrder(Engine& engine) {
  auto& live = Live(engine);
  // The loop below dereferences each handle unchecked, so dead ones must go first.
  std::erase_if(live, [](const Handle<Canvas>& h) { return !h; });
  std::vector<std::pair<std::vector<int>, Canvas*>> found;
  for (const Handle<Canvas>& h : live) {
    Canvas* c = h.Get();
    if (!c->IsActiveAndEnabled() || InsideAnotherCanvas(c->Object())) continue;
    found.emplace_back(HierarchyKey(engine, c->Object()), c);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.second->sortOrder != b.second->sortOrder) return a.second->sortOrder < b.second->sortOrder;
    return a.first < b.first;
  });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

void Canvas::OnEnable() { Live(GetEngine()).push_back(this); }

void Canvas::OnDisable() {
  // Expired handles are swept out along with this canvas.
  std::erase_if(Live(GetEngine()), [this](const Handle<Canvas>& h) { return h.Get() == this || !h; });
}

SG_REGISTER_COMPONENT(Canvas, t) { t.Field("sortOrder", &Canvas::sortOrder); }

}  // namespace sg
