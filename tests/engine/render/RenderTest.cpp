// The renderer's picture, read back from a small offscreen window (SDL's offscreen driver, no display):
// a box where the camera sees it, shadows, the point lights nearest the camera, image fills as Image::IsFilledAt says,
// text where it is placed, the canvas's letterbox, button looks, the vignette, world effects, textures from files, and
// screenshots written top row first.
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <string>

#include "engine/render/StaticBatches.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestHelpers.h"

namespace sg {
namespace {

using fixture::SceneTextFrom;

// A camera at (0, 1, -5) looking along +z under a sun from behind it, over a grey ground.
constexpr const char* kWorld = R"(
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5], "components": [
    {"type": "Camera", "fields": {"fieldOfView": 60, "backgroundColor": [0.5, 0.7, 0.9]}}]},
  {"name": "Sun", "rotation": [40, 0, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "plane", "meshSize": [40, 1, 40], "materials": [{"color": [0.5, 0.5, 0.5]}]}}]})";

// Each test starts with a fresh game and a null window, so Open comes first, then Load, then
// Frame, which runs one game frame and reads the picture back. Pixel rows count from the bottom:
// row 185 of 192 is near the top of the picture. At 108 x 192 the 1080 x 1920 canvas fills the
// window exactly, ten canvas units to a pixel.
class RenderTest : public RenderFixture {};

