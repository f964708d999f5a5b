#include "engine/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <mutex>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/TrueTypeCheck.h"

namespace Engine {
namespace {
constexpr int kFirst = 32, kCount = 224;

// Decodes one UTF-8 code point at `i` and advances `i`; malformed bytes read as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return '?';
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}
}  // namespace

std::shared_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float bakedPixelHeight) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("cannot read the font file \"" + path + "\"");
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromMemory(std::move(data), path, bakedPixelHeight);
}

namespace {

struct BakeAheadEntry {
  std::shared_ptr<const std::vector<unsigned char>> ttf;  // shared with the worker
  float height = 0;
  std::shared_future<std::shared_ptr<FontAtlas>> atlas;
};

std::mutex g_bakesMutex;
std::vector<BakeAheadEntry>& BakesAheadList() {
  static std::vector<BakeAheadEntry> bakes;
  return bakes;
}

}  // namespace

void FontAtlas::BakeAhead(std::vector<unsigned char> ttf, float bakedPixelHeight) {
  auto bytes = std::make_shared<const std::vector<unsigned char>>(std::move(ttf));
  BakeAheadEntry entry{bytes, bakedPixelHeight, {}};
  entry.atlas = std::async(std::launch::async, [bytes, bakedPixelHeight] {
                  std::string why;
                  return Bake(*bytes, bakedPixelHeight, why);
                }).share();
  std::lock_guard lock(g_bakesMutex);
  BakesAheadList().push_back(std::move(entry));
}

size_t FontAtlas::BakesAhead() {
  std::lock_guard lock(g_bakesMutex);
  return BakesAheadList().size();
}

std::shared_ptr<FontAtlas> FontAtlas::TakeBakedAhead(const std::vector<unsigned char>& ttf, float bakedPixelHeight) {
  std::shared_future<std::shared_ptr<FontAtlas>> atlas;
  {
    std::lock_guard lock(g_bakesMutex);
    auto& bakes = BakesAheadList();
    auto it = std::find_if(bakes.begin(), bakes.end(), [&](const BakeAheadEntry& e) {
      return e.height == bakedPixelHeight && *e.ttf == ttf;
    });
    if (it == bakes.end()) return nullptr;
    atlas = it->atlas;
    bakes.erase(it);
  }
  return atlas.get();  // waits for a worker still baking
}

std::shared_ptr<FontAtlas> FontAtlas::FromMemory(std::vector<unsigned char> ttf, const std::string& source,
                                                 float bakedPixelHeight, std::string* problem) {
  if (auto ahead = TakeBakedAhead(ttf, bakedPixelHeight)) return ahead;
  std::string why;
  auto font = Bake(ttf, bakedPixelHeight, why);
  if (!font) {
    Log::Error("\"" + source + "\": " + why);
    if (problem) *problem = why;
  }
  return font;
}

