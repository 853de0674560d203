// The rectangle of a user-interface element: size, anchor and pivot, and where elements sit on the canvas.
//
// An element is a SceneObject under an object carrying Canvas. Its Transform does the placing:
// localPosition (x, y; z is ignored) is the offset in canvas units of the element's pivot from its anchor
// point (the point `anchor` of the parent's rectangle); localRotation turns it about its pivot (only turns
// about z are meant for the UI) and localScale (x, y) scales it about its pivot, children included.
// Canvas units: 1080 x 1920, origin bottom-left, y up (CanvasMapping.h maps them to the screen).
// An object under a canvas without a UiRect covers its parent: the parent's size, anchor and pivot at the
// centre. The Canvas object itself is the whole canvas, whatever its transform.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace sg {

struct UiBox {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 Size() const { return max - min; }
  Vec2 Centre() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where an element is now. The local frame has its origin at the element's pivot, in canvas units before
// the element's own rotation and scale; `toCanvas` maps it onto the canvas.
struct UiPlacement {
  SceneObject* object = nullptr;  // valid for the frame in which the placement was made
  Mat3 toCanvas{1.0f};            // local point (x, y, 1) -> canvas point
  UiBox local;                    // the element's rectangle in its local frame

  Vec2 ToCanvas(Vec2 localPoint) const;
  // False when the element is squashed flat (a scale of 0) and so covers no point.
  bool ToLocal(Vec2 canvasPoint, Vec2& localPoint) const;
  bool Contains(Vec2 canvasPoint) const;
  // Canvas corners in the order bottom-left, bottom-right, top-right, top-left of the element's own rectangle.
  std::array<Vec2, 4> Corners() const;
  // The axis-aligned canvas rectangle around the corners (the rectangle itself when nothing turns it).
  UiBox Bounds() const;
};

class UiRect : public Component {
 public:
  Vec2 size{100.0f, 100.0f};  // canvas units
  Vec2 anchor{0.5f, 0.5f};    // point of the parent's rectangle the position counts from, 0..1 each way
  Vec2 pivot{0.5f, 0.5f};     // point of this rectangle that sits at the position, 0..1 each way

  // Placement of any object under a canvas (itself a Canvas, or with one among its parents); false, with
  // `out` untouched, otherwise. Walks up to the canvas: for many elements use PlaceChild from the top.
  static bool Place(const SceneObject& object, UiPlacement& out);
  // Placement of a child from its parent's; a child carrying Canvas restarts as the whole canvas.
  static UiPlacement PlaceChild(const UiPlacement& parent, const SceneObject& child);

  // The pivot on the canvas; the canvas origin for an object under no canvas.
  static Vec2 CanvasPosition(const SceneObject& object);
  // Changes localPosition so that the pivot lands on the canvas point (or screen point, in pixels of the
  // object's engine). Nothing happens to an object under no canvas or under a parent squashed flat.
  static void SetCanvasPosition(SceneObject& object, Vec2 canvasPoint);
  static void SetScreenPosition(SceneObject& object, Vec2 screenPoint);
  // The screen point (pixels) at the centre of the object's rectangle, where a finger presses it; false
  // for an object under no canvas.
  static bool ScreenCentre(const SceneObject& object, Vec2& out);
};

}  // namespace sg
