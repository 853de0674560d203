// The texture maker: anti-aliased edges, compositing, the PNG it writes (straight alpha, no dark fringe),
// the head layout that puts faces on the front of a head sphere the right way round, and its recipes.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tools/make_textures/Canvas.h"
#include "tools/make_textures/HeadLayout.h"
#include "tools/make_textures/Sdf.h"
#include "tools/make_textures/TextureRecipe.h"

namespace sg {
namespace {

// The pixel whose centre is nearest the picture point.
Rgba AtPoint(const Canvas& c, glm::vec2 p) {
  const int x = std::clamp(static_cast<int>(p.x * c.Size()), 0, c.Size() - 1);
  const int y = std::clamp(static_cast<int>((1.0f - p.y) * c.Size()), 0, c.Size() - 1);
  return c.At(x, y);
}

TEST(TextureCanvas, ShapesHaveSoftOnePixelEdges) {
  Canvas c(64);
  c.Fill(sdf::Circle({0.5f, 0.5f}, 0.253f), Hex("#ffffff"));
  EXPECT_FLOAT_EQ(AtPoint(c, {0.5f, 0.5f}).a, 1.0f);
  EXPECT_FLOAT_EQ(AtPoint(c, {0.9f, 0.5f}).a, 0.0f);
  int partial = 0;
  for (int x = 0; x < 64; ++x) {
    const float a = c.At(x, 32).a;
    partial += a > 0.05f && a < 0.95f;
  }
  EXPECT_GE(partial, 2) << "both edges of the row through the middle are blended";
  EXPECT_LE(partial, 4) << "over about one pixel each";
}

TEST(TextureCanvas, PaintsOverWhatIsThere) {
  Canvas c(4);
  const Sdf everywhere = [](glm::vec2) { return -1.0f; };
  c.Fill(everywhere, Hex("#0000ff"));
  c.Fill(everywhere, Hex("#ff0000", 0.5f));
  const Rgba p = c.At(1, 1);
  EXPECT_NEAR(p.r, 0.5f, 1e-5f);
  EXPECT_NEAR(p.b, 0.5f, 1e-5f);
  EXPECT_NEAR(p.a, 1.0f, 1e-5f);
}

TEST(TextureCanvas, WritesStraightAlphaWithItsColourBledIntoTheClearTexels) {
  Canvas c(32);
  c.Fill(sdf::Box({0.5f, 0.5f}, {0.2f, 0.2f}), Hex("#ffffff"));
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "texture_canvas_test.png";
  std::string error;
  ASSERT_TRUE(c.WritePng(file.string(), error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* p = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(w, 32);
  const unsigned char* centre = p + (16 * 32 + 16) * 4;
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[3], 255);
  // Two texels outside the box: still clear, but white, so filtering does not darken the edge.
  const unsigned char* outside = p + (16 * 32 + 16 + 9) * 4;
  EXPECT_EQ(outside[3], 0);
  EXPECT_EQ(outside[0], 255);
  stbi_image_free(p);
  std::filesystem::remove(file);
}

TEST(TextureHeadLayout, PutsTheFaceOnTheFrontTheRightWayRound) {
  EXPECT_NEAR(head::ToPicture({0, 0}).x, 0.25f, 1e-6f);
  EXPECT_NEAR(head::ToPicture({0, 0}).y, 0.5f, 1e-6f);
  // u grows toward the wearer's right, the viewer's left: a mark on the viewer's right has a smaller u.
  EXPECT_LT(head::ToPicture({20, 0}).x, 0.25f);
  EXPECT_GT(head::ToPicture({0, 30}).y, 0.5f);
  Canvas c(256);
  c.Fill(head::OnHead(sdf::Circle({20.0f, 10.0f}, 4.0f)), Hex("#000000"));
  EXPECT_FLOAT_EQ(AtPoint(c, head::ToPicture({20.0f, 10.0f})).a, 1.0f);
  EXPECT_FLOAT_EQ(AtPoint(c, head::ToPicture({-20.0f, 10.0f})).a, 0.0f);
  // Round on the head: as many degrees across as up, so half as many texels across.
  EXPECT_FLOAT_EQ(AtPoint(c, head::ToPicture({23.0f, 10.0f})).a, 1.0f);
  EXPECT_FLOAT_EQ(AtPoint(c, head::ToPicture({20.0f, 13.0f})).a, 1.0f);
  EXPECT_FLOAT_EQ(AtPoint(c, head::ToPicture({26.0f, 10.0f})).a, 0.0f);
}

TEST(TextureRecipes, HaveDistinctNamesGameSizesAndDrawSomething) {
  std::set<std::string> names;
  for (const TextureRecipe& r : AllTextures()) {
    EXPECT_TRUE(names.insert(r.name).second) << r.name << " twice";
    EXPECT_TRUE(r.size == 128 || r.size == 256) << r.name;
    Canvas c(r.size);
    r.draw(c);
    int painted = 0;
    for (int y = 0; y < r.size; y += 4)
      for (int x = 0; x < r.size; x += 4) painted += c.At(x, y).a > 0.5f;
    EXPECT_GT(painted, 0) << r.name;
  }
}

}  // namespace
}  // namespace sg
