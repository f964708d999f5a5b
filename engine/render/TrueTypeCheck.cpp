/*
 * Follows the reads stb_truetype makes in a font file and stops at the first one that would leave
 * its table, returning a message, or an empty string if there is none. The stages run in a fixed
 * order because each uses ranges and counts stored by those before it: header, table directory,
 * fixed tables, cmap subtable, glyphs. Code points are looked up through cmap, and each distinct
 * glyph found has its metrics and outline checked, compound glyphs recursively. A failure is
 * recorded once as text and travels up as false.
 */
#include "engine/render/TrueTypeCheck.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace Engine {
namespace {

// A baked glyph has depth 0, so a component first reached at depth 8 passes and one first reached
// at depth 9 fails.
constexpr int kMaxComponentDepth = 8;
constexpr uint64_t kMaxExpandedPoints = 65536;

// Bytes [begin, end) of the file.
struct Range {
  uint64_t begin = 0, end = 0;
  // Needs begin <= end, since the unsigned difference would wrap otherwise.
  uint64_t Size() const { return end - begin; }
};

// Pads to at least four digits: 65 gives U+0041, 0x1F600 gives U+1F600.
std::string Hex(uint32_t codepoint) {
  char text[16];
  std::snprintf(text, sizeof(text), "U+%04X", static_cast<unsigned>(codepoint));
  return text;
}

// The bytes come from the file, so unprintable ones become '?'. Directory uses this text as its
// map key too; a tag altered this way cannot match a required table, as none of those names
// contains '?'.
std::string TagText(const unsigned char* tag) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += (tag[i] >= 0x20 && tag[i] < 0x7F) ? static_cast<char>(tag[i]) : '?';
  return out;
}

class Checker {
 public:
  // Keeps a view, not a copy, so the bytes must outlive the checker.
  explicit Checker(std::span<const unsigned char> file) : file_(file), all_{0, file.size()} {}

  std::string Run(int first, int count) {
    // The result of Glyphs can be ignored because a failure has already left its text in problem_.
    if (FontStart() && Directory() && FixedTables() && CmapSubtable()) Glyphs(first, count);
    return problem_;
  }

 private:
  bool Fail(std::string problem) {
    // The first message is kept, as it names the cause. Returning false lets callers fail and
    // report in one statement.
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
  }

  // True when [at, at + size) lies inside `r`; otherwise records "what reads
  // past ..." and returns false.
  bool Inside(const Range& r, uint64_t at, uint64_t size, const std::string& what) {
    // Compares size with the room left instead of testing at + size, which could wrap. The
    // subtraction cannot, because at <= r.end is tested before it. A read of 0 bytes exactly at
    // the end passes.
    if (at >= r.begin && at <= r.end && size <= r.end - at) return true;
    return Fail(what + " reads bytes " + std::to_string(at) + " to " + std::to_string(at + size) + ", outside " +
                std::to_string(r.begin) + " to " + std::to_string(r.end));
  }
  bool U16(const Range& r, uint64_t at, uint16_t& out, const std::string& what) {
    if (!Inside(r, at, 2, what)) return false;
    // Font files are big-endian: the bytes 01 02 give 0x0102, which is 258.
    out = static_cast<uint16_t>(file_[at] << 8 | file_[at + 1]);
    return true;
  }
  bool S16(const Range& r, uint64_t at, int16_t& out, const std::string& what) {
    uint16_t u = 0;
    if (!U16(r, at, u, what)) return false;
    out = static_cast<int16_t>(u);
    return true;
  }
  bool U32(const Range& r, uint64_t at, uint32_t& out, const std::string& what) {
    if (!Inside(r, at, 4, what)) return false;
    // The bytes are widened to unsigned before the shift, since a top byte of 0x80 or more shifted
    // as an int would reach the sign bit.
    out = static_cast<uint32_t>(file_[at]) << 24 | static_cast<uint32_t>(file_[at + 1]) << 16 |
          static_cast<uint32_t>(file_[at + 2]) << 8 | file_[at + 3];
    return true;
  }
  bool U8(const Range& r, uint64_t at, uint8_t& out, const std::string& what) {
    if (!Inside(r, at, 1, what)) return false;
    out = file_[at];
    return true;
  }