TEST_F(RenderTest, ARedBoxInTheMiddleIsRedAndNothingElseIs) {
  Open(108, 192);
  Load(SceneTextFrom({std::string(kWorld) + R"(,
    {"name": "Box", "position": [0, 1, 0], "components": [
      {"type": "MeshRenderer", "fields": {"materials": [{"color": [1, 0, 0]}]}}]})"}));
  const Pixels p = Frame();
  ASSERT_EQ(p.width, 108);
  ASSERT_EQ(p.height, 192);
  EXPECT_TRUE(IsRed(p.At(54, 96))) << "centre";
  // The unit box spans x -0.5 to 0.5 and y 0.5 to 1.5, with its front face at z = -0.5, 4.5 m from
  // the camera. There the picture is about 2.9 m wide, 37 pixels a metre, so this point lands near
  // (68, 110), inside the face's edge at about x = 72.
  EXPECT_TRUE(IsRed(At(p, PixelOf({0.4f, 1.4f, -0.5f})))) << "near its top right corner";
  // 0.2 m past the box's side, about seven pixels clear of its edge, so smoothing along the edge
  // can't reach it.
  EXPECT_FALSE(IsRed(At(p, PixelOf({0.7f, 1.0f, -0.5f})))) << "beside it";
  EXPECT_FALSE(IsRed(p.At(54, 185))) << "sky above";
  EXPECT_FALSE(IsRed(p.At(54, 5))) << "ground below";
}

TEST_F(RenderTest, ABoxShadowsTheGroundUnderTheSun) {
  Open(108, 192);
  // The sun is pitched 90 degrees and shines straight down, so the box, floating from y = 1 to y =
  // 2, drops a shadow of its own footprint: x and z from -0.5 to 0.5 on the ground. The camera is
  // pitched 45 degrees at the origin.
  Load(SceneTextFrom({R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -6], "rotation": [45, 0, 0], "components": [
      {"type": "Camera"}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light"}]},
    {"name": "Ground", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "plane", "meshSize": [40, 1, 40]}}]},
    {"name": "Box", "position": [0, 1.5, 0], "components": [{"type": "MeshRenderer"}]})"}));
  const Pixels p = Frame();
  // This point is inside the shadow yet visible: the line from the camera to it passes y = 1 at
  // about z = -1.2, well in front of the box's near face at z = -0.5.
  const float shadowed = Luma(At(p, PixelOf({0.0f, 0.0f, -0.2f})));
  // The lit reference has the same z and lies 2 m past the shadow's side. Both checks below are
  // ratios to it, so they don't depend on how bright the sun makes the ground.
  const float lit = Luma(At(p, PixelOf({2.5f, 0.0f, -0.2f})));
  EXPECT_LT(shadowed, 0.75f * lit) << "under the box " << shadowed << ", beside it " << lit;
  // Half a metre in front of the shadow's edge. This fails if the shadow is spread too wide or
  // shifted towards the camera, which the first check alone would let through.
  EXPECT_GT(Luma(At(p, PixelOf({0.0f, 0.0f, -1.0f}))), 0.9f * lit) << "just outside the shadow";
}

// A night camera dims what the background colour lights: the sky and the ground under a weak moon.
TEST_F(RenderTest, ALowSkyLightDarkensTheSkyAndTheAmbient) {
  Open(108, 192);
  // Index 0 holds the day's reading and index 1 the night's.
  float sky[2], ground[2];
  // The two scenes differ in skyLight alone, 1 and then 0.2. The moon stays at 0.1 in both, so a
  // darker reading can only come from the sky light.
  for (int night = 0; night < 2; ++night) {
    Load(SceneTextFrom({R"(
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5], "components": [
        {"type": "Camera", "fields": {"fieldOfView": 60, "backgroundColor": [0.5, 0.7, 0.9], "skyLight": )" +
                        std::string(night ? "0.2" : "1") + R"(}}]},
      {"name": "Moon", "rotation": [40, 0, 0], "components": [{"type": "Light", "fields": {"intensity": 0.1}}]},
      {"name": "Ground", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "plane", "meshSize": [40, 1, 40], "materials": [{"color": [0.5, 0.5, 0.5]}]}}]})"}));
    const Pixels p = Frame();
    sky[night] = Luma(p.At(54, 185));
    ground[night] = Luma(p.At(54, 5));
  }
  // The sky must lose more than the ground, 0.4 against 0.5: the ground also gets the moon's
  // direct light, which skyLight leaves as it is.
  EXPECT_LT(sky[1], 0.4f * sky[0]) << sky[1] << " at night, " << sky[0] << " by day";
  EXPECT_LT(ground[1], 0.5f * ground[0]) << ground[1] << " at night, " << ground[0] << " by day";
}

// A glowing material shows in the dark beside a plain one of the same colour, and keeps its glow once the
// still town is batched (the batches' vertices carry no glow, so it stays out of them).
TEST_F(RenderTest, AGlowingWindowShowsAtNightAndKeepsItsGlowOnceTheTownIsBatched) {
  Open(108, 192);
  // The moon is turned 180 degrees about y, so it shines towards the camera and lights the backs
  // of the boxes. The faces seen here get only the dim ambient, and the same colour on both boxes
  // leaves the glow as the only difference.
  Load(SceneTextFrom({R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5], "components": [
      {"type": "Camera", "fields": {"fieldOfView": 60, "backgroundColor": [0.04, 0.06, 0.16], "skyLight": 0.3}}]},
    {"name": "Moon", "rotation": [40, 180, 0], "components": [{"type": "Light", "fields": {"intensity": 0.2}}]},
    {"name": "Lit", "position": [-0.6, 1, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [1, 1, 0.1], "materials": [{"color": [1, 0.8, 0.4], "glow": 0.9}]}}]},
    {"name": "Dark", "position": [0.6, 1, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [1, 1, 0.1], "materials": [{"color": [1, 0.8, 0.4]}]}}]})"}));
  // Each pass runs and checks one more frame, so the loop covers the frames before the batches
  // settle as well as those after. A glow lost at the switch fails with the number of the frame
  // where it went.
  for (int frame = 0; frame < StaticBatches::kSettleFrames + 3; ++frame) {
    const Pixels p = Frame();
    // The boxes are 0.1 m thick with front faces at z = -0.05; the points lie just in front of the
    // two faces' centres and project onto them.
    const Color lit = AtWorld(p, {-0.6f, 1.0f, -0.1f}), dark = AtWorld(p, {0.6f, 1.0f, -0.1f});
    EXPECT_GT(lit.r, 0.75f) << "frame " << frame;
    EXPECT_LT(Luma(dark), 0.25f) << "frame " << frame;
  }
}

