// Signed distance shapes for the texture maker's Canvas: negative inside, zero on the edge, in picture
// units (the picture is 1 x 1). Each returns an Sdf (Canvas.h) that captures its arguments by value, so
// shapes can be built in a helper and painted later.
// Distances are exact for circles, boxes, segments, arcs and polygons; ellipses, warps and combinations
// give a close estimate, which is all the one-pixel edge blend needs.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "tools/make_textures/Canvas.h"

namespace sg::sdf {

using glm::vec2;

constexpr float kPi = 3.14159265358979f;

Sdf Circle(vec2 centre, float radius);
Sdf Ellipse(vec2 centre, vec2 radii);
// A box of half-size `half` with its corners rounded by `radius` (radius <= the smaller half).
Sdf Box(vec2 centre, vec2 half, float radius = 0.0f);
// A round band of `halfWidth` each side of the circle.
Sdf Ring(vec2 centre, float radius, float halfWidth);
// A stroke from a to b with round ends: every point within `radius` of the segment.
Sdf Segment(vec2 a, vec2 b, float radius);
// Round-ended strokes through the points in order.
Sdf Polyline(const std::vector<vec2>& points, float radius);
// A stroke along the circle of `radius` from angle `from` to angle `to` (radians, counter-clockwise,
// 0 along +x), `halfWidth` each side, with round ends.
Sdf Arc(vec2 centre, float radius, float from, float to, float halfWidth);
// Any simple polygon (convex or not), corners in order.
Sdf Polygon(const std::vector<vec2>& corners);
// A star of `points` tips between the two radii, the first tip at angle `turn` (radians).
Sdf Star(vec2 centre, float outer, float inner, int points, float turn);
// A heart centred on `centre`, `size` across.
Sdf Heart(vec2 centre, float size);

Sdf Union(const Sdf& a, const Sdf& b);
Sdf Union(const std::vector<Sdf>& shapes);
Sdf Intersect(const Sdf& a, const Sdf& b);
Sdf Subtract(const Sdf& from, const Sdf& cut);
// Grows the shape by d (shrinks for negative d); rounds its corners as it grows.
Sdf Grow(const Sdf& shape, float d);
// The shape turned by `angle` radians about `pivot`.
Sdf Rotate(const Sdf& shape, vec2 pivot, float angle);
Sdf Move(const Sdf& shape, vec2 offset);
// A wobbly edge: the distance moved by `amount` x a smooth noise of the point at `frequency` (splats).
Sdf Wobble(const Sdf& shape, float amount, float frequency, int seed);

// Smooth value noise in 0..1, repeating every `period` units when period > 0.
float Noise(vec2 p, int seed, int period = 0);

}  // namespace sg::sdf