  // The tags stb_truetype takes for a single font; "ttcf" is a collection.
  bool FontStart() {
    if (file_.size() < 4) return Fail("the file is " + std::to_string(file_.size()) + " bytes, shorter than a font header");
    const unsigned char* tag = file_.data();
    auto is = [tag](const char* t) { return tag[0] == t[0] && tag[1] == t[1] && tag[2] == t[2] && tag[3] == t[3]; };
    if (is("1\0\0\0") || is("typ1") || is("OTTO") || is("\0\1\0\0") || is("true")) return true;
    if (!is("ttcf")) return Fail("not a TrueType font (the file starts with '" + TagText(tag) + "')");
    uint32_t version = 0, fonts = 0, offset = 0;
    if (!U32(all_, 4, version, "the collection header") || !U32(all_, 8, fonts, "the collection header") ||
        !U32(all_, 12, offset, "the collection header"))
      return false;
    if (version != 0x00010000 && version != 0x00020000) return Fail("font collection of an unknown version");
    // This limit and the next keep both values within a signed 32-bit integer.
    if (fonts == 0 || fonts > 0x7FFFFFFF) return Fail("font collection of " + std::to_string(fonts) + " fonts");
    if (offset > 0x7FFFFFFF) return Fail("the collection's first font starts at byte " + std::to_string(offset));
    start_ = offset;
    return true;
  }

