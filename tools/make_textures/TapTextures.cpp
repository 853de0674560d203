// The pictures of the tapping missions, in the icons' sticker style: the love mission's rude-line cross and
// broken heart, the banana mission's ring and banana, and the fight mission's crow.
#include <cmath>

#include "tools/make_textures/Brush.h"
#include "tools/make_textures/TextureRecipe.h"

namespace sg {
namespace {

using brush::Sticker;
using brush::Vertical;
using glm::vec2;
using sdf::kPi;

const Rgba kWhite = Hex("#ffffff");

// A red disc crossed out in white: the mark of a rude line (the sweet one has "check").
void Cross(Canvas& c) {
  const Sdf disc = sdf::Circle({0.5f, 0.5f}, 0.4f);
  Sticker(c, disc, Vertical(Hex("#c62828"), Hex("#ff6659"), 0.1f, 0.9f), Hex("#6d1010"));
  const Sdf cross = sdf::Union(sdf::Segment({0.35f, 0.35f}, {0.65f, 0.65f}, 0.055f),
                               sdf::Segment({0.35f, 0.65f}, {0.65f, 0.35f}, 0.055f));
  c.Fill(sdf::Move(cross, {0.0f, -0.015f}), Hex("#6d1010", 0.6f));
  c.Fill(cross, kWhite);
  brush::Gloss(c, disc, 0.25f);
}

// The heart split by a jagged crack, its halves drawn apart and greyed.
void HeartBroken(Canvas& c) {
  const Sdf heart = sdf::Grow(sdf::Heart({0.5f, 0.52f}, 0.78f), -0.01f);
  const std::vector<vec2> crack{{0.5f, 0.95f},  {0.46f, 0.74f}, {0.56f, 0.6f},
                                {0.44f, 0.45f}, {0.54f, 0.3f},  {0.5f, 0.0f}};
  std::vector<vec2> left{{0.0f, 1.0f}}, right{{1.0f, 1.0f}};
  left.insert(left.end(), crack.begin(), crack.end());
  left.push_back({0.0f, 0.0f});
  right.insert(right.end(), crack.begin(), crack.end());
  right.push_back({1.0f, 0.0f});
  const Paint grey = Vertical(Hex("#6d4c55"), Hex("#a5828b"), 0.12f, 0.8f);
  const Sdf leftHalf = sdf::Rotate(sdf::Intersect(heart, sdf::Polygon(left)), {0.5f, 0.1f}, 0.12f);
  const Sdf rightHalf = sdf::Rotate(sdf::Intersect(heart, sdf::Polygon(right)), {0.5f, 0.1f}, -0.12f);
  Sticker(c, sdf::Move(leftHalf, {-0.03f, 0.0f}), grey, Hex("#3a2228"));
  Sticker(c, sdf::Move(rightHalf, {0.03f, 0.0f}), grey, Hex("#3a2228"));
}

// A white ring the interface tints: the target ring of the banana strip.
void Ring(Canvas& c) {
  c.Fill(sdf::Ring({0.5f, 0.5f}, 0.42f, 0.06f), kWhite);
  c.Fill(sdf::Ring({0.5f, 0.5f}, 0.3f, 0.015f), Hex("#ffffff", 0.6f));
}

void Banana(Canvas& c) {
  const Sdf fruit = sdf::Subtract(sdf::Circle({0.5f, 0.56f}, 0.36f), sdf::Circle({0.64f, 0.7f}, 0.35f));
  Sticker(c, fruit, Vertical(Hex("#f2b705"), Hex("#ffe66d"), 0.15f, 0.7f), Hex("#7a5200"));
  c.Fill(sdf::Segment({0.16f, 0.68f}, {0.13f, 0.78f}, 0.035f), Hex("#6b4a1e"));
  brush::Gloss(c, fruit, 0.3f);
}

// A crow's angry head in profile, for the fight mission's health bar.
void Crow(Canvas& c) {
  const Sdf head = sdf::Circle({0.45f, 0.5f}, 0.3f);
  const Sdf beak = sdf::Polygon({{0.68f, 0.58f}, {0.95f, 0.47f}, {0.68f, 0.38f}});
  Sticker(c, sdf::Union(head, beak), Vertical(Hex("#1b1f2a"), Hex("#3d4457"), 0.2f, 0.8f), Hex("#05070b"));
  c.Fill(sdf::Polygon({{0.7f, 0.56f}, {0.93f, 0.47f}, {0.7f, 0.48f}}), Hex("#5a6072"));
  c.Fill(sdf::Circle({0.55f, 0.58f}, 0.06f), Hex("#ffd23f"));
  c.Fill(sdf::Circle({0.565f, 0.575f}, 0.03f), Hex("#111111"));
  c.Fill(sdf::Segment({0.44f, 0.7f}, {0.64f, 0.64f}, 0.025f), Hex("#05070b"));
  brush::Gloss(c, head, 0.2f);
}

}  // namespace

std::vector<TextureRecipe> TapTextures() {
  return {{"cross", 256, Cross},
          {"heart_broken", 256, HeartBroken},
          {"ring", 256, Ring},
          {"banana", 256, Banana},
          {"crow", 256, Crow}};
}

}  // namespace sg
