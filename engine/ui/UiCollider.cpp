#include "engine/ui/UiCollider.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace sg {

namespace {

// The enabled colliders of one engine, in the order they were enabled (Engine::Local).
struct LiveColliders {
  std::vector<Handle<UiCollider>> list;
};

std::vector<Handle<UiCollider>>& Registry(Engine& engine) { return engine.Local<LiveColliders>().list; }

}  // namespace

std::vector<UiCollider*> UiCollider::Live(Engine& engine) {
  std::vector<UiCollider*> out;
  for (const Handle<UiCollider>& h : Registry(engine)) {
    UiCollider* c = h.Get();
    if (c && c->IsActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

void UiCollider::OnEnable() { Registry(GetEngine()).push_back(this); }

void UiCollider::OnDisable() {
  std::erase_if(Registry(GetEngine()), [this](const Handle<UiCollider>& h) { return h.Get() == this || !h; });
}

}  // namespace sg
