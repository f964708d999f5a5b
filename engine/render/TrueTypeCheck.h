#pragma once
// TrueTypeCheck: proves, before stb_truetype sees a font file, that baking
// its atlas reads only bytes inside the file. The library trusts every count
// and offset in the file: a short or false table directory, a table past
// the end of the file, or a cmap or loca that points outside its table makes
// it read out of bounds, and a few shapes trip its asserts or make it
// recurse without end.
//
// What is checked follows what stb_truetype reads while baking the code
// points [first, first + count):
//  - the header (one font, or the first font of a collection) and the table
//    directory; every table the directory lists lies inside the file;
//  - head, hhea and maxp are long enough for the fields read; the ascent is
//    above the descent; there is a long horizontal metric and a glyph;
//  - cmap: its record array, the Unicode subtable the library picks (the
//    last Unicode one), and the lookup of every baked code point (formats 0,
//    4, 6, 12 and 13), each read inside the cmap table; the glyph it gives
//    exists;
//  - hmtx holds the metrics of every such glyph; loca holds every glyph's
//    range, inside glyf;
//  - every such glyph's outline, read as the library reads it: contours with
//    rising end points, instructions, flags and coordinates inside the
//    glyph's range; compound glyphs component by component, without cycles,
//    at most 8 deep and expanding to at most 65536 points.
// Only TrueType outlines are read: a font without a glyf table (CFF) is
// refused.
#include <span>
#include <string>

namespace Engine {

class TrueTypeCheck {
 public:
  // Empty when the file is safe to bake; otherwise what is wrong and where,
  // e.g. "table 'glyf' (bytes 900 to 9120) ends past the end of the file (4000 bytes)".
  static std::string Problem(std::span<const unsigned char> file, int firstCodepoint, int count);
};

}  // namespace Engine
