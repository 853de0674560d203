/*
 * Works out where elements sit on the canvas by composing one 2D frame per level of the hierarchy.
 * Place climbs to the nearest Canvas, then applies PlaceChild on the way back down, and the
 * resulting UiPlacement converts points both ways. The setters run this in reverse, turning a
 * canvas or screen point into a change of localPosition. Nothing is cached, so each call reflects
 * the transforms as they are now.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMapping.h"

namespace sg {

namespace {

// Below this the 2 x 2 part of a frame counts as singular: the element is flat and covers nothing.
constexpr float kFlatDeterminant = 1e-12f;

UiPlacement WholeCanvas(const SceneObject& canvas) {
  UiPlacement p;
  p.object = const_cast<SceneObject*>(&canvas);
  // The frame stays the identity, so local and canvas points coincide and the origin is the
  // bottom-left corner.
  p.local = {Vec2(0.0f), CanvasMapping::kCanvasSize};
  return p;
}

// The child's frame in its parent's frame: translate to the anchor point plus the position, then turn and
// scale about the pivot.
Mat3 LocalFrame(const Transform& t, Vec2 anchorPoint) {
  const Mat3 turn = glm::mat3_cast(t.localRotation);
  Mat3 m(1.0f);
  // The first two columns are axis directions and end in 0, so the translation in the third, which
  // ends in 1, does not affect them.
  m[0] = Vec3(Vec2(turn[0]) * t.localScale.x, 0.0f);
  m[1] = Vec3(Vec2(turn[1]) * t.localScale.y, 0.0f);
  m[2] = Vec3(anchorPoint + Vec2(t.localPosition), 1.0f);
  return m;
}

float Determinant2(const Mat3& m) { return m[0].x * m[1].y - m[1].x * m[0].y; }

}  // namespace

Vec2 UiPlacement::ToCanvas(Vec2 localPoint) const { return Vec2(toCanvas * Vec3(localPoint, 1.0f)); }

bool UiPlacement::ToLocal(Vec2 canvasPoint, Vec2& localPoint) const {
  const float det = Determinant2(toCanvas);
  if (std::abs(det) < kFlatDeterminant) return false;
  const Vec2 d = canvasPoint - Vec2(toCanvas[2]);
  // Inverts the 2 x 2 part directly; the check above keeps the division away from a zero
  // determinant.
  localPoint = Vec2(toCanvas[1].y * d.x - toCanvas[1].x * d.y, toCanvas[0].x * d.y - toCanvas[0].y * d.x) / det;
  return true;
}

bool UiPlacement::Contains(Vec2 canvasPoint) const {
  Vec2 p;
  return ToLocal(canvasPoint, p) && local.Contains(p);
}

std::array<Vec2, 4> UiPlacement::Corners() const {
  return {ToCanvas(local.min), ToCanvas({local.max.x, local.min.y}), ToCanvas(local.max),
          ToCanvas({local.min.x, local.max.y})};
}

UiBox UiPlacement::Bounds() const {
  const auto corners = Corners();
  // Starts from a real corner, since starting from zero would stretch the box to the canvas
  // origin.
  UiBox b{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    b.min = glm::min(b.min, c);
    b.max = glm::max(b.max, c);
  }
  return b;
}

UiPlacement UiRect::PlaceChild(const UiPlacement& parent, const SceneObject& child) {
  if (child.GetComponent<Canvas>()) return WholeCanvas(child);
  const Vec2 parentSize = parent.local.Size();
  Vec2 size = parentSize, anchor(0.5f), pivot(0.5f);
  if (const UiRect* r = child.GetComponent<UiRect>()) {
    size = r->size;
    anchor = r->anchor;
    pivot = r->pivot;
  }
  UiPlacement p;
  p.object = const_cast<SceneObject*>(&child);
  // For a 400 x 200 parent with a centred pivot, local.min is (-200, -100), so anchor (1, 0.5)
  // gives the anchor point (200, 0).
  p.toCanvas = parent.toCanvas * LocalFrame(child.transform, parent.local.min + anchor * parentSize);
  // Puts the pivot at the local origin: size 100 x 40 with pivot (0.5, 0) spans (-50, 0) to (50,
  // 40).
  p.local = {-pivot * size, (Vec2(1.0f) - pivot) * size};
  return p;
}

bool UiRect::Place(const SceneObject& object, UiPlacement& out) {
  if (object.GetComponent<Canvas>()) {
    out = WholeCanvas(object);
    return true;
  }
  UiPlacement parent;
  // The parent is placed into a local first, so a failure anywhere up the chain leaves out
  // unchanged.
  if (!object.Parent() || !Place(*object.Parent(), parent)) return false;
  out = PlaceChild(parent, object);
  return true;
}

Vec2 UiRect::CanvasPosition(const SceneObject& object) {
  UiPlacement p;
  return Place(object, p) ? p.ToCanvas(Vec2(0.0f)) : Vec2(0.0f);
}

void UiRect::SetCanvasPosition(SceneObject& object, Vec2 canvasPoint) {
  UiPlacement p;
  // An object that passes both tests was placed through its parent, so Parent() is not null below.
  if (!Place(object, p) || object.GetComponent<Canvas>()) return;
  // The pivot is at anchorPoint + position in the parent's frame, so move by the pivot's shift there.
  UiPlacement parent;
  Place(*object.Parent(), parent);
  Vec2 target, now;
  if (!parent.ToLocal(canvasPoint, target) || !parent.ToLocal(p.ToCanvas(Vec2(0.0f)), now)) return;
  // Adding the difference keeps the anchor offset out of the sum, and z is left as it was.
  object.transform.localPosition.x += target.x - now.x;
  object.transform.localPosition.y += target.y - now.y;
}

void UiRect::SetScreenPosition(SceneObject& object, Vec2 screenPoint) {
  const CanvasMapping mapping = CanvasMapping::ForScreen(object.GetEngine().screenSize);
  SetCanvasPosition(object, mapping.ToCanvas(screenPoint));
}

bool UiRect::ScreenCentre(const SceneObject& object, Vec2& out) {
  UiPlacement placement;
  if (!Place(object, placement)) return false;
  // The bounds' centre is also the rectangle's centre when turned, because the corners lie
  // symmetrically around it.
  out = CanvasMapping::ForScreen(object.GetEngine().screenSize).ToScreen(placement.Bounds().Centre());
  return true;
}

}  // namespace sg

namespace sg {

SG_REGISTER_COMPONENT(UiRect, t) {
  t.Field("size", &UiRect::size);
  t.Field("anchor", &UiRect::anchor);
  t.Field("pivot", &UiRect::pivot);
}

}  // namespace sg
