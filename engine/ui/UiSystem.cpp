/*
 * Runs the user interface's frame in two passes, pointer first and contacts second. The pointer
 * pass lists the placed elements in drawing order, searches that list from its end for the topmost
 * hit and climbs from there to a receiver, which pressed_ remembers until the release. The contact
 * pass compares this frame's touching pairs with those kept in contacts_ to tell beginnings from
 * endings. Both passes call listeners that may hide or disable things, so the state is checked
 * again around those calls.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiCollider.h"
#include "engine/ui/UiContactListener.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiPointerListener.h"

namespace sg {

namespace {

// Adds an element before its children, which gives the drawing order. Each child is placed from
// its parent's finished placement, so nothing climbs back to the canvas, and an inactive child
// takes its whole subtree out of the list.
void Walk(UiPlacement placement, std::vector<UiPlacement>& out) {
  out.push_back(placement);
  const SceneObject& o = *placement.object;
  for (int i = 0; i < o.ChildCount(); ++i) {
    const SceneObject& child = *o.Child(i);
    if (child.ActiveSelf()) Walk(UiRect::PlaceChild(placement, child), out);
  }
}

Component* ListenerOn(const SceneObject& o) {
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (c.IsActiveAndEnabled() && dynamic_cast<UiPointerListener*>(&c)) return &c;
  }
  return nullptr;
}

bool CatchesPointer(const SceneObject& o) {
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (!c.IsActiveAndEnabled()) continue;
    if (dynamic_cast<UiPointerListener*>(&c)) return true;
    if (auto* g = dynamic_cast<UiGraphic*>(&c); g && g->raycastTarget) return true;
  }
  return false;
}

SceneObject* TopmostAt(const std::vector<UiPlacement>& placements, Vec2 canvas) {
  // The list runs bottom first, so the first hit from the end is the topmost element.
  for (auto it = placements.rbegin(); it != placements.rend(); ++it)
    if (it->Contains(canvas) && CatchesPointer(*it->object)) return it->object;
  return nullptr;
}

// The nearest receiver at or above the element, within its canvas.
Component* ReceiverFor(SceneObject* element) {
  for (SceneObject* o = element; o; o = o->Parent()) {
    if (Component* c = ListenerOn(*o)) return c;
    // This check comes after the listener check, so a receiver on the Canvas object itself can
    // still take the press, but nothing above that canvas can.
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

UiPointerListener& AsListener(Component& c) { return *dynamic_cast<UiPointerListener*>(&c); }

void Deliver(SceneObject& object, ContactPhase phase, UiCollider& other) {
  // The count and the active state are read again before each component because a listener may
  // hide its own object; the components after it then hear nothing.
  for (int i = 0; i < object.ComponentCount() && object.ActiveInHierarchy(); ++i) {
    auto* listener = dynamic_cast<UiContactListener*>(&object.ComponentAt(i));
    if (!listener) continue;
    switch (phase) {
      case ContactPhase::Enter:
        listener->OnUiTriggerEnter(other);
        break;
      case ContactPhase::Stay:
        listener->OnUiTriggerStay(other);
        break;
      case ContactPhase::Exit:
        listener->OnUiTriggerExit(other);
        break;
    }
  }
}

// Both sides hear it, each told of the other. NOTE: a destroyed collider's contacts end unheard: there is
// no collider left to name. (Destruction waits for the end of the frame, so none vanishes mid-pass.)
void DeliverPair(const Handle<UiCollider>& a, const Handle<UiCollider>& b, ContactPhase phase) {
  if (!a || !b) return;
  Deliver(a->Object(), phase, *b);
  Deliver(b->Object(), phase, *a);
}

}  // namespace

void InstallUi(Engine& engine) {
  auto system = std::make_shared<UiSystem>(engine);
  // The handler shares ownership of the system, which keeps pressed_ and contacts_ alive from one
  // frame to the next.
  engine.SetUiPointerHandler([system](Engine&) { system->Run(); });
}

void UiSystem::Run() {
  PointerPass();
  ContactPass();
}

// ---------------------------------------------------------------------------------------------- pointer

void UiSystem::PointerPass() {
  const PointerState& p = engine_.input.pointer;
  // Forgets a receiver left from a press whose release was not seen here, so it cannot hear the
  // events of a later press.
  if (!p.held && !p.up) pressed_.Reset();
  if (!p.down && !HeldReceiver()) return;
  UiPointerEvent event;
  event.screen = p.position;
  event.canvas = CanvasMapping::ForScreen(engine_.screenSize).ToCanvas(p.position);
  if (p.down) {
    Component* receiver = AcceptingReceiverAt(event.canvas);
    // Set before the callback and also when nobody accepts, so a new press replaces the old
    // receiver in either case.
    pressed_ = receiver;
    event.over = true;
    if (receiver) AsListener(*receiver).OnUiPointerDown(event);
  } else if (Component* held = HeldReceiver(); held && p.held) {
    event.over = AcceptingReceiverAt(event.canvas) == held;
    AsListener(*held).OnUiPointerDrag(event);
  }
  if (!p.up) return;
  // Looked up afresh because the press or drag just delivered may have disabled the receiver. When
  // down and up fall in one frame, the receiver hears the press and then the release, with no drag
  // between.
  if (Component* held = HeldReceiver()) {
    event.over = AcceptingReceiverAt(event.canvas) == held;
    AsListener(*held).OnUiPointerUp(event);
  }
  pressed_.Reset();
}

// A receiver found disabled loses the press for good: enabling it again while the pointer is still
// held does not bring the drags back.
Component* UiSystem::HeldReceiver() {
  Component* c = pressed_.Get();
  if (c && !c->IsActiveAndEnabled()) {
    pressed_.Reset();
    return nullptr;
  }
  return c;
}

Component* UiSystem::AcceptingReceiverAt(Vec2 canvas) {
  CollectPlacements(engine_, placements_);
  Component* receiver = ReceiverFor(TopmostAt(placements_, canvas));
  // A refusing receiver gives null instead of passing the search on to its parents, so it blocks
  // the press.
  return receiver && AsListener(*receiver).AcceptsPointer() ? receiver : nullptr;
}

void UiSystem::CollectPlacements(Engine& engine, std::vector<UiPlacement>& out) {
  out.clear();
  for (Canvas* canvas : Canvas::InDrawOrder(engine)) {
    UiPlacement root;
    UiRect::Place(canvas->Object(), root);
    Walk(root, out);
  }
}

SceneObject* UiSystem::ElementAt(Engine& engine, Vec2 screen) {
  std::vector<UiPlacement> placements;
  CollectPlacements(engine, placements);
  return TopmostAt(placements, CanvasMapping::ForScreen(engine.screenSize).ToCanvas(screen));
}

bool UiSystem::IsPointerOverUi(Engine& engine) { return ElementAt(engine, engine.input.pointer.position) != nullptr; }

// ---------------------------------------------------------------------------------------------- contacts

void UiSystem::ContactPass() {
  const std::vector<Contact> now = TouchingPairs();
  if (now.empty() && contacts_.empty()) return;
  auto in = [](const std::vector<Contact>& list, const Contact& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
  };
  // Exits first: a listener keeping one flag per other element ends the frame with the flag right.
  for (const Contact& c : contacts_)
    if (!in(now, c)) DeliverPair(c.a, c.b, ContactPhase::Exit);
  // A pair touching in frames 1 and 2 and apart in frame 3 hears Enter and Stay, then Stay, then
  // Exit.
  for (const Contact& c : now) {
    if (!in(contacts_, c)) DeliverPair(c.a, c.b, ContactPhase::Enter);
    DeliverPair(c.a, c.b, ContactPhase::Stay);
  }
  // Keeps the pairs as measured before the callbacks. If a listener hides an element during this
  // pass, the pair is missing from the next measurement and its Exit is sent then.
  contacts_ = now;
}

std::vector<UiSystem::Contact> UiSystem::TouchingPairs() {
  std::vector<std::pair<UiCollider*, UiShape>> shapes;
  for (UiCollider* c : UiCollider::Live(engine_)) {
    UiShape s;
    if (c->CanvasShape(s)) shapes.emplace_back(c, s);
  }
  std::vector<Contact> pairs;
  for (size_t i = 0; i < shapes.size(); ++i) {
    // Starting at i + 1 tests each pair once: 10 shapes make 45 tests.
    for (size_t j = i + 1; j < shapes.size(); ++j) {
      UiCollider* a = shapes[i].first;
      UiCollider* b = shapes[j].first;
      if (&a->Object() == &b->Object() || !UiShape::Overlap(shapes[i].second, shapes[j].second)) continue;
      // Re-enabling a collider moves it to the end of the live list, which can turn a pair around.
      // Ordering by slot index keeps the pair equal to last frame's; otherwise a lasting contact
      // would report an Exit and a new Enter.
      if (b->Id().index < a->Id().index) std::swap(a, b);
      pairs.push_back({a, b});
    }
  }
  return pairs;
}

}  // namespace sg