  // stb_truetype looks tables up by scanning the directory and takes the
  // first record with the tag; every record is checked all the same.
  bool Directory() {
    uint16_t count = 0;
    if (!U16(all_, start_ + 4, count, "the table count")) return false;
    // A 12-byte header comes before the records of 16 bytes each. Checking the whole array here
    // lets the loop below read tags straight from the file and drop the results of its U32 calls.
    if (!Inside(all_, start_ + 12, 16ull * count, "the table directory of " + std::to_string(count) + " tables"))
      return false;
    for (uint64_t i = 0; i < count; ++i) {
      const uint64_t record = start_ + 12 + 16 * i;
      const std::string tag = TagText(file_.data() + record);
      uint32_t offset = 0, length = 0;
      U32(all_, record + 8, offset, "");
      U32(all_, record + 12, length, "");
      // Widened to 64 bits so the sum cannot wrap: in 32 bits, offset 0xFFFFFFF0 plus length 0x20
      // would give 0x10 and pass.
      if (static_cast<uint64_t>(offset) + length > file_.size())
        return Fail("table '" + tag + "' (bytes " + std::to_string(offset) + " to " +
                    std::to_string(static_cast<uint64_t>(offset) + length) + ") ends past the end of the file (" +
                    std::to_string(file_.size()) + " bytes)");
      // Offset 0 reads as "no such table" in stb_truetype.
      if (offset != 0 && !tables_.count(tag)) tables_[tag] = Range{offset, static_cast<uint64_t>(offset) + length};
    }
    // Later stages fetch tables with tables_[...], which would silently insert an empty range for
    // a missing name, so presence is settled here.
    for (const char* required : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
      if (!tables_.count(required))
        return Fail(std::string("the font has no '") + required + "' table" +
                    (std::string(required) == "glyf" ? " (only TrueType outlines are read)" : ""));
    return true;
  }

  bool FixedTables() {
    const Range& head = tables_["head"];
    const Range& hhea = tables_["hhea"];
    const Range& maxp = tables_["maxp"];
    uint16_t locaFormat = 0;
    int16_t ascent = 0, descent = 0, lineGap = 0;
    // Each field is checked against its own table, not the file. Together the reads require at
    // least 52 bytes of head, 36 of hhea and 6 of maxp.
    if (!U16(head, head.begin + 50, locaFormat, "head's indexToLocFormat") ||
        !S16(hhea, hhea.begin + 4, ascent, "hhea's ascent") || !S16(hhea, hhea.begin + 6, descent, "hhea's descent") ||
        !S16(hhea, hhea.begin + 8, lineGap, "hhea's line gap") ||
        !U16(hhea, hhea.begin + 34, longMetrics_, "hhea's numberOfHMetrics") ||
        !U16(maxp, maxp.begin + 4, glyphCount_, "maxp's numGlyphs"))
      return false;
    if (locaFormat > 1) return Fail("head's indexToLocFormat " + std::to_string(locaFormat) + " is neither 0 nor 1");
    longLoca_ = locaFormat == 1;
    // The library divides by ascent minus descent to scale a font to a pixel height, so the
    // difference must be positive.
    if (ascent <= descent)
      return Fail("hhea's ascent " + std::to_string(ascent) + " is not above its descent " + std::to_string(descent));
    // Metrics reads the record at longMetrics_ - 1, which needs at least one record.
    if (longMetrics_ == 0) return Fail("hhea's numberOfHMetrics is 0");
    if (glyphCount_ == 0) return Fail("maxp's numGlyphs is 0");
    const Range& loca = tables_["loca"];
    // A glyph's range ends where the next one starts, so loca needs one entry more than there are
    // glyphs: 100 glyphs take 202 bytes in the short form and 404 in the long. GlyphRange relies
    // on this check and does not test its own reads.
    return Inside(loca, loca.begin, (glyphCount_ + 1ull) * (longLoca_ ? 4 : 2),
                  "loca, for the outline ranges of " + std::to_string(glyphCount_) + " glyphs,");
  }

  // The subtable stb_truetype picks: the last Microsoft Unicode (BMP or
  // full) or Unicode-platform record. It reads on to the end of cmap.
  bool CmapSubtable() {
    const Range& cmap = tables_["cmap"];
    uint16_t records = 0;
    if (!U16(cmap, cmap.begin + 2, records, "cmap's table count")) return false;
    if (!Inside(cmap, cmap.begin + 4, 8ull * records, "cmap's " + std::to_string(records) + " encoding records"))
      return false;
    uint64_t chosen = 0;
    bool found = false;
    for (uint64_t i = 0; i < records; ++i) {
      uint16_t platform = 0, encoding = 0;
      uint32_t offset = 0;
      const uint64_t record = cmap.begin + 4 + 8 * i;
      U16(cmap, record, platform, "");
      U16(cmap, record + 2, encoding, "");
      U32(cmap, record + 4, offset, "");
      if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) {
        chosen = offset;
        found = true;
      }
    }
    if (!found) return Fail("cmap has no Unicode subtable");
    // The start must lie before the end of cmap, so map_ holds at least one byte.
    if (chosen >= cmap.Size())
      return Fail("cmap's Unicode subtable starts at byte " + std::to_string(chosen) + " of a " +
                  std::to_string(cmap.Size()) + "-byte cmap");
    map_ = Range{cmap.begin + chosen, cmap.end};
    if (!U16(map_, map_.begin, mapFormat_, "cmap's subtable format")) return false;
    // Lookup sends whatever is not format 0, 4 or 6 to LookupGroups, so other formats must be
    // turned away here.
    if (mapFormat_ != 0 && mapFormat_ != 4 && mapFormat_ != 6 && mapFormat_ != 12 && mapFormat_ != 13)
      return Fail("cmap subtable format " + std::to_string(mapFormat_) + " is not read");
    return true;
  }

  // stb_truetype's lookup, step for step, with every read checked.
  bool Lookup(uint32_t cp, uint64_t& glyph) {
    const std::string what = "cmap (format " + std::to_string(mapFormat_) + ") looking up " + Hex(cp);
    const uint64_t m = map_.begin;
    // Glyph 0 stands for an unmapped code point. The lookup still returns true then; false means
    // that a read left the table.
    glyph = 0;
    if (mapFormat_ == 0) {
      uint16_t bytes = 0;
      if (!U16(map_, m + 2, bytes, what)) return false;
      // The stored length includes the 6 header bytes, so 262 covers codes 0 to 255. The signed
      // comparison makes a length below 6 map nothing instead of wrapping to a huge limit.
      if (static_cast<int64_t>(cp) >= static_cast<int64_t>(bytes) - 6) return true;
      uint8_t g = 0;
      if (!U8(map_, m + 6 + cp, g, what)) return false;
      glyph = g;
      return true;
    }
    if (mapFormat_ == 6) {
      uint16_t firstCode = 0, entries = 0;
      if (!U16(map_, m + 6, firstCode, what) || !U16(map_, m + 8, entries, what)) return false;
      if (cp < firstCode || cp >= static_cast<uint32_t>(firstCode) + entries) return true;
      uint16_t g = 0;
      // With firstCode 32, code 65 is entry 33, at byte 10 + 66 = 76 of the subtable.
      if (!U16(map_, m + 10 + (cp - firstCode) * 2ull, g, what)) return false;
      glyph = g;
      return true;
    }
    if (mapFormat_ == 4) return LookupFormat4(cp, what, glyph);
    return LookupGroups(cp, what, glyph);
  }