// Five point lights seen from above, each over a tile of its own, and one tile no light reaches: the four
// lights nearest the camera light their tiles, the farthest is left out and its tile stays as dark as the
// one under no light. NOTE: light is worked out per face, so the tiles are small and the lights close.
TEST_F(RenderTest, TheFourPointLightsNearestTheCameraLightTheirTiles) {
  Open(108, 192);
  // The camera is at (0, 10, 0) and the lamps hang at y = 1, so the distances are 9, 9.12, 9.12,
  // 9.49 and 10.06 m. The check below relies on this order: index 4 must stay the farthest.
  const float lightsAt[] = {0.0f, -1.5f, 1.5f, -3.0f, 4.5f};  // nearest the camera first
  // Each piece starts with a comma, because the pieces are appended after the camera's object. A
  // tile is 0.2 m high and centred on y = 0, so its top, where the light is read, is at y = 0.1.
  const auto tile = [](float x, float z) {
    return R"(,{"name": "Tile", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "MeshRenderer", "fields": {"meshSize": [0.6, 0.2, 0.6], "materials": [{"color": [0.5, 0.5, 0.5]}]}}]})";
  };
  // The reference tile is 2.5 m to the side of the row of lamps, beyond their range of 1.5 m, but
  // still in the picture, which reaches about 3.2 m either side at that depth.
  std::string objects = tile(2.5f, 0.0f);
  // The lamps are at least 1.5 m apart, so a neighbour is no nearer than 1.75 m to the centre of a
  // tile's top and 1.5 m to its edge. With a range of 1.5 m, each tile can be lit only by the lamp
  // above it. Moving the lamps closer or raising the range would let a neighbour light the fifth
  // tile.
  for (float z : lightsAt)
    objects += tile(0.0f, z) + R"(,{"name": "Lamp", "position": [0, 1, )" + std::to_string(z) + R"(], "components": [
      {"type": "Light", "fields": {"type": "point", "color": [1, 1, 1], "intensity": 3, "range": 1.5}}]})";
  Load(SceneTextFrom({R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [
      {"type": "Camera", "fields": {"fieldOfView": 60, "backgroundColor": [0.04, 0.06, 0.16], "skyLight": 0.3}}]})" +
                      objects}));
  const Pixels p = Frame();
  const float unlit = Luma(AtWorld(p, {2.5f, 0.1f, 0.0f}));
  for (int i = 0; i < 5; ++i) {
    const float under = Luma(AtWorld(p, {0.0f, 0.1f, lightsAt[i]}));
    // The small constants beside the ratios keep both checks meaningful when the unlit tile is
    // almost black, where a ratio alone would turn on a rounding step.
    if (i < 4) {
      EXPECT_GT(under, 2.0f * unlit + 0.05f)
          << "light " << i << " at z " << lightsAt[i] << ": " << under << " vs " << unlit;
    } else {
      EXPECT_LT(under, 1.2f * unlit + 0.01f) << "the fifth, farthest light: " << under << " vs " << unlit;
    }
  }
}

