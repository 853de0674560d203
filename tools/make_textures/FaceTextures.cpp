// The townspeople's faces: eyes, brows and mouth on a transparent texture that a head sphere wears over
// its skin colour (as material 1 of the head's renderer). Four faces tell the people apart at a glance.
#include <cmath>

#include "tools/make_textures/HeadLayout.h"
#include "tools/make_textures/TextureRecipe.h"

namespace sg {
namespace {

using glm::vec2;
using head::OnHead;
using sdf::kPi;

const Rgba kInk = Hex("#2b1d16");
const Rgba kWhite = Hex("#ffffff");
const Rgba kBlush = Hex("#ff7a7a", 0.35f);
const Rgba kMouth = Hex("#7a2230");
const Rgba kTongue = Hex("#ff8a8a");

// Two dark oval eyes with a glint, `open` scaling their height (1 = wide open).
void OvalEyes(Canvas& c, float open) {
  for (float side : {-1.0f, 1.0f}) {
    const vec2 eye(16.0f * side, 5.0f);
    c.Fill(OnHead(sdf::Ellipse(eye, {4.6f, 6.8f * open})), kInk);
    c.Fill(OnHead(sdf::Circle(eye + vec2(1.4f, 2.2f * open), 1.6f)), kWhite);
  }
}

void Brows(Canvas& c, float lift, float tilt, Rgba colour) {
  for (float side : {-1.0f, 1.0f}) {
    const vec2 centre(16.0f * side, 10.0f + lift);
    const float a = kPi * 0.5f - side * tilt;
    c.Fill(OnHead(sdf::Arc(centre, 8.0f, a - 0.55f, a + 0.55f, 1.4f)), colour);
  }
}

void Smile(Canvas& c, float width) {
  c.Fill(OnHead(sdf::Arc({0.0f, -4.0f}, 12.0f * width, kPi * 1.22f, kPi * 1.78f, 1.5f)), kInk);
}

void Cheeks(Canvas& c) {
  for (float side : {-1.0f, 1.0f}) c.Fill(OnHead(sdf::Ellipse({26.0f * side, -8.0f}, {6.0f, 4.0f})), kBlush, 3.0f);
}

// A friendly grown-up: oval eyes, soft brows, a smile.
void Face1(Canvas& c) {
  OvalEyes(c, 1.0f);
  Brows(c, 4.0f, 0.0f, Hex("#4a3020"));
  Smile(c, 1.0f);
}

// Lashes, rosy cheeks and red lips.
void Face2(Canvas& c) {
  Cheeks(c);
  OvalEyes(c, 1.0f);
  for (float side : {-1.0f, 1.0f}) {
    const vec2 eye(16.0f * side, 5.0f);
    for (int i = 0; i < 3; ++i) {
      const float a = kPi * (0.62f - 0.12f * static_cast<float>(i));
      const vec2 dir(std::cos(a) * side, std::sin(a));
      c.Fill(OnHead(sdf::Segment(eye + dir * vec2(4.2f, 6.2f), eye + dir * vec2(7.0f, 10.0f), 0.9f)), kInk);
    }
  }
  c.Fill(OnHead(sdf::Ellipse({0.0f, -14.5f}, {8.5f, 3.6f})), Hex("#d83a4e"));
  c.Fill(OnHead(sdf::Segment({-6.5f, -14.2f}, {6.5f, -14.2f}, 0.7f)), Hex("#8e1f33"));
}

// Round glasses and a moustache.
void Face3(Canvas& c) {
  for (float side : {-1.0f, 1.0f}) {
    const vec2 eye(16.0f * side, 5.0f);
    c.Fill(OnHead(sdf::Circle(eye, 9.0f)), Hex("#dff3ff", 0.35f));
    c.Fill(OnHead(sdf::Ellipse(eye, {3.4f, 4.6f})), kInk);
    c.Fill(OnHead(sdf::Circle(eye + vec2(1.0f, 1.6f), 1.2f)), kWhite);
    c.Fill(OnHead(sdf::Ring(eye, 9.0f, 1.1f)), Hex("#1d1d24"));
  }
  c.Fill(OnHead(sdf::Segment({-7.0f, 6.0f}, {7.0f, 6.0f}, 1.1f)), Hex("#1d1d24"));
  const Rgba moustache = Hex("#5a3a22");
  c.Fill(OnHead(sdf::Union(sdf::Ellipse({-6.0f, -9.0f}, {7.0f, 3.0f}), sdf::Ellipse({6.0f, -9.0f}, {7.0f, 3.0f}))),
         moustache);
  c.Fill(OnHead(sdf::Arc({0.0f, -8.0f}, 9.0f, kPi * 1.3f, kPi * 1.7f, 1.3f)), kInk);
}

// A cheerful kid: raised brows, freckles, an open laugh.
void Face4(Canvas& c) {
  OvalEyes(c, 1.1f);
  Brows(c, 7.0f, 0.15f, Hex("#6b3d1e"));
  const Sdf mouth = sdf::Intersect(sdf::Circle({0.0f, -8.0f}, 11.0f), sdf::Box({0.0f, -14.0f}, {12.0f, 6.0f}));
  c.Fill(OnHead(mouth), kMouth);
  c.Fill(OnHead(sdf::Intersect(mouth, sdf::Circle({0.0f, -22.0f}, 7.0f))), kTongue);
  c.Fill(OnHead(sdf::Intersect(mouth, sdf::Box({0.0f, -9.2f}, {9.0f, 1.4f}))), kWhite);
  for (float side : {-1.0f, 1.0f})
    for (vec2 f : {vec2(22.0f, -4.0f), vec2(26.0f, -7.0f), vec2(21.0f, -9.0f), vec2(27.0f, -2.0f)})
      c.Fill(OnHead(sdf::Circle({f.x * side, f.y}, 0.9f)), Hex("#b0603a", 0.8f));
}

}  // namespace

std::vector<TextureRecipe> FaceTextures() {
  return {{"face_1", 256, Face1}, {"face_2", 256, Face2}, {"face_3", 256, Face3}, {"face_4", 256, Face4}};
}

}  // namespace sg
