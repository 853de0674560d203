// The seven rating faces of the poop mission's start message, from delighted (emoji_0) to crying
// (emoji_6): one yellow face, features changing step by step so the order reads at a glance.
#include <cmath>

#include "tools/make_textures/Brush.h"
#include "tools/make_textures/TextureRecipe.h"

namespace sg {
namespace {

using glm::vec2;
using sdf::kPi;

const Rgba kInk = Hex("#4a2a12");
const Rgba kMouth = Hex("#7a2230");
const Rgba kTongue = Hex("#ff7b8a");
const Rgba kWhite = Hex("#ffffff");
const Rgba kTear = Hex("#4fc3f7");

void FaceDisc(Canvas& c) {
  const Sdf disc = sdf::Circle({0.5f, 0.5f}, 0.42f);
  brush::Sticker(
      c, disc,
      [](vec2 p) {
        const float d = glm::length(p - vec2(0.42f, 0.6f));
        return Mix(Hex("#ffe45c"), Hex("#f5a300"), d / 0.55f);
      },
      Hex("#a35f00"));
  brush::Gloss(c, disc, 0.2f);
}

void DotEyes(Canvas& c, float height) {
  for (float x : {0.36f, 0.64f}) {
    c.Fill(sdf::Ellipse({x, 0.6f}, {0.045f, height}), kInk);
    c.Fill(sdf::Circle({x + 0.012f, 0.6f + 0.5f * height}, 0.014f), kWhite);
  }
}

// Closed, laughing eyes: ^ ^
void HappyEyes(Canvas& c) {
  for (float x : {0.36f, 0.64f}) c.Fill(sdf::Arc({x, 0.57f}, 0.06f, kPi * 0.15f, kPi * 0.85f, 0.022f), kInk);
}

// A wide open laugh: the lower half of a disc, with teeth and tongue.
void OpenGrin(Canvas& c, float size) {
  const Sdf mouth =
      sdf::Intersect(sdf::Circle({0.5f, 0.42f}, size), sdf::Box({0.5f, 0.42f - size * 0.5f}, {size, size * 0.5f}));
  c.Fill(mouth, kMouth);
  c.Fill(sdf::Intersect(mouth, sdf::Circle({0.5f, 0.42f - size * 1.05f}, size * 0.6f)), kTongue);
  c.Fill(sdf::Intersect(mouth, sdf::Box({0.5f, 0.405f}, {size, 0.025f})), kWhite);
  c.Stroke(mouth, 0.012f, kInk);
}

void Cheeks(Canvas& c) {
  for (float x : {0.27f, 0.73f}) c.Fill(sdf::Ellipse({x, 0.46f}, {0.06f, 0.035f}), Hex("#ff6f6f", 0.45f), 6.0f);
}

// Tilted brows; a positive tilt lowers their inner ends (cross), a negative one raises them (sad).
void Brows(Canvas& c, float tilt, float lift) {
  for (float side : {-1.0f, 1.0f}) {
    const vec2 centre(0.5f + 0.14f * side, 0.72f + lift);
    const vec2 half(0.06f * std::cos(tilt), 0.06f * std::sin(tilt) * side);
    c.Fill(sdf::Segment(centre - half, centre + half, 0.016f), kInk);
  }
}

// Star eyes and a huge laugh.
void Delighted(Canvas& c) {
  FaceDisc(c);
  Cheeks(c);
  for (float x : {0.35f, 0.65f}) {
    const Sdf star = sdf::Grow(sdf::Star({x, 0.6f}, 0.09f, 0.04f, 5, kPi * 0.5f), -0.004f);
    c.Fill(sdf::Grow(star, 0.012f), Hex("#b23b00"));
    c.Fill(star, Hex("#ff5a36"));
  }
  OpenGrin(c, 0.2f);
}

void Grinning(Canvas& c) {
  FaceDisc(c);
  Cheeks(c);
  HappyEyes(c);
  OpenGrin(c, 0.17f);
}

void Smiling(Canvas& c) {
  FaceDisc(c);
  DotEyes(c, 0.06f);
  c.Fill(sdf::Arc({0.5f, 0.46f}, 0.17f, kPi * 1.2f, kPi * 1.8f, 0.022f), kInk);
}

void Neutral(Canvas& c) {
  FaceDisc(c);
  DotEyes(c, 0.055f);
  c.Fill(sdf::Segment({0.38f, 0.34f}, {0.62f, 0.34f}, 0.022f), kInk);
}

// One raised brow and a crooked little mouth: "uh?".
void Puzzled(Canvas& c) {
  FaceDisc(c);
  DotEyes(c, 0.055f);
  c.Fill(sdf::Segment({0.3f, 0.74f}, {0.42f, 0.72f}, 0.016f), kInk);
  c.Fill(sdf::Arc({0.64f, 0.72f}, 0.07f, kPi * 0.2f, kPi * 0.8f, 0.016f), kInk);
  c.Fill(sdf::Polyline({{0.38f, 0.33f}, {0.46f, 0.36f}, {0.54f, 0.32f}, {0.62f, 0.35f}}, 0.02f), kInk);
}

void Sad(Canvas& c) {
  FaceDisc(c);
  DotEyes(c, 0.05f);
  Brows(c, -0.35f, 0.0f);
  c.Fill(sdf::Arc({0.5f, 0.24f}, 0.15f, kPi * 0.25f, kPi * 0.75f, 0.022f), kInk);
}

// Shut eyes, a wailing mouth and tears running down.
void Crying(Canvas& c) {
  FaceDisc(c);
  Brows(c, -0.45f, 0.02f);
  for (float x : {0.36f, 0.64f}) c.Fill(sdf::Arc({x, 0.63f}, 0.06f, kPi * 1.15f, kPi * 1.85f, 0.02f), kInk);
  for (float x : {0.33f, 0.67f}) {
    const Sdf tear = sdf::Union(sdf::Box({x, 0.42f}, {0.035f, 0.15f}, 0.035f), sdf::Circle({x, 0.28f}, 0.05f));
    c.Fill(tear, Mix(kTear, kWhite, 0.15f));
    c.Stroke(tear, 0.01f, Hex("#0288d1"));
  }
  const Sdf mouth = sdf::Ellipse({0.5f, 0.33f}, {0.1f, 0.07f});
  c.Fill(mouth, kMouth);
  c.Fill(sdf::Intersect(mouth, sdf::Circle({0.5f, 0.25f}, 0.06f)), kTongue);
  c.Stroke(mouth, 0.012f, kInk);
}

}  // namespace

std::vector<TextureRecipe> EmojiTextures() {
  return {{"emoji_0", 256, Delighted}, {"emoji_1", 256, Grinning}, {"emoji_2", 256, Smiling}, {"emoji_3", 256, Neutral},
          {"emoji_4", 256, Puzzled},   {"emoji_5", 256, Sad},      {"emoji_6", 256, Crying}};
}

}  // namespace sg