  // Finds the first segment whose end code is not below cp, then uses its start code to tell a hit
  // from a gap. The segment data are parallel arrays of 16-bit values, with two bytes of padding
  // after the end codes. For 3 segments the end codes start at byte 14, start codes at 22, deltas
  // at 28 and range offsets at 34.
  bool LookupFormat4(uint32_t cp, const std::string& what, uint64_t& glyph) {
    const uint64_t m = map_.begin;
    uint16_t segX2 = 0, range = 0, selector = 0, shift = 0;
    if (!U16(map_, m + 6, segX2, what) || !U16(map_, m + 8, range, what) || !U16(map_, m + 10, selector, what) ||
        !U16(map_, m + 12, shift, what))
      return false;
    // Format 4 holds 16-bit codes, so a larger one is unmapped. The header reads come first
    // because they are checked for such codes too.
    if (cp > 0xFFFF) return true;
    const uint64_t segs = segX2 >> 1;
    uint16_t searchRange = static_cast<uint16_t>(range >> 1);
    const uint16_t rangeShift = static_cast<uint16_t>(shift >> 1);
    const uint64_t endCount = m + 14;
    uint64_t search = endCount;
    uint16_t value = 0;
    if (!U16(map_, search + rangeShift * 2ull, value, what)) return false;
    if (cp >= value) search += rangeShift * 2ull;
    // From here search sits one entry before the candidate, and the += 2 after the loop undoes it.
    // Take end codes 0x7E, 0xFF, 0xFFFF with range 4, selector 1 and shift 2. For 0xE9 the first
    // probe reads 0xFF and does not move; the loop halves searchRange to 1, reads 0x7E and moves
    // up one entry, so item becomes 1.
    search -= 2;
    for (; selector != 0; --selector) {
      searchRange = static_cast<uint16_t>(searchRange >> 1);
      if (!U16(map_, search + searchRange * 2ull, value, what)) return false;
      if (cp > value) search += searchRange * 2ull;
      if (searchRange == 0) break;  // the remaining steps read the same entry and change nothing
    }
    search += 2;
    const uint64_t item = static_cast<uint16_t>((search - endCount) >> 1);
    uint16_t start = 0, last = 0, offset = 0;
    if (!U16(map_, m + 14 + segs * 2 + 2 + 2 * item, start, what) || !U16(map_, endCount + 2 * item, last, what))
      return false;
    // A code between two segments ends up at the later one but lies below its start, so it stays
    // unmapped.
    if (cp < start || cp > last) return true;
    if (!U16(map_, m + 14 + segs * 6 + 2 + 2 * item, offset, what)) return false;
    if (offset == 0) {
      int16_t delta = 0;
      if (!S16(map_, m + 14 + segs * 4 + 2 + 2 * item, delta, what)) return false;
      // The sum is taken modulo 65536, so a delta can count downwards: code 65 with delta -29
      // gives glyph 36.
      glyph = static_cast<uint16_t>(cp + static_cast<uint32_t>(static_cast<int32_t>(delta)));
      return true;
    }
    uint16_t g = 0;
    // The range offset counts bytes from where it is itself stored. With 3 segments, item 1 stores
    // its offset at byte 36; an offset of 4 and a code 5 past the start lead to byte 36 + 4 + 10 =
    // 50.
    if (!U16(map_, offset + (cp - start) * 2ull + m + 14 + segs * 6 + 2 + 2 * item, g, what)) return false;
    glyph = g;
    return true;
  }

