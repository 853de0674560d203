/*
 * Decides whether two flat outlines meet, choosing the test by their kinds: circle against circle
 * by distance, circle against box by containment and then the nearest edge point, box against box
 * by projection. A result of no overlap needs a strict gap in each test, so outlines that merely
 * touch count as overlapping. Nothing is kept between calls.
 */
#include "engine/ui/UiShape.h"

#include <algorithm>

namespace sg {

namespace {

using Quad = std::array<Vec2, 4>;

void Project(const Quad& q, Vec2 axis, float& lo, float& hi) {
  lo = hi = glm::dot(q[0], axis);
  for (const Vec2& p : q) {
    lo = std::min(lo, glm::dot(p, axis));
    hi = std::max(hi, glm::dot(p, axis));
  }
}

// Separating axes: the edge normals of both quadrilaterals.
bool QuadsOverlap(const Quad& a, const Quad& b) {
  for (const Quad* q : {&a, &b}) {
    for (size_t i = 0; i < 4; ++i) {
      const Vec2 edge = (*q)[(i + 1) % 4] - (*q)[i];
      // The axis is left unnormalised: both projections are stretched by the same length, so
      // comparing them still holds.
      const Vec2 axis(-edge.y, edge.x);
      float loA, hiA, loB, hiB;
      Project(a, axis, loA, hiA);
      Project(b, axis, loB, hiB);
      if (hiA < loB || hiB < loA) return false;
    }
  }
  return true;
}

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // When both ends coincide len2 is 0; t then stays 0 and the result is a, which avoids a division
  // by zero.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

// Inside when the centre is on the same side of every edge, whichever way the corners run.
bool QuadContains(const Quad& q, Vec2 p) {
  bool anyLeft = false, anyRight = false;
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 e = q[(i + 1) % 4] - q[i], d = p - q[i];
    const float side = e.x * d.y - e.y * d.x;
    // A centre exactly on an edge's line gives 0 and sets neither flag, so it doesn't count as
    // outside.
    anyLeft |= side > 0.0f;
    anyRight |= side < 0.0f;
  }
  return !(anyLeft && anyRight);
}

bool CircleQuadOverlap(Vec2 centre, float radius, const Quad& q) {
  if (QuadContains(q, centre)) return true;
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 c = ClosestOnSegment(centre, q[i], q[(i + 1) % 4]);
    if (glm::dot(c - centre, c - centre) <= radius * radius) return true;
  }
  return false;
}

}  // namespace

bool UiShape::Overlap(const UiShape& a, const UiShape& b) {
  if (a.circle && b.circle) {
    const Vec2 d = a.centre - b.centre;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  if (a.circle) return CircleQuadOverlap(a.centre, a.radius, b.corners);
  if (b.circle) return CircleQuadOverlap(b.centre, b.radius, a.corners);
  return QuadsOverlap(a.corners, b.corners);
}

}  // namespace sg
