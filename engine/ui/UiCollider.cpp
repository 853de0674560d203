#include "engine/ui/UiCollider.h"

#include <algorithm>

namespace sg {

namespace {

// Every live collider of every engine (tests run several engines one after another).
std::vector<Handle<UiCollider>>& Registry() {
  static std::vector<Handle<UiCollider>> live;
  return live;
}

}  // namespace

std::vector<UiCollider*> UiCollider::Live(Engine& engine) {
  std::vector<UiCollider*> out;
  for (const Handle<UiCollider>& h : Registry()) {
    UiCollider* c = h.Get();
    if (c && &c->GetEngine() == &engine && c->IsActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

void UiCollider::OnEnable() { Registry().push_back(this); }

void UiCollider::OnDisable() {
  std::erase_if(Registry(), [this](const Handle<UiCollider>& h) { return h.Get() == this || !h; });
}

}  // namespace sg
