/*
 * Builds the whole stream in one pass into a byte vector, with ByteSink appending records,
 * integers, strings and member values at the end. Nothing is patched afterwards, so the order of
 * the calls in Write is the stream's layout. The class record lists names and types first; the
 * values then follow bare, which is why they must be in schema order.
 */
#include "engine/serial/NrbfWriter.h"

#include <bit>
#include <cassert>
#include <cstring>

namespace Engine::Serial {
namespace {

class ByteSink {
 public:
  explicit ByteSink(std::vector<uint8_t>& out) : out_(out) {}

  void Byte(uint8_t b) { out_.push_back(b); }
  void Record(NrbfRecordType t) { Byte(static_cast<uint8_t>(t)); }

  template <class T>
  void LittleEndian(T value) {
    // memcpy copies the value in host byte order, which is the stream's order just on a
    // little-endian host.
    static_assert(std::endian::native == std::endian::little, "big-endian targets need byte swapping here");
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out_.insert(out_.end(), raw, raw + sizeof(T));
  }

  // LengthPrefixedString: the UTF-8 byte count in 7-bit groups, low group
  // first, high bit set on every byte but the last; then the bytes.
  void String(std::string_view s) {
    assert(s.size() <= 0x7FFFFFFFu);
    auto n = static_cast<uint32_t>(s.size());
    // A length of 300 gives 0xAC then 0x02: the cast keeps the low 7 bits with the high bit set,
    // and 300 >> 7 is 2. An empty string is the single byte 0.
    while (n >= 0x80) {
      Byte(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    Byte(static_cast<uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
  }

  void Value(const NrbfValue& v) {
    std::visit(
        [this](auto x) {
          if constexpr (std::is_same_v<decltype(x), bool>)
            Byte(x ? 1 : 0);
          else
            LittleEndian(x);
        },
        v);
  }

 private:
  std::vector<uint8_t>& out_;
};

}  // namespace

std::vector<uint8_t> NrbfWriter::Write(const NrbfClassSchema& schema, std::string_view libraryName,
                                       std::span<const NrbfValue> values) {
  assert(values.size() == schema.members.size() && "one value per member");
  std::vector<uint8_t> out;
  out.reserve(64 + libraryName.size() + schema.className.size() + schema.members.size() * 24);
  ByteSink sink(out);

  sink.Record(NrbfRecordType::SerializedStreamHeader);
  sink.LittleEndian<int32_t>(RootObjectId);
  sink.LittleEndian<int32_t>(-1);  // header id: no header array
  sink.LittleEndian<int32_t>(1);   // major version
  sink.LittleEndian<int32_t>(0);   // minor version

  sink.Record(NrbfRecordType::BinaryLibrary);
  sink.LittleEndian<int32_t>(LibraryId);
  sink.String(libraryName);

  sink.Record(NrbfRecordType::ClassWithMembersAndTypes);
  sink.LittleEndian<int32_t>(RootObjectId);
  sink.String(schema.className);
  sink.LittleEndian<int32_t>(static_cast<int32_t>(schema.members.size()));
  for (const NrbfMember& m : schema.members) sink.String(m.name);
  // The binary-type bytes of all members come before the first primitive code, so this loop can't
  // be merged with the next.
  for (size_t i = 0; i < schema.members.size(); ++i) sink.Byte(static_cast<uint8_t>(NrbfBinaryType::Primitive));
  for (const NrbfMember& m : schema.members) {
    assert(NrbfPrimitiveSize(m.type) > 0 && "unsupported member type");
    sink.Byte(static_cast<uint8_t>(m.type));
  }
  // Must equal the id in the BinaryLibrary record above, which ties the class to its library.
  sink.LittleEndian<int32_t>(LibraryId);

  for (size_t i = 0; i < values.size(); ++i) {
    assert(NrbfValueMatches(values[i], schema.members[i].type) && "value does not match its member's type");
    sink.Value(values[i]);
  }

  sink.Record(NrbfRecordType::MessageEnd);
  return out;
}

}  // namespace Engine::Serial
