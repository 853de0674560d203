// The user interface's share of the frame: pointer events to the topmost element under the pointer, and
// contacts between 2D UI colliders (UiCollider.h). InstallUi hooks it into the frame: it runs first in
// step 4 (Engine.h), pointer events then contacts. It consumes nothing: all code still sees
// Engine::input.pointer as it is, and the 3D pointer moments still happen.
//
// Hit order: canvases bottom first (Canvas.h); in each, depth first, an element before its children and
// children in index order; the last element hit is the topmost. An element is hit when it is active, the
// point is in its rectangle and it carries an enabled graphic with raycastTarget (UiGraphic.h) or an
// enabled receiver (UiPointerListener.h). A press goes to the nearest receiver at or above the topmost
// element hit, when that receiver accepts the pointer; otherwise nobody takes it (the element blocks).
// The receiver then hears drags while the pointer is held and the release, wherever the pointer goes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/UiRect.h"

namespace sg {

class Component;
class Engine;
class SceneObject;
class UiCollider;

// Makes the engine run the user interface every frame (replacing any earlier handler). Call once per
// engine, before its first frame.
void InstallUi(Engine& engine);

class UiSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // One frame's pass.
  void Run();

  // Every active element of every active canvas with its placement, in drawing order (bottom first).
  static void CollectPlacements(Engine& engine, std::vector<UiPlacement>& out);
  // The topmost element catching the pointer at a screen point (pixels), or null.
  static SceneObject* ElementAt(Engine& engine, Vec2 screen);
  // Whether the pointer is now over an element that catches it: a button, a joystick area, a panel.
  static bool IsPointerOverUi(Engine& engine);

 private:
  struct Contact {
    Handle<UiCollider> a, b;  // a's slot index below b's
    bool operator==(const Contact&) const = default;
  };

  void PointerPass();
  void ContactPass();
  Component* HeldReceiver();
  // The receiver that would take a press at this canvas point now, or null.
  Component* AcceptingReceiverAt(Vec2 canvas);
  std::vector<Contact> TouchingPairs();

  Engine& engine_;
  Handle<Component> pressed_;  // the receiver that took the press
  std::vector<Contact> contacts_;
  std::vector<UiPlacement> placements_;  // scratch, refilled at each use
};

}  // namespace sg