  // Binary search over 12-byte groups (first code, last code, glyph) after a 16-byte header. The
  // group count is not checked up front; instead each group the search touches is, so an inflated
  // count fails once a probe passes the end of cmap.
  bool LookupGroups(uint32_t cp, const std::string& what, uint64_t& glyph) {
    const uint64_t m = map_.begin;
    uint32_t groups = 0;
    if (!U32(map_, m + 12, groups, what)) return false;
    // A count of 0x80000000 or more turns negative, the loop does not run and the code point is
    // unmapped.
    int64_t low = 0, high = static_cast<int32_t>(groups);  // stb_truetype takes the count as signed
    while (low < high) {
      const int64_t mid = low + ((high - low) >> 1);
      const uint64_t at = m + 16 + static_cast<uint64_t>(mid) * 12;
      uint32_t startChar = 0, endChar = 0;
      if (!U32(map_, at, startChar, what) || !U32(map_, at + 4, endChar, what)) return false;
      if (cp < startChar) {
        high = mid;
      } else if (cp > endChar) {
        low = mid + 1;
      } else {
        uint32_t startGlyph = 0;
        if (!U32(map_, at + 8, startGlyph, what)) return false;
        // Format 12 numbers glyphs onward through a group, format 13 gives the whole group one
        // glyph: with first code 0x41 and glyph 36, code 0x43 gives 38 or 36. The 64-bit sum keeps
        // a huge start glyph from wrapping to a small number that would look valid.
        glyph = mapFormat_ == 12 ? static_cast<uint64_t>(startGlyph) + (cp - startChar) : startGlyph;
        return true;
      }
    }
    return true;
  }

  bool Glyphs(int first, int count) {
    // Collecting the glyphs first means one shared by many code points, such as glyph 0, is
    // checked once. A count of 0 or less passes without any lookup.
    std::set<uint64_t> used;
    for (int i = 0; i < count; ++i) {
      const uint32_t cp = static_cast<uint32_t>(first + i);
      uint64_t glyph = 0;
      if (!Lookup(cp, glyph)) return false;
      // Must come before Metrics and GlyphRange, which use the glyph number as an index.
      if (glyph >= glyphCount_)
        return Fail("cmap maps " + Hex(cp) + " to glyph " + std::to_string(glyph) + ", but the font has " +
                    std::to_string(glyphCount_) + " glyphs");
      used.insert(glyph);
    }
    for (uint64_t g : used) {
      // Starts at 0 for each baked glyph, so the point limit applies to one glyph with its
      // components and not to the whole font.
      uint64_t points = 0;
      if (!Metrics(g) || !Outline(g, 0, points)) return false;
    }
    return true;
  }

  // Glyphs below longMetrics_ have 4-byte records; the rest share the last record's advance and
  // have a 2-byte bearing of their own. With 10 long metrics, glyph 12 needs the bytes at 36 and
  // at 40 + 4 = 44.
  bool Metrics(uint64_t g) {
    const Range& hmtx = tables_["hmtx"];
    const std::string what = "hmtx, for glyph " + std::to_string(g) + ",";
    if (g < longMetrics_) return Inside(hmtx, hmtx.begin + 4 * g, 4, what);
    return Inside(hmtx, hmtx.begin + 4ull * (longMetrics_ - 1), 2, what) &&
           Inside(hmtx, hmtx.begin + 4ull * longMetrics_ + 2 * (g - longMetrics_), 2, what);
  }