// Image::IsFilledAt is the reference here: the test compares the drawn pixels with its answer over
// a grid of points and doesn't work out the shapes of the fills itself.
TEST_F(RenderTest, ImageFillsCoverWhatIsFilledAtSays) {
  struct Fill {
    const char* method;
    float amount;
    int origin;
    bool clockwise;
  } fills[] = {{"Horizontal", 0.5f, 0, true}, {"Horizontal", 0.3f, 1, true}, {"Vertical", 0.5f, 1, true},
               {"Radial", 0.25f, 0, true},    {"Radial", 0.6f, 2, false},    {"None", 0.1f, 0, true}};
  Open(108, 192);
  for (const Fill& f : fills) {
    SCOPED_TRACE(std::string(f.method) + " " + std::to_string(f.amount));
    // An 800 x 800 green square in the middle of the canvas, over the sky.
    Load(SceneTextFrom({std::string(kWorld) + R"(,
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [
          {"type": "UiRect", "fields": {"size": [800, 800]}},
          {"type": "Image", "fields": {"color": [0, 1, 0], "fillMethod": ")" +
                        f.method + R"(", "fillAmount": )" + std::to_string(f.amount) + R"(, "fillOrigin": )" +
                        std::to_string(f.origin) + R"(, "fillClockwise": )" + (f.clockwise ? "true" : "false") +
                        "}}]}]}"}));
    // Looked up again for each fill, after Load, so that the reference answer comes from the image
    // that is being drawn.
    const Image& image = *game.Find("Bar")->GetComponent<Image>();
    const Pixels p = Frame();
    // The steps are 0.1 to 0.9 each way. The bound is 0.95 and not 0.9 because repeated float
    // additions may land slightly above 0.9 and drop the last step.
    for (float u = 0.1f; u < 0.95f; u += 0.1f) {
      for (float v = 0.1f; v < 0.95f; v += 0.1f) {
        // Only points well away from the fill's edge: a pixel there may go either way.
        const bool filled = image.IsFilledAt({u, v});
        bool clear = true;
        // A point counts only if its four neighbours 0.04 away agree with it. That is 32 canvas
        // units, about three pixels. For the horizontal fill of one half, the points at u = 0.5
        // are skipped, as their neighbours at 0.46 and 0.54 disagree.
        for (Vec2 d : {Vec2(0.04f, 0), Vec2(-0.04f, 0), Vec2(0, 0.04f), Vec2(0, -0.04f)})
          clear = clear && image.IsFilledAt(Vec2(u, v) + d) == filled;
        if (!clear) continue;
        // (140, 560) is the square's lower left corner: (1080 - 800) / 2 and (1920 - 800) / 2. For
        // example, uv (0.5, 0.5) gives canvas (540, 960), which is pixel (54, 96).
        const Vec2 pixel = CanvasPixel(Vec2(140.0f, 560.0f) + Vec2(u, v) * 800.0f);
        // Equality tests both ways: a filled point must be green, and an unfilled one must show
        // the world behind, where nothing is green.
        EXPECT_EQ(IsGreen(At(p, pixel)), filled) << "uv " << u << ", " << v;
      }
    }
  }
}

TEST_F(RenderTest, TextIsDrawnWhereItIsPlaced) {
  // The window has the canvas's own 9:16 shape, so the white panel leaves no bars, and a dark
  // pixel found anywhere can only be text.
  Open(108, 192);
  // A white panel over the whole canvas; a black label aligned to the left of a rectangle in the middle.
  Load(SceneTextFrom({R"(
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [
        {"type": "UiRect", "fields": {"size": [1080, 1920]}}, {"type": "Image"}]},
      {"name": "Label", "position": [0, 200, 0], "components": [
        {"type": "UiRect", "fields": {"size": [800, 300]}},
        {"type": "Text", "fields": {"text": "MM", "fontSize": 200, "color": [0, 0, 0], "alignment": [0, 0.5]}}]}]})"}));
  const Pixels p = Frame();
  // The label's rectangle: canvas x 140..940, y 1010..1310.
  const Vec2 lo = CanvasPixel({140, 1010}), hi = CanvasPixel({940, 1310});
  int inLeftHalf = 0, inRightHalf = 0, outside = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // Skips the panel and the paler pixels along the letters' edges, so only solidly dark ones
      // are counted.
      if (Luma(p.At(x, y)) > 0.3f) continue;
      const bool inside = x >= lo.x && x < hi.x && y >= lo.y && y < hi.y;
      if (!inside)
        ++outside;
      else if (x < (lo.x + hi.x) / 2)
        ++inLeftHalf;
      else
        ++inRightHalf;
    }
  }
  EXPECT_GT(inLeftHalf, 40) << "\"MM\" at 20 pixels high fills some of the left half";
  // Text centred or aligned to the right would put dark pixels here, so this is the check on the
  // alignment.
  EXPECT_EQ(inRightHalf, 0);
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, TheCanvasIsLetterboxedIntoScreensOfOtherShapes) {
  // The bar points lie about four pixels outside the canvas. In landscape it covers x from 65.6 to
  // 126.4, probed at 62 and 130; in the tall window y from 34 to 226, probed at 30 and 230. A
  // canvas stretched to the screen, or placed off centre, turns at least one of them white.
  struct Shape {
    int width, height;
    Vec2 inside, bar1, bar2;  // pixels
  } shapes[] = {
      // Landscape: the canvas is 60.75 pixels wide, centred: bars left and right.
      {192, 108, {96, 54}, {62, 54}, {130, 54}},
      // Taller than 9:16: the canvas is 192 high, centred: bars above and below.
      {108, 260, {54, 130}, {54, 30}, {54, 230}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    // Destroys the previous window first. Open assigns the new one only after it has been created,
    // so without this both would exist at once.
    window.reset();
    Open(s.width, s.height);
    Load(SceneTextFrom({std::string(kWorld) + R"(,
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "UiRect", "fields": {"size": [1080, 1920]}}, {"type": "Image"}]}]})"}));
    const Pixels p = Frame();
    ASSERT_EQ(p.width, s.width);
    EXPECT_TRUE(IsWhite(At(p, s.inside)));
    EXPECT_FALSE(IsWhite(At(p, s.bar1)));
    EXPECT_FALSE(IsWhite(At(p, s.bar2)));
  }
}

