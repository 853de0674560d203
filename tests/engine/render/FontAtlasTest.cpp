// Which glyph atlas text is drawn from: text that stays at a size gets an atlas of that size from its second
// frame; text whose size changes every frame is drawn from the nearest atlas kept, not baked anew a frame.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Font.h"
#include "tests/engine/render/RenderFixture.h"

namespace sg {
namespace {

class FontAtlasTest : public RenderFixture {
 protected:
  void SetUp() override { Open(64, 64); }  // for its GL context
};

TEST_F(FontAtlasTest, TextThatStaysPutGetsItsOwnSizeAndAnimatedTextBakesNoSizeAFrame) {
  Font font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(font.Loaded());
  // The first size asked for is baked at once: nothing is kept to stand in for it.
  ASSERT_EQ(font.Atlas(40)->pixelHeight, 40);

  // A size asked for once is drawn from the 40 (within the near ratio); asked again the next frame, it
  // is baked.
  font.Trim();
  EXPECT_EQ(font.Atlas(44)->pixelHeight, 40);
  font.Trim();
  EXPECT_EQ(font.Atlas(44)->pixelHeight, 44);

  // A pulse from 45 to 60, a size a frame: drawn from the sizes kept, with a bake only where none is near.
  std::set<int> baked;
  for (int size = 45; size <= 60; ++size) {
    font.Trim();
    const int drawnFrom = font.Atlas(size)->pixelHeight;
    EXPECT_LE(std::max(drawnFrom, size), Font::kNearRatio * std::min(drawnFrom, size) + 0.5f) << size;
    if (drawnFrom == size) baked.insert(size);
  }
  EXPECT_LE(baked.size(), 1u) << "sizes baked during the pulse";
}

}  // namespace
}  // namespace sg