  // The bytes of glyph `g` in glyf; empty for a glyph without an outline.
  bool GlyphRange(uint64_t g, Range& out) {
    const Range& loca = tables_["loca"];
    const Range& glyf = tables_["glyf"];
    uint64_t from = 0, to = 0;
    if (longLoca_) {
      uint32_t a = 0, b = 0;
      U32(loca, loca.begin + 4 * g, a, "");
      U32(loca, loca.begin + 4 * g + 4, b, "");
      from = a;
      to = b;
    } else {
      uint16_t a = 0, b = 0;
      U16(loca, loca.begin + 2 * g, a, "");
      U16(loca, loca.begin + 2 * g + 2, b, "");
      // The short form stores half the byte offset: an entry of 150 means byte 300.
      from = 2ull * a;
      to = 2ull * b;
    }
    // With from <= to, testing the end alone keeps both inside glyf. Equal values pass and mean an
    // empty outline.
    if (from > to || to > glyf.Size())
      return Fail("loca gives glyph " + std::to_string(g) + " the bytes " + std::to_string(from) + " to " +
                  std::to_string(to) + " of a " + std::to_string(glyf.Size()) + "-byte glyf");
    out = Range{glyf.begin + from, glyf.begin + to};
    return true;
  }

  // Checks glyph `g` and adds the points it expands to.
  bool Outline(uint64_t g, int depth, uint64_t& points) {
    // A finished glyph is not walked again, but its points count at each use. Looking here before
    // visiting_ also lets one component appear twice in a glyph without being taken for a cycle.
    auto done = expanded_.find(g);
    if (done != expanded_.end()) return Add(g, done->second, points);
    // visiting_ holds the glyphs on the path from the baked glyph down to this one, so a failed
    // insert means the path has come back to itself.
    if (!visiting_.insert(g).second)
      return Fail("glyph " + std::to_string(g) + " contains itself through its components");
    if (depth > kMaxComponentDepth)
      return Fail("glyph " + std::to_string(g) + " is nested more than " + std::to_string(kMaxComponentDepth) +
                  " components deep");
    Range r;
    if (!GlyphRange(g, r)) return false;
    // Counted apart from the parent's total, so the stored number is this glyph's alone and can be
    // reused under another parent.
    uint64_t own = 0;
    if (r.Size() > 0 && !OutlineBytes(g, r, depth, own)) return false;
    // Skipped on failure, which does no harm because a failure ends the whole run.
    visiting_.erase(g);
    expanded_[g] = own;
    return Add(g, own, points);
  }

  // Adds glyph `g`'s points to the glyph that contains it (or to nothing).
  bool Add(uint64_t g, uint64_t own, uint64_t& points) {
    // Testing after each addition stops nested repeats early: a component of 40000 points used
    // twice fails at the second use, with 80000.
    points += own;
    if (points <= kMaxExpandedPoints) return true;
    return Fail("glyph " + std::to_string(g) + " expands to more than " + std::to_string(kMaxExpandedPoints) +
                " points (with the glyphs that contain it)");
  }