TEST_F(RenderTest, ButtonsLookPressedAndNotInteractable) {
  Open(108, 192);
  Load(SceneTextFrom({R"(
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Normal", "position": [0, 500, 0], "components": [
        {"type": "UiRect", "fields": {"size": [600, 200]}}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Held", "components": [
        {"type": "UiRect", "fields": {"size": [600, 200]}}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Off", "position": [0, -500, 0], "components": [
        {"type": "UiRect", "fields": {"size": [600, 200]}}, {"type": "Image"},
        {"type": "Button", "fields": {"interactable": false}}]}]})"}));
  // The press is at the centre of "Held" and must come before Frame, so that the frame which is
  // read back has already handled it.
  game.input.PointerPress(CanvasPixel({540, 960}));
  const Pixels p = Frame();
  // Stops here if the press never reached the button; the colour checks below would then say
  // nothing about the pressed look.
  ASSERT_TRUE(game.Find("Held")->GetComponent<Button>()->Pressed());
  // The buttons' centres are at canvas y 1460, 960 and 460, so each sample is 30 units, three
  // pixels, above its centre and the three can be compared like for like.
  const Color normal = At(p, CanvasPixel({540, 1490})), held = At(p, CanvasPixel({540, 990})),
              off = At(p, CanvasPixel({540, 490}));  // the upper halves, above the darker lip
  // "Normal" covers x 240 to 840 and y 1360 to 1560, so the corner probed last, (242, 1558), is
  // two units inside its rectangle: a square corner would be white there.
  EXPECT_GT(Luma(normal), 0.85f);
  EXPECT_LT(Luma(held), Luma(normal) - 0.1f);
  EXPECT_LT(Luma(off), Luma(normal) - 0.1f);
  // A button is drawn with rounded corners: its very corner shows what lies below (the dark background).
  EXPECT_LT(Luma(At(p, CanvasPixel({242, 1558}))), 0.3f);
}

TEST_F(RenderTest, TheVignetteDarkensTheCornersOnly) {
  Open(108, 192);
  // Depth of field is switched off so that the vignette is the only thing that can change a pixel
  // between the two pictures.
  const std::string volume = R"(,
    {"name": "Volume", "components": [{"type": "PostProcessVolume", "fields": {
      "depthOfFieldEnabled": false, "vignetteSmoothness": 0.5, "vignetteIntensity": 1}}]})";
  Load(SceneTextFrom({kWorld}));
  const Pixels plain = Frame();
  Load(SceneTextFrom({kWorld + volume}));
  const Pixels vignetted = Frame();
  // The tolerance of 0.02 is about five steps of 255: the centre has to stay as it was, not merely
  // stay bright.
  EXPECT_NEAR(Luma(vignetted.At(54, 96)), Luma(plain.At(54, 96)), 0.02f) << "centre";
  // The two corners are opposite ones, the first over the ground and the second over the sky, so
  // the darkening is seen over both.
  EXPECT_LT(Luma(vignetted.At(1, 1)), 0.1f) << "corner";
  EXPECT_LT(Luma(vignetted.At(106, 190)), 0.1f) << "corner";
}

