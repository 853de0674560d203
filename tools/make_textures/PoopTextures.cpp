// The poop that lands on a person, and the splash effects' picture.
// A soiled person's head wears poop_body as material 0 and poop_face as material 1 (the game swaps them in
// when the poop hits). Material 0 multiplies the head's skin colour and must stay opaque (the renderer
// cuts away texels of low alpha in a first material), so poop_body is white with darker stains; the
// poop itself, white and runny, sits on the transparent poop_face together with a disgusted face.
#include <cmath>

#include "tools/make_textures/HeadLayout.h"
#include "tools/make_textures/TextureRecipe.h"

namespace sg {
namespace {

using glm::vec2;
using head::OnHead;
using sdf::kPi;

const Rgba kPoop = Hex("#f6f3e6");
const Rgba kPoopShade = Hex("#d8d2b8");
const Rgba kPoopCore = Hex("#6f6236");
const Rgba kInk = Hex("#2b1d16");

// The splat in head degrees: across the forehead below the hairline (hair covers the crown), spilling
// over the temples, with drips running down the face between and beside the eyes.
Sdf ForeheadSplat() {
  std::vector<Sdf> parts{sdf::Wobble(sdf::Ellipse({0.0f, 30.0f}, {40.0f, 13.0f}), 4.0f, 0.15f, 11),
                         sdf::Wobble(sdf::Circle({-44.0f, 24.0f}, 10.0f), 3.0f, 0.2f, 12),
                         sdf::Wobble(sdf::Circle({42.0f, 27.0f}, 9.0f), 3.0f, 0.2f, 13)};
  const vec2 drips[] = {{-31.0f, -12.0f}, {-1.0f, 0.0f}, {27.0f, -6.0f}, {44.0f, -16.0f}, {-46.0f, 2.0f}};
  for (const vec2& end : drips) {
    parts.push_back(sdf::Segment({end.x, 26.0f}, end, 3.0f));
    parts.push_back(sdf::Circle(end + vec2(0.0f, -1.0f), 4.2f));
  }
  return sdf::Union(parts);
}

// Brown flecks inside the white.
void Flecks(Canvas& c, const Sdf& inside, int seed) {
  for (int i = 0; i < 14; ++i) {
    const float a = 2.0f * kPi * sdf::Noise({static_cast<float>(i) * 7.3f, 1.7f}, seed);
    const float r = 30.0f * sdf::Noise({1.1f, static_cast<float>(i) * 5.9f}, seed + 1);
    const vec2 at(r * std::cos(a) * 1.3f, 30.0f + r * std::sin(a) * 0.35f);
    c.Fill(sdf::Intersect(OnHead(sdf::Wobble(sdf::Circle(at, 3.0f), 1.2f, 0.5f, seed + i)), inside), kPoopCore);
  }
}

void PoopFace(Canvas& c) {
  const Sdf splat = OnHead(ForeheadSplat());
  // The crown pole as well, for heads without hair: every u near v = 1 is the top of the head, so this
  // band closes over it all round.
  const Sdf crown = sdf::Wobble(sdf::Box({0.5f, 1.0f}, {0.6f, 0.1f}), 0.02f, 9.0f, 5);
  const Sdf poop = sdf::Union(splat, crown);
  c.Fill(sdf::Grow(poop, 0.006f), kPoopShade);
  c.Fill(poop, kPoop);
  Flecks(c, poop, 21);
  // Squeezed eyes (> <), a queasy wavy mouth and green cheeks.
  for (float side : {-1.0f, 1.0f}) {
    c.Fill(OnHead(sdf::Polyline({{-21.0f * side, 10.0f}, {-12.0f * side, 5.0f}, {-21.0f * side, 0.0f}}, 1.6f)), kInk);
    c.Fill(OnHead(sdf::Ellipse({25.0f * side, -8.0f}, {6.0f, 4.0f})), Hex("#8bc34a", 0.45f), 3.0f);
  }
  std::vector<vec2> wave;
  for (int i = 0; i <= 8; ++i) wave.push_back({-12.0f + 3.0f * static_cast<float>(i), -14.0f + (i % 2 ? 2.6f : -2.6f)});
  c.Fill(OnHead(sdf::Polyline(wave, 1.5f)), kInk);
}

void PoopBody(Canvas& c) {
  c.Fill([](vec2) { return -1.0f; }, Hex("#ffffff"));
  const Sdf stains = sdf::Union(OnHead(sdf::Grow(ForeheadSplat(), -1.0f)),
                                sdf::Wobble(sdf::Box({0.5f, 1.0f}, {0.6f, 0.12f}), 0.02f, 9.0f, 5));
  c.Fill(sdf::Grow(stains, 0.01f), Hex("#d9d2b0"), 4.0f);
  c.Fill(stains, Hex("#a08c58"));
  // Further splashes round the back and sides of the head.
  for (int i = 0; i < 9; ++i) {
    const vec2 at(0.05f + 0.11f * static_cast<float>(i), 0.62f + 0.2f * sdf::Noise({static_cast<float>(i), 3.0f}, 8));
    const Sdf blob =
        sdf::Wobble(sdf::Circle(at, 0.035f + 0.03f * sdf::Noise({2.0f, static_cast<float>(i)}, 9)), 0.012f, 30.0f, i);
    c.Fill(blob, Hex("#a08c58"));
  }
}

// A white splat for the splash effects (tinted by their colour): a wobbly blob, rays and droplets.
void Splash(Canvas& c) {
  const vec2 centre(0.5f, 0.5f);
  std::vector<Sdf> parts{sdf::Wobble(sdf::Circle(centre, 0.2f), 0.035f, 9.0f, 3)};
  for (int i = 0; i < 9; ++i) {
    const float a = 2.0f * kPi * (static_cast<float>(i) + 0.4f * sdf::Noise({static_cast<float>(i), 0.5f}, 4)) / 9.0f;
    const vec2 dir(std::cos(a), std::sin(a));
    const float reach = 0.27f + 0.1f * sdf::Noise({0.5f, static_cast<float>(i)}, 5);
    parts.push_back(sdf::Segment(centre, centre + dir * reach, 0.028f));
    parts.push_back(sdf::Circle(centre + dir * (reach + 0.02f), 0.04f));
    const float b = a + kPi / 9.0f;
    parts.push_back(sdf::Circle(centre + vec2(std::cos(b), std::sin(b)) * (0.4f + 0.04f * static_cast<float>(i % 3)),
                                0.018f + 0.01f * static_cast<float>(i % 2)));
  }
  const Sdf splat = sdf::Union(parts);
  c.Fill(splat, Hex("#ffffff"));
  c.Fill(sdf::Grow(sdf::Circle(centre, 0.12f), 0.0f), Hex("#e9e9e9", 0.6f), 8.0f);
}

}  // namespace

std::vector<TextureRecipe> PoopTextures() {
  return {{"poop_body", 256, PoopBody}, {"poop_face", 256, PoopFace}, {"splash", 256, Splash}};
}

}  // namespace sg