  bool OutlineBytes(uint64_t g, const Range& r, int depth, uint64_t& points) {
    const std::string what = "the outline of glyph " + std::to_string(g);
    int16_t contours = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!S16(r, r.begin, contours, what) || !S16(r, r.begin + 2, x0, what) || !S16(r, r.begin + 4, y0, what) ||
        !S16(r, r.begin + 6, x1, what) || !S16(r, r.begin + 8, y1, what))
      return false;
    if (x0 > x1 || y0 > y1) return Fail("glyph " + std::to_string(g) + " has an inverted bounding box");
    // The sign selects the layout: positive is a simple outline with that many contours, negative
    // a compound one, and 0 has nothing more to read.
    if (contours > 0) return SimpleOutline(g, r, static_cast<uint64_t>(contours), what, points);
    if (contours < 0) return CompoundOutline(g, r, depth, what, points);
    return true;
  }

  bool SimpleOutline(uint64_t g, const Range& r, uint64_t contours, const std::string& what, uint64_t& points) {
    std::vector<uint16_t> ends(contours);
    for (uint64_t c = 0; c < contours; ++c) {
      if (!U16(r, r.begin + 10 + 2 * c, ends[c], what)) return false;
      // Rising end points give each contour at least one point and make the last entry the
      // largest, which the point count below depends on.
      if (c > 0 && ends[c] <= ends[c - 1])
        return Fail("glyph " + std::to_string(g) + ": its contour end points do not rise");
    }
    uint16_t instructions = 0;
    if (!U16(r, r.begin + 10 + 2 * contours, instructions, what)) return false;
    // Skips the instructions without a check of their own; the first flag read fails if this lands
    // outside the glyph.
    uint64_t at = r.begin + 10 + 2 * contours + 2 + instructions;
    const uint64_t n = ends.back() + 1ull;
    // End points are 16-bit, so this allocates at most 65536 flags, whatever the file says.
    std::vector<uint8_t> flags(n);
    uint8_t flag = 0, repeat = 0;
    for (uint64_t i = 0; i < n; ++i) {
      if (repeat == 0) {
        if (!U8(r, at++, flag, what)) return false;
        // Bit 8 means a repeat count follows: a flag with count 3 serves 4 points but takes 2
        // bytes.
        if (flag & 8) {
          if (!U8(r, at++, repeat, what)) return false;
        }
      } else {
        --repeat;
      }
      flags[i] = flag;
    }
    uint64_t coordinates = 0;
    for (uint8_t f : flags) {
      // An x takes one byte with bit 2, none with bit 16 alone (same as the point before),
      // otherwise two; y uses bits 4 and 32 likewise. Flag 1 thus needs 4 bytes and flag 0x37
      // needs 2.
      coordinates += (f & 2) ? 1 : (f & 16) ? 0 : 2;
      coordinates += (f & 4) ? 1 : (f & 32) ? 0 : 2;
    }
    if (!Inside(r, at, coordinates, what)) return false;
    // A contour of one off-curve point makes the library read the point
    // after it, which past the last point lies outside its buffer.
    for (uint64_t c = 0; c < contours; ++c) {
      const uint64_t start = c == 0 ? 0 : ends[c - 1] + 1ull;
      if (start == ends[c] && !(flags[start] & 1))
        return Fail("glyph " + std::to_string(g) + ": a contour of one off-curve point");
    }
    // Adds the loose bound by which the library sizes its vertex buffer: 10 points in 2 contours
    // count as 14.
    points += n + 2 * contours;
    return true;
  }

  bool CompoundOutline(uint64_t g, const Range& r, int depth, const std::string& what, uint64_t& points) {
    uint64_t at = r.begin + 10;
    for (bool more = true; more;) {
      uint16_t flags = 0, component = 0;
      if (!U16(r, at, flags, what) || !U16(r, at + 2, component, what)) return false;
      at += 4;
      // Without x/y offsets the component is placed by matching points,
      // which the library does not do (it asserts).
      if (!(flags & 2)) return Fail("glyph " + std::to_string(g) + " places a component by matching points");
      // The two offsets are 16-bit with bit 1 and 8-bit without it. At most one of the scale forms
      // below follows, the first whose bit is set. Flags 0x2B give 4 + 4 + 2 = 10 bytes, with
      // another component after them.
      at += (flags & 1) ? 4 : 2;
      if (flags & 8) at += 2;
      else if (flags & 64) at += 4;
      else if (flags & 128) at += 8;
      if (!Inside(r, r.begin, at - r.begin, what)) return false;
      // Must come before Outline, which reaches loca through GlyphRange with this number.
      if (component >= glyphCount_)
        return Fail("glyph " + std::to_string(g) + " has component glyph " + std::to_string(component) +
                    ", but the font has " + std::to_string(glyphCount_) + " glyphs");
      if (!Outline(component, depth + 1, points)) return false;
      // Each round advances at least 6 bytes and must stay inside the glyph, so the loop ends even
      // if bit 32 is set in every record.
      more = flags & 32;
    }
    return true;
  }

  std::span<const unsigned char> file_;
  Range all_;
  // Byte at which the font's header starts; it stays 0 unless the file is a collection.
  uint64_t start_ = 0;
  std::map<std::string, Range> tables_;
  bool longLoca_ = false;
  uint16_t longMetrics_ = 0, glyphCount_ = 0;
  Range map_;
  uint16_t mapFormat_ = 0;
  std::map<uint64_t, uint64_t> expanded_;  // glyph -> points it expands to
  std::set<uint64_t> visiting_;
  std::string problem_;
};

}  // namespace

std::string TrueTypeCheck::Problem(std::span<const unsigned char> file, int firstCodepoint, int count) {
  return Checker(file).Run(firstCodepoint, count);
}

}  // namespace Engine
