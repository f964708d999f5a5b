#pragma once
// FontAtlas: a TrueType font baked once into a glyph atlas (stb_truetype), for
// drawing text through the ScreenDrawList. Covers the code points 32..255
// (ASCII and Latin-1); other characters draw as '?'. Text is UTF-8.
// Sizes are pixel heights (the font's ascent-to-descent height); positions
// are screen pixels with (0, 0) at the bottom left.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class ScreenDrawList;

class FontAtlas {
 public:
  // Glyph height the asset database bakes TrueType files at.
  static constexpr float kBakedHeight = 64.0f;

  // Null (logged, naming the file) when the file is missing, not a font, or
  // a font that stb_truetype cannot bake without reading outside it (see
  // TrueTypeCheck); `problem`, when given, receives the reason.
  static std::shared_ptr<FontAtlas> Load(const std::string& path, float bakedPixelHeight = 48.0f);
  static std::shared_ptr<FontAtlas> FromMemory(std::vector<unsigned char> ttf, const std::string& source,
                                          float bakedPixelHeight = 48.0f, std::string* problem = nullptr);
  // Starts baking `ttf` at `bakedPixelHeight` on a worker thread, for the
  // FromMemory of the same bytes and height that comes later: it takes the
  // worker's atlas (waiting for it if need be) instead of baking again. A
  // window bakes its first font while it opens. A font that does not bake
  // is baked, and its problem logged, again where it is asked for.
  static void BakeAhead(std::vector<unsigned char> ttf, float bakedPixelHeight);
  // Bakes started by BakeAhead that no FromMemory has taken yet.
  static size_t BakesAhead();

  // Distance between two baselines at `size`.
  float LineHeight(float size) const;
  // Height of the tallest letters above the baseline at `size`.
  float Ascent(float size) const;
  // Width of the widest line of `text` at `size`.
  float MeasureWidth(std::string_view text, float size) const;
  // One quad per visible glyph. `baseline` is the left end of the first
  // line's baseline; each '\n' starts a line LineHeight(size) lower.
  // Returns the number of quads added.
  size_t Draw(ScreenDrawList& list, std::string_view text, Vector2 baseline, float size, Color color) const;
  // The outline of `text` drawn as Draw would place it: copies of its glyphs
  // stamped around a circle of `width` pixels, at most 2.5 px apart and close
  // enough that the band's edge dips under 0.2 px between them (and a
  // half-width circle for outlines over 4 px), to be drawn before the
  // letters themselves. Each stamp takes the share of `color`'s alpha that
  // makes a fully covered pixel come out at that alpha, so a translucent or
  // fading outline stays translucent.
  // Returns the number of quads added.
  size_t DrawOutline(ScreenDrawList& list, std::string_view text, Vector2 baseline, float size, Color color,
                     float width) const;
  // The offsets DrawOutline stamps at, for an outline `width` pixels wide.
  static std::vector<Vector2> OutlineOffsets(float width);

  const std::shared_ptr<const Texture2D>& Atlas() const { return atlas_; }

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // atlas box, pixels, top-down rows
    float xoff, yoff, advance;
  };
  // FromMemory without the log line: null with the reason in `why`.
  static std::shared_ptr<FontAtlas> Bake(const std::vector<unsigned char>& ttf, float bakedPixelHeight, std::string& why);
  // The atlas a BakeAhead of the same bytes and height made; null when none did.
  static std::shared_ptr<FontAtlas> TakeBakedAhead(const std::vector<unsigned char>& ttf, float bakedPixelHeight);
  const Glyph& GlyphFor(uint32_t codepoint) const;
  float Scale(float size) const { return size / bakedHeight_; }

  std::vector<Glyph> glyphs_;  // code points 32..255
  std::shared_ptr<const Texture2D> atlas_;
  float bakedHeight_ = 48.0f;
  float ascent_ = 0, lineHeight_ = 0;  // at the baked height
};

}  // namespace Engine
