/*
 * Builds shapes as functions from a point to a signed distance, which callers nest and evaluate
 * later, once per sampled point. Primitives measure the point directly, combinators take the
 * smaller or larger of their children's results, and warps either shift the point before asking
 * the child or shift the distance it returns. Star and Heart are assembled from the simpler
 * shapes. Noise rests on an integer hash without stored state, so the same point and seed give the
 * same value in any order of evaluation.
 */
#include "tools/make_textures/Sdf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

namespace sg::sdf {
namespace {

float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping t keeps the nearest point between a and b, which gives strokes their round ends.
  // Coinciding ends would divide by zero, so t stays 0 and the segment acts as a point.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

uint32_t Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow, where signed would be undefined; negative cells convert
  // safely too.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Lattice(int x, int y, int seed, int period) {
  if (period > 0) {
    // % keeps the sign of x, hence the second step: with period 96, -1 becomes 95 and 96 becomes
    // 0.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  return static_cast<float>(Hash(x, y, seed) & 0xffffu) / 65535.0f;
}

// Its slope is zero at 0 and 1, so noise shows no creases along cell borders.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

Sdf Circle(vec2 centre, float radius) {
  return [=](vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf Ring(vec2 centre, float radius, float halfWidth) {
  return [=](vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

Sdf Ellipse(vec2 centre, vec2 radii) {
  return [=](vec2 p) {
    const vec2 q = (p - centre) / radii;
    const float k = glm::length(q);
    // At the centre the gradient below would be 0/0.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    // The implicit function over its gradient's length: a good distance near the edge.
    const vec2 gradient = q / (radii * k);
    return (k - 1.0f) / glm::length(gradient);
  };
}

Sdf Box(vec2 centre, vec2 half, float radius) {
  return [=](vec2 p) {
    // The box shrinks by the radius, then the distance grows back by it. With half 0.5 x 0.3 and
    // radius 0.1, offset (0.5, 0) gives q = (0.1, -0.2) and a distance of 0.
    const vec2 q = glm::abs(p - centre) - (half - vec2(radius));
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Sdf Segment(vec2 a, vec2 b, float radius) {
  return [=](vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

Sdf Polyline(const std::vector<vec2>& points, float radius) {
  return [=](vec2 p) {
    float d = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
    if (points.size() == 1) d = glm::length(p - points[0]);
    return d - radius;
  };
}

Sdf Arc(vec2 centre, float radius, float from, float to, float halfWidth) {
  return [=](vec2 p) {
    const vec2 d = p - centre;
    float a = std::atan2(d.y, d.x);
    // Angles measured from the arc's start, into 0..2 pi.
    float rel = std::fmod(a - from, 2.0f * kPi);
    // fmod keeps the sign of its dividend: from 3 to -3 radians gives -6, which becomes about
    // 0.28.
    if (rel < 0.0f) rel += 2.0f * kPi;
    const float span = to - from;
    if (rel <= span) return std::abs(glm::length(d) - radius) - halfWidth;
    const vec2 start = centre + radius * vec2(std::cos(from), std::sin(from));
    const vec2 end = centre + radius * vec2(std::cos(to), std::sin(to));
    return std::min(glm::length(p - start), glm::length(p - end)) - halfWidth;
  };
}

Sdf Polygon(const std::vector<vec2>& v) {
  return [=](vec2 p) {
    // v[0] is read next, so an empty list must leave here, as outside everywhere.
    if (v.empty()) return std::numeric_limits<float>::max();
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const vec2 e = v[j] - v[i], w = p - v[i];
      const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      // d stays squared until the return, so one square root serves all the edges.
      d = std::min(d, glm::dot(b, b));
      // Crossing count of a ray to +x decides inside (even-odd).
      const bool up = p.y >= v[i].y, down = p.y<v[j].y, side = Cross(e, w)> 0.0f;
      // The half-open test (>= at one end, < at the other) counts a corner shared by two edges
      // once, not twice.
      if ((up && down && side) || (!up && !down && !side)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
}

Sdf Star(vec2 centre, float outer, float inner, int points, float turn) {
  std::vector<vec2> corners;
  for (int i = 0; i < 2 * points; ++i) {
    const float a = turn + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back(centre + r * vec2(std::cos(a), std::sin(a)));
  }
  return Polygon(corners);
}

Sdf Heart(vec2 centre, float size) {
  const float r = 0.27f * size;
  const vec2 left = centre + vec2(-0.22f * size, 0.12f * size);
  const vec2 right = centre + vec2(0.22f * size, 0.12f * size);
  const Sdf lobes = Union(Circle(left, r), Circle(right, r));
  // The top corner, at 0.2, stays hidden below the cleft, where the lobes meet at about 0.28.
  const Sdf point = Polygon({centre + vec2(-0.46f * size, 0.04f * size), centre + vec2(0.0f, -0.48f * size),
                             centre + vec2(0.46f * size, 0.04f * size), centre + vec2(0.0f, 0.2f * size)});
  return Union(lobes, point);
}

Sdf Union(const Sdf& a, const Sdf& b) {
  return [=](vec2 p) { return std::min(a(p), b(p)); };
}

Sdf Union(const std::vector<Sdf>& shapes) {
  return [=](vec2 p) {
    float d = std::numeric_limits<float>::max();
    for (const Sdf& s : shapes) d = std::min(d, s(p));
    return d;
  };
}

Sdf Intersect(const Sdf& a, const Sdf& b) {
  return [=](vec2 p) { return std::max(a(p), b(p)); };
}

Sdf Subtract(const Sdf& from, const Sdf& cut) {
  return [=](vec2 p) { return std::max(from(p), -cut(p)); };
}

Sdf Grow(const Sdf& shape, float d) {
  return [=](vec2 p) { return shape(p) - d; };
}

Sdf Rotate(const Sdf& shape, vec2 pivot, float angle) {
  // The point turns backwards so that the shape appears to turn forwards.
  const float c = std::cos(-angle), s = std::sin(-angle);
  return [=](vec2 p) {
    const vec2 d = p - pivot;
    return shape(pivot + vec2(c * d.x - s * d.y, s * d.x + c * d.y));
  };
}

Sdf Move(const Sdf& shape, vec2 offset) {
  return [=](vec2 p) { return shape(p - offset); };
}

Sdf Wobble(const Sdf& shape, float amount, float frequency, int seed) {
  // Noise of 0..1 becomes -1..1, so the distance shifts by at most the amount either way.
  return [=](vec2 p) { return shape(p) + amount * (Noise(p * frequency, seed) * 2.0f - 1.0f); };
}

float Noise(vec2 p, int seed, int period) {
  // floor, unlike a plain cast, also rounds down below zero, keeping the fractions in 0..1.
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  const float tx = Smooth(p.x - fx), ty = Smooth(p.y - fy);
  const float a = Lattice(x, y, seed, period), b = Lattice(x + 1, y, seed, period);
  const float c = Lattice(x, y + 1, seed, period), d = Lattice(x + 1, y + 1, seed, period);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

}  // namespace sg::sdf
