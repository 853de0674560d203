// The town's surfaces. A procedural box shows a whole texture on each face (engine/graphics/
// ProceduralMesh.h), so these are drawn for one face of a known size: the facade for a house front of
// about 7 x 7 m (as material 1 over the wall's colour), the paving for a 10 m square tile of the square,
// the road for 10 m of road along the texture's x, the planks for a pier deck, the awning for a café.
// The paving and the planks tile seamlessly, so neighbouring pieces join without a seam.
#include <algorithm>
#include <cmath>

#include "tools/make_textures/Sdf.h"
#include "tools/make_textures/TextureRecipe.h"

namespace sg {
namespace {

using glm::vec2;

void Window(Canvas& c, vec2 at) {
  c.Fill(sdf::Box(at + vec2(0.0f, -0.004f), {0.11f, 0.118f}, 0.006f), Hex("#000000", 0.18f), 3.0f);
  for (float side : {-1.0f, 1.0f})
    c.Fill(sdf::Box(at + vec2(0.1f * side, 0.0f), {0.024f, 0.105f}, 0.004f), Hex("#3d6b86"));
  c.Fill(sdf::Box(at, {0.075f, 0.108f}, 0.006f), Hex("#fbfaf5"));
  c.Fill(sdf::Box(at, {0.06f, 0.092f}, 0.004f), [at](vec2 p) {
    const float t = std::clamp((p.y - at.y + 0.09f) / 0.18f, 0.0f, 1.0f);
    const Rgba glass = Mix(Hex("#2f5676"), Hex("#7fb0d3"), t);
    // A diagonal sheen across the pane.
    const float sheen = std::abs((p.x - at.x) + (p.y - at.y) * 0.8f - 0.01f) < 0.016f ? 0.35f : 0.0f;
    return Mix(glass, Hex("#ffffff"), sheen);
  });
  c.Fill(sdf::Box(at, {0.007f, 0.092f}), Hex("#fbfaf5"));
  c.Fill(sdf::Box(at + vec2(0.0f, 0.02f), {0.06f, 0.007f}), Hex("#fbfaf5"));
  c.Fill(sdf::Box(at + vec2(0.0f, -0.118f), {0.09f, 0.014f}, 0.004f), Hex("#e4ddd0"));
}

void Facade(Canvas& c) {
  c.Fill(sdf::Box({0.5f, 0.03f}, {0.6f, 0.03f}), Hex("#8c8579"));
  c.Fill(sdf::Box({0.5f, 0.5f}, {0.6f, 0.012f}), Hex("#ffffff", 0.75f));
  c.Fill(sdf::Box({0.5f, 0.985f}, {0.6f, 0.015f}), Hex("#ffffff", 0.85f));
  for (float x : {0.2f, 0.8f}) Window(c, {x, 0.27f});
  for (float x : {0.2f, 0.5f, 0.8f}) Window(c, {x, 0.72f});
}

// Distance to the edge of this point's stone in a running-bond grid of `count` stones a side.
float StoneDistance(vec2 p, int count, float grout, int& cellX, int& cellY) {
  const float n = static_cast<float>(count);
  cellY = static_cast<int>(std::floor(p.y * n));
  const float shift = (cellY % 2) ? 0.5f : 0.0f;
  const float gx = p.x * n + shift;
  cellX = static_cast<int>(std::floor(gx));
  const vec2 local(gx - std::floor(gx) - 0.5f, p.y * n - static_cast<float>(cellY) - 0.5f);
  const vec2 q = glm::abs(local) - vec2(0.5f - grout - 0.08f);
  const float d = glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - 0.08f;
  cellX = ((cellX % count) + count) % count;
  return d / n;
}

void Paving(Canvas& c) {
  constexpr int kStones = 16;
  c.Fill([](vec2) { return -1.0f; }, Hex("#8f8474"));
  c.Fill(
      [](vec2 p) {
        int x = 0, y = 0;
        return StoneDistance(p, kStones, 0.05f, x, y);
      },
      [](vec2 p) {
        int x = 0, y = 0;
        StoneDistance(p, kStones, 0.05f, x, y);
        const float tone = sdf::Noise({static_cast<float>(x) * 3.1f, static_cast<float>(y) * 1.7f}, 40);
        const float grain = sdf::Noise(p * 96.0f, 41, 96);
        return Mix(Mix(Hex("#c9bca2"), Hex("#e2d6bd"), tone), Hex("#b3a68d"), 0.3f * grain);
      });
}

void Road(Canvas& c) {
  c.Fill([](vec2) { return -1.0f; },
         [](vec2 p) {
           const float grain = sdf::Noise(p * 128.0f, 50, 128) * 0.6f + sdf::Noise(p * 32.0f, 51, 32) * 0.4f;
           return Mix(Hex("#4c5055"), Hex("#62666b"), grain);
         });
  for (float x : {0.25f, 0.75f}) c.Fill(sdf::Box({x, 0.5f}, {0.12f, 0.014f}, 0.004f), Hex("#f2efe6"));
  for (float y : {0.07f, 0.93f}) c.Fill(sdf::Box({0.5f, y}, {0.6f, 0.008f}), Hex("#e6e2d8", 0.9f));
}

void Planks(Canvas& c) {
  constexpr int kBoards = 16;
  c.Fill([](vec2) { return -1.0f; }, Hex("#4a3323"));
  for (int i = 0; i < kBoards; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / kBoards;
    const float tone = sdf::Noise({static_cast<float>(i) * 2.3f, 0.5f}, 60);
    c.Fill(sdf::Box({x, 0.5f}, {0.5f / kBoards - 0.004f, 0.6f}), [tone](vec2 p) {
      const float grain = sdf::Noise({p.x * 200.0f, p.y * 12.0f}, 61);
      return Mix(Mix(Hex("#9c6b43"), Hex("#b98556"), tone), Hex("#7f5535"), 0.35f * grain);
    });
    for (float y : {0.12f, 0.88f}) c.Fill(sdf::Circle({x, y}, 0.006f), Hex("#3b3b3b"));
  }
}

void Awning(Canvas& c) {
  constexpr int kStripes = 8;
  for (int i = 0; i < kStripes; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / kStripes;
    c.Fill(sdf::Box({x, 0.5f}, {0.5f / kStripes + 0.001f, 0.6f}), i % 2 ? Hex("#fdf8ef") : Hex("#d8433b"));
  }
}

}  // namespace

std::vector<TextureRecipe> TownTextures() {
  return {{"facade", 256, Facade},
          {"paving", 256, Paving},
          {"road", 256, Road},
          {"planks", 256, Planks},
          {"awning", 128, Awning}};
}

}  // namespace sg