TEST_F(RenderTest, DepthOfFieldBlursWhatIsOutOfFocus) {
  Open(108, 192);
  // A dark box far behind the focus, whose edges are sharp without depth of field.
  const std::string world = std::string(kWorld) + R"(,
    {"name": "Box", "position": [0, 1, 15], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [4, 4, 4], "materials": [{"color": [0.1, 0.1, 0.1]}]}}]})";
  // Counts the pixels of row 96 that match neither the box's brightness nor the sky's, which is
  // the width of the soft edges. Both references come from the same picture. The box covers about
  // x 35 to 72 there, so x = 54 and x = 2 are well away from its edges.
  const auto blurredPixels = [&](const Pixels& p) {
    int between = 0;
    for (int x = 0; x < p.width; ++x) {
      const float l = Luma(p.At(x, 96));
      const float box = Luma(p.At(54, 96)), sky = Luma(p.At(2, 96));
      if (std::abs(l - box) > 0.05f && std::abs(l - sky) > 0.05f) ++between;
    }
    return between;
  };
  Load(SceneTextFrom({world}));
  const int sharp = blurredPixels(Frame());
  // The focus is at 1 m while the box's front face is 18 m from the camera.
  Load(SceneTextFrom({world + R"(,
    {"name": "Volume", "components": [{"type": "PostProcessVolume", "fields": {
      "focusDistance": 1, "aperture": 1.4, "focalLength": 50, "vignetteSmoothness": 0}}]})"}));
  const int blurred = blurredPixels(Frame());
  // The sharp picture may have a few in-between pixels of its own from smoothed edges, so the blur
  // has to add at least four to that count, two for each side of the box.
  EXPECT_GE(blurred, sharp + 4) << "sharp " << sharp << ", blurred " << blurred;
}

TEST_F(RenderTest, LinesAndTextInTheWorldAreDrawn) {
  Open(108, 192);
  Load(SceneTextFrom({std::string(kWorld) + R"(,
    {"name": "Guide", "components": [{"type": "LineRenderer", "fields": {
      "positions": [[-3, 2, 0], [3, 2, 0]], "startWidth": 0.2, "endWidth": 0.2, "material": {"color": [1, 0, 0]}}}]},
    {"name": "Sign", "position": [0, 0.3, 0], "components": [
      {"type": "TextMesh", "fields": {"text": "WWW", "characterSize": 0.8, "color": [0, 1, 0]}}]})"}));
  const Pixels p = Frame();
  // The line runs from x = -3 to 3 and leaves the picture on both sides, as only about 1.6 m
  // either side is visible at z = 0. Points near both borders show that it spans the whole width;
  // it is between six and seven pixels thick.
  EXPECT_TRUE(IsRed(At(p, PixelOf({-1.5f, 2.0f, 0.0f}))));
  EXPECT_TRUE(IsRed(At(p, PixelOf({1.5f, 2.0f, 0.0f}))));
  int green = 0;
  // The area around the sign, about x 20 to 87 and y 62 to 82 in pixels. Counting green pixels in
  // it, instead of probing one point, keeps the test independent of the exact shapes of the
  // letters.
  const Vec2 lo = PixelOf({-1.0f, 0.0f, 0.0f}), hi = PixelOf({1.0f, 0.6f, 0.0f});
  for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
    for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) green += IsGreen(p.At(x, y)) ? 1 : 0;
  EXPECT_GT(green, 20);
}

TEST_F(RenderTest, TexturesComeFromFilesAndAMissingOneIsPlainColourWarnedOnce) {
  test::TempDir dir;
  const unsigned char blue[4 * 4] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  // The last argument is the bytes in a row: 2 pixels of 4 channels.
  ASSERT_TRUE(stbi_write_png((dir / "blue.png").c_str(), 2, 2, 4, blue, 8));
  Open(108, 192, dir.path);
  Load(SceneTextFrom({std::string(kWorld) + R"(,
    {"name": "Left", "position": [-1, 1, 0], "components": [
      {"type": "MeshRenderer", "fields": {"materials": [{"mainTexture": "blue"}]}}]},
    {"name": "Right", "position": [1, 1, 0], "components": [
      {"type": "MeshRenderer", "fields": {"materials": [{"color": [1, 0, 0], "mainTexture": "no_such_texture"}]}}]})"}));
  // A first frame whose picture isn't used. With the second one the missing texture is drawn in
  // two frames, so a warning for each frame would be counted twice below.
  Frame();
  const Pixels p = Frame();
  const Color left = At(p, PixelOf({-1.0f, 1.0f, -0.5f}));
  EXPECT_TRUE(left.b > 0.6f && left.r < 0.3f && left.g < 0.3f);
  // The box without its texture must keep its material's red.
  EXPECT_TRUE(IsRed(At(p, PixelOf({1.0f, 1.0f, -0.5f}))));
  int warnings = 0;
  for (const LogCapture::Line& l : game.log.Lines()) warnings += l.text.find("no_such_texture") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// A textured material 0 cuts away its texels of alpha under one half (what is behind shows through); a
// texture that has none is drawn by the shader that does not cut (TextureCache::CutsOut).
TEST_F(RenderTest, TexelsOfAlphaUnderOneHalfAreCutAway) {
  test::TempDir dir;
  // Writes an 8 x 8 picture whose left four columns have one alpha and right four another. The
  // colour is blue throughout, even where alpha is 0, so a texel wrongly left uncut shows as blue
  // and not as a hole.
  const auto write = [&](const char* name, unsigned char leftAlpha, unsigned char rightAlpha) {
    unsigned char texels[8 * 8 * 4];
    for (int i = 0; i < 64; ++i) {
      const bool left = i % 8 < 4;
      const unsigned char rgba[4] = {0, 0, 255, left ? leftAlpha : rightAlpha};
      for (int k = 0; k < 4; ++k) texels[i * 4 + k] = rgba[k];
    }
    ASSERT_TRUE(stbi_write_png((dir / (std::string(name) + ".png")).c_str(), 8, 8, 4, texels, 32));
  };
  write("holes", 0, 255);
  write("opaque", 255, 255);
  // These two sit on either side of the limit: 128 / 255 is 0.502 and is kept, 127 / 255 is 0.498
  // and is cut.
  write("at_half", 128, 255);
  write("under_half", 127, 255);
  Open(108, 192, dir.path);
  // A cache of the test's own on the same folder, asked directly, apart from the one the window
  // draws with.
  TextureCache textures(dir.path);
  for (const auto& [name, cuts] : {std::pair<const char*, bool>{"holes", true},
                                   {"opaque", false},
                                   {"at_half", false},
                                   {"under_half", true},
                                   {"no_such_texture", false},
                                   {"", false}}) {
    EXPECT_EQ(textures.CutsOut(name), cuts) << name;
  }

  // The green box's front face is at z = 2.5 and spans x -2 to 2. The line of sight through x =
  // -0.3 on the holed face meets it at x = -0.5, so a hole there shows green and not sky.
  Load(SceneTextFrom({std::string(kWorld) + R"(,
    {"name": "Holed", "position": [0, 1, 0], "components": [
      {"type": "MeshRenderer", "fields": {"materials": [{"mainTexture": "holes"}]}}]},
    {"name": "Behind", "position": [0, 1, 3], "scale": [4, 3, 1], "components": [
      {"type": "MeshRenderer", "fields": {"materials": [{"color": [0, 1, 0]}]}}]})"}));
  Frame();
  const Pixels p = Frame();
  const Color a = At(p, PixelOf({-0.3f, 1.0f, -0.5f})), b = At(p, PixelOf({0.3f, 1.0f, -0.5f}));
  const auto blue = [](const Color& c) { return c.b > 0.6f && c.r < 0.3f && c.g < 0.3f; };
  // Either half may be the hole, as the test doesn't fix which way round the texture lies on the
  // face. Two blue halves, or two green ones, fail.
  EXPECT_TRUE((IsGreen(a) && blue(b)) || (blue(a) && IsGreen(b)))
      << "one half of the face cut away, the other blue: " << a.r << " " << a.g << " " << a.b << " / " << b.r << " "
      << b.g << " " << b.b;
}

TEST_F(RenderTest, ScreenshotsAreWrittenTopRowFirst) {
  Open(108, 192);
  Load(SceneTextFrom({R"(
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Top", "components": [
        {"type": "UiRect", "fields": {"size": [1080, 200], "anchor": [0.5, 1], "pivot": [0.5, 1]}},
        {"type": "Image", "fields": {"color": [1, 0, 0]}}]}]})"}));
  // Draws the picture that SaveScreenshot then writes.
  game.RunFrames(1);
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(window->SaveScreenshot(dir / "shot.png", error)) << error;
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes the data four bytes a pixel whatever the file holds, which the
  // index in the lambda below relies on; n receives the file's own count.
  unsigned char* png = stbi_load((dir / "shot.png").c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(png);
  EXPECT_EQ(w, 108);
  EXPECT_EQ(h, 192);
  const auto red = [&](int x, int y) { return png[(y * w + x) * 4] > 200 && png[(y * w + x) * 4 + 1] < 50; };
  // The red bar is 200 canvas units high, so it fills the top 20 rows. Pixels counts its rows from
  // the bottom; written in that order, the bar would end up at the file's end and both this check
  // and the next would fail.
  EXPECT_TRUE(red(54, 2)) << "the file's first row is the screen's top";
  EXPECT_FALSE(red(54, h - 3));
  stbi_image_free(png);
  // A folder that doesn't exist must give false and an error naming the file, not a silent loss of
  // the picture.
  EXPECT_FALSE(window->SaveScreenshot(dir / "no/such/folder/shot.png", error));
  EXPECT_NE(error.find("shot.png"), std::string::npos);
}

}  // namespace
}  // namespace sg
