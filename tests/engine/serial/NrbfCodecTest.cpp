/*
 * Checks the reader and writer of .NET's binary object format (NRBF) against streams spelled out
 * in hex. A valid stream is kept as named pieces in Stream; tests replace a piece, join the rest
 * with Hex(), turn it into bytes with FromHex and hand it to NrbfReader along with the schema
 * kFlags. One group of tests covers exact output and round trips, one the departures the reader
 * must accept, and one the malformed input it must refuse with a particular message and, where
 * given, a byte offset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace Engine::Serial {
namespace {

// Spaces are dropped first, so pieces can be grouped freely for reading. Digits are then taken in
// pairs, and an odd one left at the end is ignored.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  std::string digits;
  for (char c : hex)
    if (c != ' ') digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

// Hex of a LengthPrefixedString of short ASCII text.
std::string Str(const std::string& text) {
  // The length is written as a single byte, which holds for texts under 128 bytes; from there on
  // the format uses the top bit to mean that another length byte follows.
  char len[4];
  std::snprintf(len, sizeof(len), "%02x", static_cast<unsigned>(text.size()));
  std::string out = len;
  // The loop variable is unsigned so that bytes from 0x80 up print as two digits; a negative char
  // would be widened to ffffff80 and the like.
  for (unsigned char c : text) {
    char b[4];
    std::snprintf(b, sizeof(b), "%02x", c);
    out += b;
  }
  return out;
}

// The order here, On then Off, is also the order of the values a read returns, whatever order the
// stream has.
const NrbfClassSchema kFlags{"Test.Flags", {{"On", NrbfPrimitive::Boolean}, {"Off", NrbfPrimitive::Boolean}}};

// A valid stream of Test.Flags {On: false, Off: true} from library "Lib1",
// in pieces so a case can replace one of them.
struct Stream {
  // Record type 0, then four little-endian 32-bit numbers: root id 1 at offset 1, header id -1 at
  // 5, and version 1.0 at 9. The header takes 17 bytes.
  std::string header = "00 01000000 ffffffff 01000000 00000000";
  // Record type 12 gives the library id 2. With its name it fills offsets 17 to 26, the name's
  // length byte being at 22.
  std::string library = "0c 02000000" + Str("Lib1");
  // Record type 5 at offset 27, then the object id at 28, which has to equal the root id in the
  // header, and the class name from 32.
  std::string classHead = "05 01000000" + Str("Test.Flags");
  std::string members = "02000000" + Str("On") + Str("Off");
  // First one binary type per member (0 is primitive), then the additional information for the
  // members that need it (1 is Boolean).
  std::string types = "00 00 01 01";
  // Refers back to the library id, so a case that changes one of the two breaks the link.
  std::string libraryRef = "02000000";
  std::string values = "00 01";
  std::string end = "0b";
  std::string Hex() const { return header + library + classHead + members + types + libraryRef + values + end; }
};

NrbfReadResult ReadHex(const std::string& hex, const NrbfLimits& limits = {}) {
  // The braces make a view of one schema from a pointer and a count; kFlags is the one class these
  // reads know.
  return NrbfReader::Read(FromHex(hex), {&kFlags, 1}, limits);
}

TEST(NrbfCodec, ValidStreamReadsItsClassLibraryAndValues) {
  NrbfReadResult r = ReadHex(Stream{}.Hex());
  ASSERT_TRUE(r.Ok()) << r.Describe();
  EXPECT_EQ(r.object->className, "Test.Flags");
  EXPECT_EQ(r.object->libraryName, "Lib1");
  ASSERT_EQ(r.object->values.size(), 2u);
  EXPECT_EQ(r.object->values[0], NrbfValue{false});
  EXPECT_EQ(r.object->values[1], NrbfValue{true});
}

TEST(NrbfCodec, WriterProducesTheDocumentedLayout) {
  std::vector<NrbfValue> values{false, true};
  // The comparison is byte for byte, so it also fixes the ids the writer picks: 1 for the object
  // and 2 for the library.
  EXPECT_EQ(NrbfWriter::Write(kFlags, "Lib1", values), FromHex(Stream{}.Hex()));
}

TEST(NrbfCodec, EveryPrimitiveRoundTrips) {
  NrbfClassSchema all{"Test.All",
                      {{"b", NrbfPrimitive::Boolean}, {"u8", NrbfPrimitive::Byte}, {"i8", NrbfPrimitive::SByte},
                       {"i16", NrbfPrimitive::Int16}, {"u16", NrbfPrimitive::UInt16}, {"i32", NrbfPrimitive::Int32},
                       {"u32", NrbfPrimitive::UInt32}, {"i64", NrbfPrimitive::Int64}, {"u64", NrbfPrimitive::UInt64},
                       {"f", NrbfPrimitive::Single}, {"d", NrbfPrimitive::Double}}};
  // Values follow the schema order, and each is given its exact type because the stored
  // alternative has to match the member's primitive. Most are near the ends of their range, to
  // show up a wrong width or sign.
  std::vector<NrbfValue> values{true,
                                uint8_t{200},
                                int8_t{-5},
                                int16_t{-30000},
                                uint16_t{60000},
                                int32_t{-2000000000},
                                uint32_t{4000000000u},
                                int64_t{-9000000000000000000},
                                uint64_t{18000000000000000000u},
                                1.5f,
                                -2.25};
  std::vector<uint8_t> bytes = NrbfWriter::Write(all, "Lib", values);
  NrbfReadResult r = NrbfReader::Read(bytes, {&all, 1});
  ASSERT_TRUE(r.Ok()) << r.Describe();
  // The reader returns optionals, since a stream may lack a member, so the input is converted
  // before comparing. 1.5 and -2.25 have exact binary forms, which makes plain equality valid.
  EXPECT_EQ(r.object->values, std::vector<std::optional<NrbfValue>>(values.begin(), values.end()));
}

TEST(NrbfCodec, LongNamesUseMultiByteLengths) {
  // 200 bytes needs a two-byte 7-bit length: c8 01.
  std::string name(200, 'x');
  std::vector<NrbfValue> values{true, false};
  std::vector<uint8_t> bytes = NrbfWriter::Write(kFlags, name, values);
  // The length starts at 22: 17 header bytes, the record type and a 4-byte library id. 200 is 1 *
  // 128 + 72; the low part goes first with the top bit set, 72 + 128 = 0xc8, and then comes 1.
  EXPECT_EQ(bytes[22], 0xc8);
  EXPECT_EQ(bytes[23], 0x01);
  NrbfReadResult r = NrbfReader::Read(bytes, {&kFlags, 1});
  ASSERT_TRUE(r.Ok()) << r.Describe();
  EXPECT_EQ(r.object->libraryName, name);
}

TEST(NrbfCodec, EveryProperPrefixIsReportedAsTruncated) {
  std::vector<uint8_t> full = FromHex(Stream{}.Hex());
  // Runs from the empty input up to the stream without its final byte. That last prefix holds a
  // complete object but no end record, and must still be refused.
  for (size_t n = 0; n < full.size(); ++n) {
    NrbfReadResult r = NrbfReader::Read(std::span(full.data(), n), {&kFlags, 1});
    ASSERT_FALSE(r.Ok()) << "prefix of " << n << " bytes";
    EXPECT_NE(r.error.find("truncated"), std::string::npos) << n << ": " << r.error;
    // An offset past the given bytes would mean that the reader had counted beyond its input.
    EXPECT_LE(r.errorOffset, n);
  }
}

// Returns a valid stream with one piece replaced, chosen by pointer to member, so that a case
// differs from the valid form in that piece alone.
Stream With(std::string Stream::*piece, std::string value) {
  Stream s;
  s.*piece = std::move(value);
  return s;
}

// Streams a .NET reader accepts although this version does not write them:
// what another version of a class, or a lenient writer, produces.
TEST(NrbfCodec, ReaderToleratesWhatTheDotNetReaderTolerates) {
  using Values = std::vector<std::optional<NrbfValue>>;
  struct Case {
    const char* name;
    Stream stream;
    std::string after;  // bytes after the end record
    Values expected;    // in schema order: On, Off
  };
  // Values follow the stream's own member order, so the reader has to assign them by name: the
  // first byte, 00, belongs to Off.
  Stream swapped;
  swapped.members = "02000000" + Str("Off") + Str("On");
  swapped.values = "00 01";  // Off false, On true
  // Count, types and values shrink together; a member that the stream lacks comes back as nullopt,
  // not as false.
  Stream missing;
  missing.members = "01000000" + Str("Off");
  missing.types = "00 01";
  missing.values = "00";
  Stream none;
  none.members = "00000000";
  none.types = "";
  none.values = "";
  Stream extra;  // On, Extra (Int32), Off, Big (Double), Tiny (Byte)
  extra.members = "05000000" + Str("On") + Str("Extra") + Str("Off") + Str("Big") + Str("Tiny");
  // Five zero bytes mark five primitives; then come their types: Boolean, Int32, Boolean, Double
  // and Byte. The reader must know the width of each unknown one, 4, 8 and 1 bytes, to find the
  // values after it.
  extra.types = "00 00 00 00 00 01 08 01 06 02";
  extra.values = "01 2a000000 00 000000000000f03f 07";
  // On, Name (a string), Off, Alias (the same string, referred to), Gone
  // (a null string), When (DateTime), C (Char 'é'), D (Decimal).
  Stream unread;
  unread.members = "08000000" + Str("On") + Str("Name") + Str("Off") + Str("Alias") + Str("Gone") + Str("When") +
                   Str("C") + Str("D");
  // Eight binary types, where 1 is a string, then information for the five primitives alone: 01,
  // 01, 0d (DateTime), 03 (Char), 05 (Decimal). Strings add nothing to the second list.
  unread.types = "00 01 00 01 01 00 00 00  01 01 0d 03 05";
  // In order: true; string record 06 with id 3 and its text; false; 09, a reference back to id 3;
  // 0a, a null; eight bytes of time; a two-byte UTF-8 character; and a decimal written as text.
  unread.values = "01 06 03000000" + Str("Mimi") + "00 09 03000000 0a 0040bae761df4800 c3a9" + Str("-12.50");
  const Case cases[] = {
      {"members in another order", swapped, "", {NrbfValue{true}, NrbfValue{false}}},
      {"extra strings, characters, decimals and times", unread, "", {NrbfValue{true}, NrbfValue{false}}},
      {"a missing member", missing, "", {std::nullopt, NrbfValue{false}}},
      {"no members at all", none, "", {std::nullopt, std::nullopt}},
      {"extra members of other types", extra, "", {NrbfValue{true}, NrbfValue{false}}},
      {"bytes after the end record", Stream{}, "00 0b ff 41", {NrbfValue{false}, NrbfValue{true}}},
      {"boolean bytes other than 0 and 1", With(&Stream::values, "02 ff"), "", {NrbfValue{true}, NrbfValue{true}}},
  };
  for (const Case& c : cases) {
    // The extra bytes go after the end record, which closes the message; reading stops there and
    // does not treat them as an error.
    NrbfReadResult r = ReadHex(c.stream.Hex() + c.after);
    ASSERT_TRUE(r.Ok()) << c.name << ": " << r.Describe();
    EXPECT_EQ(r.object->className, "Test.Flags") << c.name;
    EXPECT_EQ(r.object->values, c.expected) << c.name;
  }
}

struct BadCase {
  const char* name;
  std::string hex;
  const char* error;   // fragment of the expected message
  long offset = -1;    // expected error offset, when it matters
  // Default limits apply unless a case sets its own. The cases fill them by position: the second
  // number caps the records and the fourth the members of a class.
  NrbfLimits limits{};
};

// Test.Flags with a third member X the schema lacks: its binary type, its
// additional type information and its value.
Stream Extra(const std::string& binaryType, const std::string& info, const std::string& value) {
  // The information for X goes after the two Boolean entries and its value after the two flags, so
  // the reader has already accepted On and Off when it meets the part under test.
  Stream t;
  t.members = "03000000" + Str("On") + Str("Off") + Str("X");
  t.types = "00 00 " + binaryType + " 01 01 " + info;
  t.values = "00 01 " + value;
  return t;
}

std::vector<BadCase> BadCases() {
  Stream s;
  std::string libs5;
  // Five libraries with ids 2 to 6, one more than the default limit of 4. The id is pasted in as
  // one digit behind a 0, which works up to 9.
  for (int i = 2; i < 7; ++i) libs5 += "0c 0" + std::to_string(i) + "000000" + Str("L");
  // Offsets point at the field at fault: 9 is the version, 17 the first record after the header,
  // 22 the library name's length, 27 the class record and 32 its name. Lengths use 7 bits per
  // byte, low part first: ffff07 is 127 + 127 * 128 + 7 * 16384 = 131071, and ffffffff07 is the
  // largest 31-bit value, so it reaches the limit check, while ffffffff0f does not fit.
  return {
      {"not a header", "0c" + s.Hex().substr(2), "expected a SerializedStreamHeader", 0},
      {"major version 2", With(&Stream::header, "00 01000000 ffffffff 02000000 00000000").Hex(),
       "unsupported format version 2.0", 9},
      {"minor version 1", With(&Stream::header, "00 01000000 ffffffff 01000000 01000000").Hex(),
       "unsupported format version 1.1", 9},
      {"header array", With(&Stream::header, "00 01000000 03000000 01000000 00000000").Hex(), "header id 3", 5},
      {"root id 0", With(&Stream::header, "00 00000000 ffffffff 01000000 00000000").Hex(), "root id 0", 1},
      {"unknown class", With(&Stream::classHead, "05 01000000" + Str("Test.Flagz")).Hex(), "unknown class 'Test.Flagz'",
       32},
      {"class from the system library", With(&Stream::classHead, "04 01000000" + Str("Test.Flags")).Hex(),
       "record type 4 (SystemClassWithMembersAndTypes) is not supported", 27},
      {"object is not the root", With(&Stream::classHead, "05 07000000" + Str("Test.Flags")).Hex(),
       "object id 7 is not the root id 1", 28},
      {"a member twice", With(&Stream::members, "02000000" + Str("On") + Str("On")).Hex(), "member 'On' appears twice"},
      {"huge member count", With(&Stream::members, "ffffff7f" + Str("On") + Str("Off")).Hex(),
       "has 2147483647 members, more than the limit of 64"},
      {"negative member count", With(&Stream::members, "ffffffff" + Str("On") + Str("Off")).Hex(), "has -1 members"},
      {"member count over a lower limit", s.Hex(), "has 2 members, more than the limit of 1", -1,
       NrbfLimits{1024, 32, 4, 1}},
      {"extra member of an unread primitive", Extra("00", "11", "").Hex(),
       "member 'X' has primitive type 17 (Null), which is not read"},
      {"extra enum member", Extra("04", Str("Game.Quality") + "02000000", "").Hex(),
       "member 'X' has binary type 4 (a member this version lacks is read only when primitive or string)"},
      {"extra array member", Extra("07", "08", "").Hex(), "member 'X' has binary type 7"},
      {"extra string given as an object", Extra("01", "", "05 03000000").Hex(),
       "value of 'X': record type 5 (ClassWithMembersAndTypes) is not a string"},
      {"extra string referring to no string", Extra("01", "", "09 03000000").Hex(),
       "value of 'X': refers to id 3, which is no string read before"},
      {"extra string with the root's id", Extra("01", "", "06 01000000" + Str("a")).Hex(),
       "value of 'X': object id 1 is not usable"},
      {"extra string longer than the limit", Extra("01", "", "06 03000000 ffff07").Hex(),
       "string of 131071 bytes is longer than the limit of 65536"},
      {"extra character not UTF-8", Extra("00", "03", "a9").Hex(), "value of 'X': not a UTF-8 encoded character"},
      {"extra decimal not a number", Extra("00", "05", Str("1e5")).Hex(), "value of 'X': '1e5' is not a decimal number"},
      {"string member", With(&Stream::types, "00 01 01").Hex(), "member 'Off' has binary type 1"},
      {"array member", With(&Stream::types, "07 00 01 01").Hex(), "member 'On' has binary type 7"},
      {"wrong primitive", With(&Stream::types, "00 00 01 08").Hex(),
       "member 'Off' has primitive type 8 (Int32), expected 1 (Boolean)"},
      {"undefined library", With(&Stream::libraryRef, "03000000").Hex(), "library id 3, which is not defined"},
      {"method call", s.header + "15 00000000", "record type 21 (MethodCall) is not supported", 17},
      {"array", s.header + s.library + "10 01000000 ffffff7f", "record type 16 (ArraySingleObject) is not supported"},
      // A reference in place of a value is read as two booleans; what is left
      // is no record.
      {"object reference", With(&Stream::values, "09 05000000").Hex(),
       "record type 0 (SerializedStreamHeader) is not supported"},
      {"library name over the limit", s.header + "0c 02000000 ffffffff07", "longer than the limit of 1024", 22},
      {"length over 31 bits", s.header + "0c 02000000 ffffffff0f", "does not fit in 31 bits", 22},
      {"length past the end", s.header + "0c 02000000 7f 41", "truncated: library name needs 127 bytes"},
      {"library defined twice", s.header + s.library + s.library + s.classHead + s.members + s.types + s.libraryRef +
                                    s.values + s.end,
       "library id 2 is defined twice"},
      {"library id 0", With(&Stream::library, "0c 00000000" + Str("L")).Hex(), "library id 0 is not positive"},
      {"library name not UTF-8", With(&Stream::library, "0c 02000000 02 c328").Hex(), "not valid UTF-8"},
      {"too many libraries", s.header + libs5 + s.classHead, "more than 4 libraries"},
      {"record cap", s.Hex(), "more than 2 records", -1, NrbfLimits{1024, 2, 4}},
      {"end before the object", s.header + s.library + s.end, "MessageEnd before the root object", 27},
      {"second object", s.header + s.library + s.classHead + s.members + s.types + s.libraryRef + s.values +
                            s.classHead,
       "a second object"},
      {"no message end", s.header + s.library + s.classHead + s.members + s.types + s.libraryRef + s.values,
       "truncated: record type (no MessageEnd)"},
  };
}

TEST(NrbfCodec, ReaderRejectsMalformedStreamsPrecisely) {
  for (const BadCase& c : BadCases()) {
    NrbfReadResult r = ReadHex(c.hex, c.limits);
    // Being fatal, this ends the loop at the first stream that is wrongly accepted, since such a
    // result has no error to compare.
    ASSERT_FALSE(r.Ok()) << c.name;
    // A fragment is searched for, so wording around it may change without breaking the case.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": got \"" << r.error << "\"";
    // The sign is tested before the cast; -1 turned into size_t would be a huge offset that no
    // error could match.
    if (c.offset >= 0) {
      EXPECT_EQ(r.errorOffset, static_cast<size_t>(c.offset)) << c.name << ": " << r.error;
    }
  }
}

}  // namespace
}  // namespace Engine::Serial
