// The renderer's cheaper ways of drawing (RenderChoices) keep the picture: the same moment drawn with each
// choice on and off, over a scene that has what every choice touches (shadows near the camera and a town
// past their reach, the sky, a canvas sprite drawn small, depth of field with the vignette).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/RenderChoices.h"
#include "engine/render/StaticBatches.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

using fixture::SceneTextFrom;

// The camera 15 m up at (0, 15, -5), looking down along +z, sees 200 m: a box shadowing the ground near it, a second
// ground that reaches from inside the shadows' 60 m to past them with a post shadowing it inside, and boxes wholly past
// them. The canvas has a coin drawn far smaller than its picture; the volume blurs what is near and far and darkens the
// corners.
constexpr const char* kScene = R"(
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 15, -5], "rotation": [20, 0, 0], "components": [
    {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 200, "backgroundColor": [0.5, 0.7, 0.9]}}]},
  {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "plane", "meshSize": [40, 1, 40], "materials": [{"color": [0.5, 0.5, 0.5]}]}}]},
  {"name": "Caster", "position": [2, 1, 12], "components": [
    {"type": "MeshRenderer", "fields": {"meshSize": [1, 2, 1], "materials": [{"color": [0.8, 0.3, 0.2]}]}}]},
  {"name": "FarGround", "position": [0, -0.01, 65], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "plane", "meshSize": [80, 1, 90], "materials": [{"color": [0.4, 0.6, 0.4]}]}}]},
  {"name": "Post", "position": [3, 3, 30], "components": [
    {"type": "MeshRenderer", "fields": {"meshSize": [2, 6, 2], "materials": [{"color": [0.6, 0.6, 0.6]}]}}]},
  {"name": "FarHouse", "position": [-6, 3, 90], "components": [
    {"type": "MeshRenderer", "fields": {"meshSize": [6, 6, 6], "materials": [{"color": [0.9, 0.8, 0.6]}]}}]},
  {"name": "FarTower", "position": [8, 6, 110], "components": [
    {"type": "MeshRenderer", "fields": {"meshSize": [4, 12, 4], "materials": [{"color": [0.3, 0.4, 0.8]}]}}]},
  {"name": "Volume", "components": [{"type": "PostProcessVolume", "fields": {
    "focusDistance": 40, "aperture": 2.8, "focalLength": 50, "vignetteSmoothness": 0.4, "vignetteIntensity": 0.6}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Coin", "position": [-300, 700, 0], "components": [
      {"type": "UiRect", "fields": {"size": [90, 90]}}, {"type": "Image", "fields": {"sprite": "coin"}}]}]})";

struct Difference {
  double changedShare = 0.0;  // of the pixels
  int most = 0;               // the largest channel difference, 0-255
};

Difference Compare(const Pixels& a, const Pixels& b) {
  Difference d;
  int changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    int most = 0;
    for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
    changed += most > 0;
    d.most = std::max(d.most, most);
  }
  d.changedShare = a.rgba.empty() ? 0.0 : double(changed) / double(a.rgba.size() / 4);
  return d;
}

class RenderChoicesTest : public RenderFixture {};

TEST_F(RenderChoicesTest, EveryChoiceKeepsThePicture) {
  struct Case {
    const char* name;
    bool RenderChoices::*choice;
    int mostDifference;   // 0: pixel for pixel the same
    double changedShare;  // at most, of the pixels
  };
  const Case cases[] = {
      // Past the shadows' reach the shader's own fade has left the sunlight whole.
      {"unshadowedFar", &RenderChoices::unshadowedFar, 0, 0.0},
      // The gradient a pixel against the grid's, interpolated between its corners.
      {"skyTriangle", &RenderChoices::skyTriangle, 12, 0.5},
      // The coin alone, one mip level against two blended.
      {"spriteMipNearest", &RenderChoices::spriteMipNearest, 48, 0.01},
  };
  Open(270, 480);
  Load(SceneTextFrom({kScene}));
  game.RunFrames(StaticBatches::kSettleFrames + 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->SetChoices(RenderChoices{});
    window->Draw();
    const Pixels on = window->ReadPixels();
    RenderChoices off;
    off.*c.choice = false;
    window->SetChoices(off);
    window->Draw();
    const Pixels changed = window->ReadPixels();
    const Difference d = Compare(on, changed);
    EXPECT_LE(d.most, c.mostDifference);
    EXPECT_LE(d.changedShare, c.changedShare);
  }
}

}  // namespace
}  // namespace sg
