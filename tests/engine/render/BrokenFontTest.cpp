// Fonts that are broken where the font library trusts the file: each is
// refused with the reason before the library reads it (a crash before).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "support/TinyFont.h"

using namespace Engine;
using TestSupport::FontBytes;
using TestSupport::TinyFont;
using TestSupport::operator+;

namespace {

// Copies the bytes into the vector FromMemory takes and names the font "tiny.ttf", which the log
// check below looks for. A refused font comes back null, with the reason in problem.
std::shared_ptr<FontAtlas> Bake(const FontBytes& bytes, std::string& problem) {
  return FontAtlas::FromMemory(std::vector<unsigned char>(bytes.begin(), bytes.end()), "tiny.ttf",
                               FontAtlas::kBakedHeight, &problem);
}

// The control for the table below: the unedited font must bake, so a refusal there comes from the
// edit.
TEST(BrokenFont, TheTinyFontBakesItsGlyphs) {
  std::string problem;
  auto font = Bake(TinyFont().Build(), problem);
  ASSERT_TRUE(font) << problem;
  EXPECT_GT(font->MeasureWidth("A", 64), 0.0f);
  // Holds because A and B have the same advance.
  EXPECT_FLOAT_EQ(font->MeasureWidth("AB", 64), 2 * font->MeasureWidth("A", 64));
}

TEST(BrokenFont, EachBrokenFieldIsRefusedWithItsReason) {
  using Edit = std::function<FontBytes(TinyFont&)>;
  // Edits a table before Build, so the file is put together from the changed bytes. For example,
  // loca byte 6 is its fourth 16-bit entry, where glyph 2 ends; the short format stores half the
  // offset, so 0x4000 is read as byte 32768.
  auto inTable = [](const char* tag, size_t at, uint16_t value) {
    return [tag, at, value](TinyFont& f) {
      TinyFont::Put16(f.tables[tag], at, value);
      return f.Build();
    };
  };
  // Edits after Build, for fields that exist only in the finished file, such as the table count at
  // byte 4.
  auto inFile = [](size_t at, uint16_t value) {
    return [at, value](TinyFont& f) {
      FontBytes b = f.Build();
      TinyFont::Put16(b, at, value);
      return b;
    };
  };
  struct Case {
    const char* name;
    Edit edit;
    const char* problem;
  };
  // The rows rely on TinyFont's layout. An idDelta of 500 takes U+0041, which is 65, to glyph 565;
  // glyph 2 starts at byte 34 of glyf, so 34 + 12 is the glyph index of its first component.
  const Case cases[] = {
      {"only the offset table",
       [](TinyFont& f) {
         FontBytes b = f.Build();
         // The 12 bytes kept still announce 7 tables, whose 16-byte records would end at 12 + 7 *
         // 16 = 124.
         b.resize(12);
         return b;
       },
       "the table directory of 7 tables reads bytes 12 to 124"},
      {"a directory of more tables than the file holds", inFile(4, 4000), "the table directory of 4000 tables"},
      {"a table past the end of the file",
       [](TinyFont& f) {
         FontBytes b = f.Build();
         TinyFont::Put16(b, 12 + 16 * 1 + 8, 0x7000);  // glyf's offset, high half
         return b;
       },
       "table 'glyf'"},
      {"no cmap",
       [](TinyFont& f) {
         // The table stays under another tag, so the count is still 7 and only the lookup by name
         // fails.
         f.tables["cmaq"] = f.tables["cmap"];
         f.tables.erase("cmap");
         return f.Build();
       },
       "no 'cmap' table"},
      {"no glyf (CFF outlines)",
       [](TinyFont& f) {
         f.tables.erase("glyf");
         return f.Build();
       },
       "only TrueType outlines are read"},
      {"a short hhea",
       [](TinyFont& f) {
         // Cuts the table before byte 34, where numberOfHMetrics is stored.
         f.tables["hhea"].resize(20);
         return f.Build();
       },
       "hhea's numberOfHMetrics reads"},
      {"ascent below descent", inTable("hhea", 4, static_cast<uint16_t>(-300)), "is not above its descent"},
      {"no long metric", inTable("hhea", 34, 0), "numberOfHMetrics is 0"},
      {"a short hmtx",
       [](TinyFont& f) {
         // A long metric takes 4 bytes, an advance and a side bearing, so only glyph 0 still has
         // one.
         f.tables["hmtx"].resize(4);
         return f.Build();
       },
       "hmtx, for glyph"},
      {"a short loca",
       [](TinyFont& f) {
         // Three glyphs need four offsets of 2 bytes each; 4 bytes hold two.
         f.tables["loca"].resize(4);
         return f.Build();
       },
       "loca, for the outline ranges of 3 glyphs"},
      {"loca past glyf", inTable("loca", 6, 0x4000), "loca gives glyph 2 the bytes 34 to 32768"},
      {"a long loca format", inTable("head", 50, 7), "indexToLocFormat 7"},
      {"the subtable past cmap", inTable("cmap", 10, 0x0400), "cmap's Unicode subtable starts at byte 1024"},
      {"no Unicode subtable", inTable("cmap", 4, 1), "no Unicode subtable"},
      {"format 2", inTable("cmap", TinyFont::kSubtable, 2), "format 2 is not read"},
      {"a search step outside cmap", inTable("cmap", TinyFont::kRangeShift, 0xF000),
       "cmap (format 4) looking up U+0020 reads"},
      {"a glyph index array outside cmap", inTable("cmap", TinyFont::kIdRangeOffset, 0x7FFE),
       "cmap (format 4) looking up U+0041 reads"},
      {"a glyph that does not exist", inTable("cmap", TinyFont::kIdDelta, 500), "maps U+0041 to glyph 565"},
      {"more points than the outline holds", inTable("glyf", 10, 3000), "the outline of glyph 1 reads"},
      {"an inverted box", inTable("glyf", 2, 900), "inverted bounding box"},
      {"a compound that contains itself", inTable("glyf", 34 + 12, 2), "glyph 2 contains itself"},
      {"a component placed by matching points", inTable("glyf", 34 + 10, 0x0001), "matching points"},
      {"a collection whose font lies past the end",
       [](TinyFont& f) {
         // The header lists one font at offset 0x10000, or 65536. Its table count would be 4 bytes
         // further on, at 65540, past the end of this small file.
         FontBytes b = TinyFont::Be32(0x74746366) + TinyFont::Be32(0x00010000) + TinyFont::Be32(1) +
                       TinyFont::Be32(0x10000);
         return b + f.Build();
       },
       "the table count reads bytes 65540"},
      {"not a font", [](TinyFont&) { return FontBytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}; },
       "not a TrueType font (the file starts with 'not ')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Edits change the tables in place, so each case starts from a fresh font.
    TinyFont font;
    LogCapture log;
    std::string problem;
    EXPECT_FALSE(Bake(c.edit(font), problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_TRUE(log.Contains("\"tiny.ttf\": " + problem));
  }
}

}  // namespace