std::shared_ptr<FontAtlas> FontAtlas::Bake(const std::vector<unsigned char>& ttf, float bakedPixelHeight,
                                           std::string& problem) {
  auto fail = [&](const std::string& why) {
    problem = why;
    return nullptr;
  };
  // stb_truetype trusts every offset in the file: check first.
  if (std::string why = TrueTypeCheck::Problem(ttf, kFirst, kCount); !why.empty()) return fail(why);
  stbtt_fontinfo info;
  int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) return fail("not a TrueType font");
  auto font = std::shared_ptr<FontAtlas>(new FontAtlas());
  font->bakedHeight_ = bakedPixelHeight;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, bakedPixelHeight);
  font->ascent_ = static_cast<float>(ascent) * scale;
  font->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

  // The smallest square atlas that holds every glyph. The baker asserts that
  // a glyph fits a row, so start at a side wider than the widest glyph; and
  // each glyph takes its box and a pixel of gap, so a side whose square is
  // smaller than all of them together cannot hold them (each bake that
  // fails rasterises glyphs for nothing: a few ms on the first frame).
  int largest = 0;
  size_t area = 0;
  for (int c = kFirst; c < kFirst + kCount; ++c) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, stbtt_FindGlyphIndex(&info, c), scale, scale, &x0, &y0, &x1, &y1);
    largest = std::max({largest, x1 - x0, y1 - y0});
    area += static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1);
  }
  std::vector<stbtt_bakedchar> baked(kCount);
  std::vector<unsigned char> bitmap;
  int side = 128;
  while (side <= 4096 && (largest + 3 > side || static_cast<size_t>(side) * static_cast<size_t>(side) < area)) side *= 2;
  for (; side <= 4096; side *= 2) {
    bitmap.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    if (stbtt_BakeFontBitmap(ttf.data(), offset, bakedPixelHeight, bitmap.data(), side, side, kFirst, kCount, baked.data()) > 0)
      break;
  }
  if (side > 4096)
    return fail("the glyphs do not fit a 4096 x 4096 atlas at " + std::to_string(bakedPixelHeight) + " px");
  // White glyphs with coverage in alpha; Texture2D rows run bottom to top.
  auto atlas = std::make_shared<Texture2D>(side, side);
  uint8_t* px = atlas->MutablePixels().data();
  const size_t width = static_cast<size_t>(side);
  for (size_t y = 0; y < width; ++y) {
    const unsigned char* from = bitmap.data() + y * width;
    uint8_t* to = px + (width - 1 - y) * width * 4;
    for (size_t x = 0; x < width; ++x, to += 4) {
      to[0] = to[1] = to[2] = 255;
      to[3] = from[x];
    }
  }
  font->atlas_ = atlas;
  for (const auto& b : baked)
    font->glyphs_.push_back(Glyph{static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                                  static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
  return font;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(uint32_t cp) const {
  if (cp < static_cast<uint32_t>(kFirst) || cp >= static_cast<uint32_t>(kFirst + kCount)) cp = '?';
  return glyphs_[cp - kFirst];
}

float FontAtlas::LineHeight(float size) const { return lineHeight_ * Scale(size); }
float FontAtlas::Ascent(float size) const { return ascent_ * Scale(size); }

float FontAtlas::MeasureWidth(std::string_view text, float size) const {
  float widest = 0, line = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    line += GlyphFor(cp).advance * Scale(size);
  }
  return std::max(widest, line);
}

size_t FontAtlas::Draw(ScreenDrawList& list, std::string_view text, Vector2 baseline, float size, Color color) const {
  const float s = Scale(size);
  const float side = static_cast<float>(atlas_->Width());
  Vector2 pen = baseline;
  size_t quads = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      pen = {baseline.x, pen.y - LineHeight(size)};
      continue;
    }
    const Glyph& g = GlyphFor(cp);
    if (g.x1 > g.x0 && g.y1 > g.y0) {
      // stb's offsets are y-down from the baseline; the screen is y-up.
      float left = pen.x + g.xoff * s, top = pen.y - g.yoff * s;
      float w = (g.x1 - g.x0) * s, h = (g.y1 - g.y0) * s;
      Rect uv{g.x0 / side, 1.0f - g.y1 / side, (g.x1 - g.x0) / side, (g.y1 - g.y0) / side};
      list.AddImage({left, top - h, w, h}, atlas_, uv, color);
      ++quads;
    }
    pen.x += g.advance * s;
  }
  return quads;
}

std::vector<Vector2> FontAtlas::OutlineOffsets(float width) {
  std::vector<Vector2> offsets;
  if (!(width > 0.0f)) return offsets;
  // Neighbouring stamps lie at most kMaxGap px apart, less than the width of
  // a letter's stroke, so the band has no gaps; and between two of them the
  // band's edge dips inside the circle by radius * (1 - cos(pi / n)), which
  // enough stamps keep under kMaxNotch px, hidden by the anti-aliased edge.
  constexpr float kTwoPi = 6.28318530718f, kMaxGap = 2.5f, kMaxNotch = 0.2f;
  auto ring = [&offsets](float radius, int minCount) {
    float forGaps = kTwoPi * radius / kMaxGap;
    float forNotches = radius > kMaxNotch ? 0.5f * kTwoPi / std::acos(1.0f - kMaxNotch / radius) : 0.0f;
    int n = std::clamp(static_cast<int>(std::ceil(std::max(forGaps, forNotches))), minCount, 64);
    for (int k = 0; k < n; ++k) {
      float a = kTwoPi * static_cast<float>(k) / static_cast<float>(n);
      offsets.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
  };
  ring(width, 8);
  // Parts of a glyph smaller than a wide outline (a dot, a thin serif) leave
  // holes between themselves and the outer circle; a circle at half the
  // width fills them.
  if (width > 4.0f) ring(width * 0.5f, 6);
  return offsets;
}

size_t FontAtlas::DrawOutline(ScreenDrawList& list, std::string_view text, Vector2 baseline, float size, Color color,
                              float width) const {
  std::vector<Vector2> offsets = OutlineOffsets(width);
  if (offsets.empty() || color.a <= 0.0f) return 0;
  // Alpha a over n stamps: 1 - (1 - a_stamp)^n = a where all of them overlap.
  Color stamp = color;
  if (color.a < 1.0f) stamp.a = 1.0f - std::pow(1.0f - color.a, 1.0f / static_cast<float>(offsets.size()));
  size_t quads = 0;
  for (Vector2 d : offsets) quads += Draw(list, text, {baseline.x + d.x, baseline.y + d.y}, size, stamp);
  return quads;
}

}  // namespace Engine
