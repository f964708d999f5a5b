/*
 * Checks font loading, text layout and the glyph atlas by drawing strings and reading back the
 * recorded quads, and by baking the same font with stb_truetype for comparison. The fixture loads
 * the font once per test and steps a Runtime; Draw then appends quads to that runtime's
 * ScreenDrawList, which Quads() reads, and the next Step discards them. The bake tests bypass the
 * runtime and feed font bytes straight to FontAtlas::FromMemory. The last test works on plain
 * geometry: the ring of offsets used to stamp an outline around a glyph.
 */
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenDrawList.h"

using namespace Engine;

namespace {

std::string FontPath() {
  // Without MH_SOURCE_DIR the path is relative to the working directory, so the tests must then
  // run from the source root.
  const char* root = std::getenv("MH_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content/fonts/DejaVuSans.ttf";
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = FontAtlas::Load(FontPath());
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use font without a
    // null check.
    ASSERT_TRUE(font) << FontPath();
    // The step comes before any drawing; a Step after Draw would empty the list the tests are
    // about to read.
    rt.Step(1.0f / 60.0f);
  }
  // Returns a reference to the live list, not a snapshot, so its contents change with the next
  // Draw or Step.
  const std::vector<ScreenQuad>& Quads() { return ScreenDrawList::Of(rt).Quads(); }

  Runtime rt;
  std::shared_ptr<FontAtlas> font;
};

TEST_F(FontTest, GlyphQuadsSitOnTheBaselineAndAdvanceLeftToRight) {
  ScreenDrawList& list = ScreenDrawList::Of(rt);
  EXPECT_EQ(font->Draw(list, "H i", {100, 500}, 32, Color::White()), 2u) << "a space has no quad";
  ASSERT_EQ(Quads().size(), 2u);
  const ScreenQuad& h = Quads()[0];
  const ScreenQuad& i = Quads()[1];
  // Y grows upwards here: the letter's lower edge is at the baseline, 500, and its top lies above
  // 520 but below the baseline plus the ascent.
  EXPECT_NEAR(h.rect.YMin(), 500.0f, 1.5f) << "'H' stands on the baseline";
  EXPECT_GT(h.rect.YMax(), 520.0f);
  EXPECT_LT(h.rect.YMax(), 500.0f + font->Ascent(32) + 1.0f);
  EXPECT_GT(i.rect.XMin(), h.rect.XMax()) << "the space pushes 'i' right";
  EXPECT_EQ(h.texture, font->Atlas());
  // Texture coordinates stay inside the atlas.
  EXPECT_GE(h.uv.XMin(), 0.0f);
  EXPECT_LE(h.uv.YMax(), 1.0f);
}

TEST_F(FontTest, WidthScalesWithSizeAndNewlinesStartLowerLines) {
  float w16 = font->MeasureWidth("Heist", 16), w32 = font->MeasureWidth("Heist", 32);
  EXPECT_GT(w16, 0.0f);
  // Widths scale linearly with size, with no rounding to whole pixels: doubling 16 to 32 doubles
  // the width.
  EXPECT_NEAR(w32, 2.0f * w16, 1e-3f);
  EXPECT_FLOAT_EQ(font->MeasureWidth("ab\nHeist", 16), w16) << "the widest line";
  font->Draw(ScreenDrawList::Of(rt), "H\nH", {0, 300}, 20, Color::White());
  ASSERT_EQ(Quads().size(), 2u);
  // The first line has the larger y, so subtracting the second line's y gives a positive line
  // height.
  EXPECT_NEAR(Quads()[0].rect.YMin() - Quads()[1].rect.YMin(), font->LineHeight(20), 1e-3f);
  EXPECT_FLOAT_EQ(Quads()[0].rect.XMin(), Quads()[1].rect.XMin());
  // Latin-1 is in the atlas; characters beyond it draw as '?'.
  EXPECT_NE(font->MeasureWidth("\xC3\xA9", 20), font->MeasureWidth("?", 20));  // é
  // Three UTF-8 bytes decode to one character, hence the width of one '?' and not of three.
  EXPECT_FLOAT_EQ(font->MeasureWidth("\xE2\x86\x92", 20), font->MeasureWidth("?", 20));  // an arrow
  EXPECT_FLOAT_EQ(font->MeasureWidth("\xC3", 20), font->MeasureWidth("?", 20)) << "a cut-off sequence";
}

TEST_F(FontTest, QuadsLastOneFrame) {
  font->Draw(ScreenDrawList::Of(rt), "A", {0, 0}, 20, Color::White());
  ASSERT_EQ(Quads().size(), 1u);
  rt.Step(1.0f / 60.0f);
  EXPECT_TRUE(Quads().empty()) << "a frame that draws nothing shows nothing";
}

// The atlas is the smallest square the baker fits every glyph into, and holds
// the baker's coverage as alpha, bottom row first, for both baked heights.
TEST(FontAtlasBake, TheAtlasIsTheSmallestSquareThatHoldsTheGlyphsWithTheirCoverage) {
  std::ifstream in(FontPath(), std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(ttf.empty());
  for (float height : {48.0f, FontAtlas::kBakedHeight}) {
    SCOPED_TRACE(height);
    auto font = FontAtlas::FromMemory(ttf, "DejaVuSans", height);
    ASSERT_TRUE(font);
    const Texture2D& atlas = *font->Atlas();
    // The half-size bake below stands for the next smaller candidate: if the glyphs fit there, the
    // atlas is larger than it needs to be.
    const int side = atlas.Width();
    ASSERT_EQ(atlas.Height(), side);
    std::vector<stbtt_bakedchar> baked(224);
    std::vector<unsigned char> half(static_cast<size_t>(side / 2) * static_cast<size_t>(side / 2));
    // stb_truetype returns a positive row number when all glyphs fit, and zero or a negative count
    // when they do not. The range is 224 characters from 32, that is 32 to 255, the end of
    // Latin-1.
    EXPECT_LE(stbtt_BakeFontBitmap(ttf.data(), 0, height, half.data(), side / 2, side / 2, 32, 224, baked.data()), 0)
        << "the glyphs fit a " << side / 2 << " px square";
    std::vector<unsigned char> full(static_cast<size_t>(side) * static_cast<size_t>(side));
    ASSERT_GT(stbtt_BakeFontBitmap(ttf.data(), 0, height, full.data(), side, side, 32, 224, baked.data()), 0);
    // Mismatches are counted and checked once, so a wrong bake gives one failure per height
    // instead of one per pixel.
    size_t wrong = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // stb_truetype writes the top row first and the atlas stores the bottom row first, so row
        // y is read from side - 1 - y: with side 512, row 0 is found at row 511. Each pixel takes
        // 4 bytes.
        const uint8_t* px = &atlas.Pixels()[(static_cast<size_t>(side - 1 - y) * side + x) * 4];
        if (px[0] != 255 || px[1] != 255 || px[2] != 255 || px[3] != full[static_cast<size_t>(y) * side + x]) ++wrong;
      }
    EXPECT_EQ(wrong, 0u);
  }
}

TEST(FontAtlasBake, ABakeAheadServesTheSameBytesAndHeightOnceAndABrokenOneStillSaysWhy) {
  std::ifstream in(FontPath(), std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(ttf.empty());
  FontAtlas::BakeAhead(ttf, 48.0f);
  ASSERT_EQ(FontAtlas::BakesAhead(), 1u);
  // A waiting bake is matched by height as well as bytes, so this load must leave it in place for
  // the next one.
  auto other = FontAtlas::FromMemory(ttf, "DejaVuSans", FontAtlas::kBakedHeight);
  EXPECT_EQ(FontAtlas::BakesAhead(), 1u) << "another height bakes on its own";
  auto ahead = FontAtlas::FromMemory(ttf, "DejaVuSans", 48.0f);
  EXPECT_EQ(FontAtlas::BakesAhead(), 0u);
  auto again = FontAtlas::FromMemory(ttf, "DejaVuSans", 48.0f);
  ASSERT_TRUE(other && ahead && again);
  EXPECT_NE(ahead, again) << "a bake ahead serves one load";
  // The first of these came from the waiting bake and the second was baked on demand; equal pixels
  // show that both routes give the same result.
  EXPECT_EQ(ahead->Atlas()->Pixels(), again->Atlas()->Pixels());
  EXPECT_EQ(ahead->MeasureWidth("Heist", 20.0f), again->MeasureWidth("Heist", 20.0f));

  Engine::LogCapture log;
  const std::vector<unsigned char> broken = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
  FontAtlas::BakeAhead(broken, 48.0f);
  std::string problem;
  EXPECT_FALSE(FontAtlas::FromMemory(broken, "broken.ttf", 48.0f, &problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(log.Contains("\"broken.ttf\": ")) << "the problem is logged where the font was asked for";
  // A failed bake must not stay waiting either, or the count would never return to zero.
  EXPECT_EQ(FontAtlas::BakesAhead(), 0u);
}

TEST(FontLoadTest, MissingOrBrokenFilesGiveNoFontAndSayWhy) {
  LogCapture log;
  EXPECT_EQ(FontAtlas::Load("/nonexistent/x.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("cannot read the font file \"/nonexistent/x.ttf\""));
  EXPECT_EQ(FontAtlas::FromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "junk.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("\"junk.ttf\": not a TrueType font"));
}

}  // namespace

namespace {

TEST(FontOutline, StampsLieOnTheCircleCloseEnoughToLeaveNoNotches) {
  for (float width : {1.0f, 2.5f, 3.0f, 6.0f, 12.0f}) {
    SCOPED_TRACE(width);
    std::vector<Engine::Vector2> offsets = Engine::FontAtlas::OutlineOffsets(width);
    ASSERT_GE(offsets.size(), 8u);
    std::vector<Engine::Vector2> outer;
    for (const Engine::Vector2& d : offsets) {
      float r = std::sqrt(d.x * d.x + d.y * d.y);
      // Stamps may lie on the full radius, or on a second ring at half of it once the width
      // exceeds 4: width 6 allows radii 6 and 3, width 3 allows 3 alone.
      bool onOuter = std::fabs(r - width) < 1e-3f, onInner = std::fabs(r - width * 0.5f) < 1e-3f;
      EXPECT_TRUE(onOuter || (onInner && width > 4.0f)) << r;
      if (onOuter) outer.push_back(d);
    }
    // Going round the outer circle (back to the first stamp), neighbours are
    // at most 2.5 px apart and the band's edge between them, the chord's
    // middle, stays within 0.2 px of the circle.
    ASSERT_GE(outer.size(), 8u);
    for (size_t i = 0; i < outer.size(); ++i) {
      // Neighbours are taken by index, so the outer stamps must be listed in order round the
      // circle; the modulo pairs the last with the first.
      const Engine::Vector2 &a = outer[i], &b = outer[(i + 1) % outer.size()];
      EXPECT_LE(std::hypot(b.x - a.x, b.y - a.y), 2.5f + 1e-3f) << i;
      // For a chord of 2.5 the gap is 0.27 at width 3 but 0.13 at width 6, so this limit governs
      // thin outlines and the spacing limit governs wide ones.
      EXPECT_LE(width - std::hypot((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f), 0.2f + 1e-3f) << i;
    }
  }
  // NaN fails every ordered comparison, so a check written as "width <= 0" alone would let it
  // through.
  for (float none : {0.0f, -2.0f, std::nanf("")}) EXPECT_TRUE(Engine::FontAtlas::OutlineOffsets(none).empty()) << none;
}

}  // namespace
