#pragma once
// TinyFont: a minimal TrueType font built in memory, table by table, so a
// test can break one field and hand the result to the font loader.
//
// Glyphs: 0 empty (.notdef), 1 a square of four on-curve points ('A'), 2 a
// compound of glyph 1 moved 10 units right ('B'). The cmap is one Windows
// Unicode format 4 subtable with the segments A, B and the closing 0xFFFF;
// every other code point maps to glyph 0. loca is the short format.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

using FontBytes = std::vector<uint8_t>;

inline FontBytes operator+(FontBytes a, const FontBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline FontBytes& operator+=(FontBytes& a, const FontBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TinyFont {
 public:
  using Bytes = FontBytes;

  TinyFont() {
    tables["head"] = Head();
    tables["hhea"] = Hhea();
    tables["maxp"] = Be32(0x00005000) + Be16(3);
    tables["hmtx"] = Be16(600) + Be16(0) + Be16(600) + Be16(0) + Be16(600) + Be16(0);
    Bytes square = Be16(1) + Box() + Be16(3) + Be16(0) + Bytes{1, 1, 1, 1} + Be16(0) + Be16(500) + Be16(0) +
                   Be16(static_cast<uint16_t>(-500)) + Be16(0) + Be16(0) + Be16(700) + Be16(0);
    Bytes compound = Be16(static_cast<uint16_t>(-1)) + Box() + Be16(0x0003) + Be16(1) + Be16(10) + Be16(0);
    tables["glyf"] = square + compound;
    tables["loca"] = Be16(0) + Be16(0) + Be16(static_cast<uint16_t>(square.size() / 2)) +
                     Be16(static_cast<uint16_t>((square.size() + compound.size()) / 2));
    tables["cmap"] = Be16(0) + Be16(1) + Be16(3) + Be16(1) + Be32(12) + Format4();
  }

  // Table name -> contents; change any before Build().
  std::map<std::string, Bytes> tables;

  // The file: the offset table, the directory (in tag order) and the tables,
  // each at a 4-byte boundary.
  Bytes Build() const {
    Bytes out = Be32(0x00010000) + Be16(static_cast<uint16_t>(tables.size())) + Be16(0) + Be16(0) + Be16(0);
    uint32_t offset = static_cast<uint32_t>(12 + 16 * tables.size());
    Bytes body;
    for (const auto& [tag, data] : tables) {
      out += Bytes(tag.begin(), tag.end());
      out += Be32(0) + Be32(offset + static_cast<uint32_t>(body.size())) + Be32(static_cast<uint32_t>(data.size()));
      body += data;
      while (body.size() % 4) body.push_back(0);
    }
    return out + body;
  }

  // Offset of table `tag` in Build()'s file.
  size_t OffsetOf(const std::string& tag) const {
    size_t offset = 12 + 16 * tables.size();
    for (const auto& [t, data] : tables) {
      if (t == tag) return offset;
      offset += (data.size() + 3) / 4 * 4;
    }
    return 0;
  }

  static Bytes Be16(uint16_t v) { return {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}; }
  static Bytes Be32(uint32_t v) { return Be16(static_cast<uint16_t>(v >> 16)) + Be16(static_cast<uint16_t>(v)); }
  static void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
  }

  // Offsets inside the cmap table of the format 4 subtable's fields.
  static constexpr size_t kSubtable = 12;
  static constexpr size_t kRangeShift = kSubtable + 12;
  static constexpr size_t kIdDelta = kSubtable + 14 + 3 * 2 + 2 + 3 * 2;  // first segment's
  static constexpr size_t kIdRangeOffset = kIdDelta + 3 * 2;              // first segment's

 private:
  static Bytes Head() {
    Bytes b(54, 0);
    Put16(b, 0, 1);       // version 1.0
    Put16(b, 18, 1000);   // units per em
    Put16(b, 50, 0);      // short loca
    return b;
  }
  static Bytes Hhea() {
    Bytes b(36, 0);
    Put16(b, 0, 1);
    Put16(b, 4, 800);                            // ascent
    Put16(b, 6, static_cast<uint16_t>(-200));    // descent
    Put16(b, 34, 3);                             // long horizontal metrics
    return b;
  }
  static Bytes Box() { return Be16(0) + Be16(0) + Be16(500) + Be16(700); }
  // Segments 'A' -> 1, 'B' -> 2, 0xFFFF -> 0.
  static Bytes Format4() {
    Bytes ends = Be16('A') + Be16('B') + Be16(0xFFFF);
    Bytes starts = Be16('A') + Be16('B') + Be16(0xFFFF);
    Bytes deltas = Be16(static_cast<uint16_t>(1 - 'A')) + Be16(static_cast<uint16_t>(2 - 'B')) + Be16(1);
    Bytes rangeOffsets = Be16(0) + Be16(0) + Be16(0);
    Bytes body = Be16(6) + Be16(4) + Be16(1) + Be16(2) + ends + Be16(0) + starts + deltas + rangeOffsets;
    return Be16(4) + Be16(static_cast<uint16_t>(body.size() + 6)) + Be16(0) + body;
  }
};

}  // namespace TestSupport
