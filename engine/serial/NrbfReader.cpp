#include "engine/serial/NrbfReader.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace Engine::Serial {
namespace {

// Bounded reads over the input. Every read checks the bytes that remain
// first; the first failure is kept with its offset and later reads fail too,
// so the parser can check once per step.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Failed() const { return !error_.empty(); }
  size_t Offset() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  const std::string& Error() const { return error_; }
  size_t ErrorOffset() const { return errorOffset_; }

  bool Fail(std::string message, size_t at) {
    if (error_.empty()) {
      error_ = std::move(message);
      errorOffset_ = at;
    }
    return false;
  }
  bool Fail(std::string message) { return Fail(std::move(message), pos_); }

  bool Byte(uint8_t& out, std::string_view what) {
    if (!Need(1, what)) return false;
    out = bytes_[pos_++];
    return true;
  }

  template <class T>
  bool LittleEndian(T& out, std::string_view what) {
    static_assert(std::endian::native == std::endian::little, "big-endian targets need byte swapping here");
    if (!Need(sizeof(T), what)) return false;
    std::memcpy(&out, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }

  // LengthPrefixedString: a 7-bit encoded length of at most 5 bytes, then
  // that many UTF-8 bytes. The length is checked against the cap and the
  // remaining input before anything is allocated.
  bool String(std::string& out, size_t maxBytes, std::string_view what) {
    size_t length = 0;
    if (!StringLength(length, maxBytes, what)) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  // The same string, passed over (a value the reader drops).
  bool SkipString(size_t maxBytes, std::string_view what) {
    size_t length = 0;
    if (!StringLength(length, maxBytes, what)) return false;
    pos_ += length;
    return true;
  }

  bool Skip(size_t n, std::string_view what) {
    if (!Need(n, what)) return false;
    pos_ += n;
    return true;
  }

 private:
  // Reads the length prefix; on success that many bytes remain.
  bool StringLength(size_t& out, size_t maxBytes, std::string_view what) {
    size_t start = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!Byte(b, what)) return false;
      if (i == 4 && b > 0x07) return Fail(std::string(what) + ": string length does not fit in 31 bits", start);
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (length > maxBytes)
      return Fail(std::string(what) + ": string of " + std::to_string(length) + " bytes is longer than the limit of " +
                      std::to_string(maxBytes),
                  start);
    if (!Need(length, what)) return false;
    out = length;
    return true;
  }

  bool Need(size_t n, std::string_view what) {
    if (Remaining() >= n) return true;
    return Fail("truncated: " + std::string(what) + " needs " + std::to_string(n) + " bytes, " +
                std::to_string(Remaining()) + " left");
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  std::string error_;
  size_t errorOffset_ = 0;
};

struct Library {
  int32_t id;
  std::string name;
};

// A member as the class record declares it.
struct StreamMember {
  std::string name;
  NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
  NrbfPrimitive type = NrbfPrimitive::Boolean;  // for a primitive member
  int schemaIndex = -1;  // -1: not a member of the schema (read and dropped)
};

// Primitives a member the schema lacks may have: every fixed-size one, and
// those the reader can pass over without keeping them.
bool IsDroppablePrimitive(NrbfPrimitive p) {
  switch (p) {
    case NrbfPrimitive::Char:
    case NrbfPrimitive::Decimal:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime: return true;
    default: return NrbfPrimitiveSize(p) != 0;
  }
}

// Structural UTF-8 check (lead bytes and continuation bytes); enough to
// keep a library name printable in log lines.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    if (extra == 4 || i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, std::span<const NrbfClassSchema> known, const NrbfLimits& limits)
      : in_(bytes), known_(known), limits_(limits) {}

  NrbfReadResult Run() {
    NrbfReadResult result;
    if (Header() && Records()) {
      result.object = std::move(object_);
    } else {
      result.error = in_.Failed() ? in_.Error() : "unreadable stream";
      result.errorOffset = in_.ErrorOffset();
    }
    return result;
  }

 private:
  bool Header() {
    uint8_t type = 0;
    if (!in_.Byte(type, "record type")) return false;
    if (type != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
      return in_.Fail("expected a SerializedStreamHeader record, found record type " + Describe(type), 0);
    int32_t headerId = 0, major = 0, minor = 0;
    if (!in_.LittleEndian(rootId_, "root id") || !in_.LittleEndian(headerId, "header id") ||
        !in_.LittleEndian(major, "major version") || !in_.LittleEndian(minor, "minor version"))
      return false;
    if (major != 1 || minor != 0)
      return in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor) +
                          " (only 1.0 is read)",
                      9);
    if (headerId != -1) return in_.Fail("header id " + std::to_string(headerId) + " (headers are not supported)", 5);
    if (rootId_ <= 0) return in_.Fail("root id " + std::to_string(rootId_) + " is not a positive object id", 1);
    return true;
  }

  bool Records() {
    for (size_t count = 0; count < limits_.maxRecords; ++count) {
      size_t at = in_.Offset();
      uint8_t type = 0;
      if (!in_.Byte(type, "record type (no MessageEnd)")) return false;
      switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::BinaryLibrary:
          if (!BinaryLibrary(at)) return false;
          break;
        case NrbfRecordType::ClassWithMembersAndTypes:
          if (!ClassRecord(at)) return false;
          break;
        case NrbfRecordType::MessageEnd: return MessageEnd(at);
        default: return in_.Fail("record type " + Describe(type) + " is not supported", at);
      }
    }
    return in_.Fail("more than " + std::to_string(limits_.maxRecords) + " records", in_.Offset());
  }

  bool BinaryLibrary(size_t at) {
    Library lib;
    if (!in_.LittleEndian(lib.id, "library id") || !in_.String(lib.name, limits_.maxStringBytes, "library name"))
      return false;
    if (lib.id <= 0) return in_.Fail("library id " + std::to_string(lib.id) + " is not positive", at + 1);
    for (const Library& l : libraries_)
      if (l.id == lib.id) return in_.Fail("library id " + std::to_string(lib.id) + " is defined twice", at + 1);
    if (libraries_.size() >= limits_.maxLibraries)
      return in_.Fail("more than " + std::to_string(limits_.maxLibraries) + " libraries", at);
    if (!IsValidUtf8(lib.name)) return in_.Fail("library name is not valid UTF-8", at + 5);
    libraries_.push_back(std::move(lib));
    return true;
  }

  bool ClassRecord(size_t at) {
    if (object_) return in_.Fail("a second object (only one root object is read)", at);
    int32_t objectId = 0;
    std::string name;
    if (!in_.LittleEndian(objectId, "object id") || !in_.String(name, limits_.maxStringBytes, "class name"))
      return false;
    if (objectId != rootId_)
      return in_.Fail("object id " + std::to_string(objectId) + " is not the root id " + std::to_string(rootId_),
                      at + 1);
    const NrbfClassSchema* schema = FindSchema(name);
    if (!schema) return in_.Fail("unknown class '" + name + "'", at + 5);

    size_t countAt = in_.Offset();
    int32_t memberCount = 0;
    if (!in_.LittleEndian(memberCount, "member count")) return false;
    if (memberCount < 0) return in_.Fail("class '" + name + "' has " + std::to_string(memberCount) + " members", countAt);
    if (static_cast<size_t>(memberCount) > limits_.maxMembers)
      return in_.Fail("class '" + name + "' has " + std::to_string(memberCount) + " members, more than the limit of " +
                          std::to_string(limits_.maxMembers),
                      countAt);
    std::vector<StreamMember> members;
    return MemberNames(*schema, static_cast<size_t>(memberCount), members) && MemberTypes(*schema, members) &&
           ClassLibrary() && MemberValues(*schema, members, name);
  }

  // The stream's members, in stream order. Like the .NET reader, members are
  // matched to the schema by name: the order may differ, a schema member may
  // be missing, and members the schema does not have are read and dropped.
  bool MemberNames(const NrbfClassSchema& schema, size_t count, std::vector<StreamMember>& members) {
    members.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      size_t at = in_.Offset();
      StreamMember m;
      if (!in_.String(m.name, limits_.maxStringBytes, "member name")) return false;
      for (const StreamMember& earlier : members)
        if (earlier.name == m.name) return in_.Fail("member '" + m.name + "' appears twice", at);
      for (size_t k = 0; k < schema.members.size(); ++k)
        if (schema.members[k].name == m.name) m.schemaIndex = static_cast<int>(k);
      members.push_back(std::move(m));
    }
    return true;
  }

  bool MemberTypes(const NrbfClassSchema& schema, std::vector<StreamMember>& members) {
    for (StreamMember& m : members) {
      size_t at = in_.Offset();
      uint8_t binaryType = 0;
      if (!in_.Byte(binaryType, "member binary type")) return false;
      m.binaryType = static_cast<NrbfBinaryType>(binaryType);
      if (m.binaryType == NrbfBinaryType::Primitive) continue;
      // A member another version added may also be a string, which is
      // dropped. Objects (enums included) and arrays are never read: the .NET
      // reader, too, refuses a member whose type this version lacks.
      if (m.schemaIndex < 0 && m.binaryType == NrbfBinaryType::String) continue;
      return in_.Fail("member '" + m.name + "' has binary type " + std::to_string(binaryType) +
                          (m.schemaIndex < 0 ? " (a member this version lacks is read only when primitive or string)"
                                             : " (only primitive members are read)"),
                      at);
    }
    // Additional type information: a primitive's type byte, nothing for a string.
    for (StreamMember& m : members) {
      if (m.binaryType != NrbfBinaryType::Primitive) continue;
      size_t at = in_.Offset();
      uint8_t primitive = 0;
      if (!in_.Byte(primitive, "member primitive type")) return false;
      m.type = static_cast<NrbfPrimitive>(primitive);
      if (m.schemaIndex >= 0) {
        const NrbfMember& known = schema.members[static_cast<size_t>(m.schemaIndex)];
        if (m.type != known.type)
          return in_.Fail("member '" + m.name + "' has primitive type " + DescribePrimitive(primitive) +
                              ", expected " + DescribePrimitive(static_cast<uint8_t>(known.type)),
                          at);
      } else if (!IsDroppablePrimitive(m.type)) {
        return in_.Fail("member '" + m.name + "' has primitive type " + DescribePrimitive(primitive) +
                            ", which is not read",
                        at);
      }
    }
    return true;
  }

  bool ClassLibrary() {
    size_t at = in_.Offset();
    int32_t libraryId = 0;
    if (!in_.LittleEndian(libraryId, "class library id")) return false;
    for (const Library& l : libraries_)
      if (l.id == libraryId) {
        libraryName_ = l.name;
        return true;
      }
    return in_.Fail("class refers to library id " + std::to_string(libraryId) + ", which is not defined", at);
  }

  // Values come in stream order; each lands in its schema slot, and the
  // slots of members the stream lacks stay empty.
  bool MemberValues(const NrbfClassSchema& schema, const std::vector<StreamMember>& members, std::string& name) {
    NrbfObject obj;
    obj.values.resize(schema.members.size());
    for (const StreamMember& m : members) {
      if (m.schemaIndex < 0) {
        if (!DropValue(m)) return false;
        continue;
      }
      NrbfValue v;
      if (!Value(m, v)) return false;
      obj.values[static_cast<size_t>(m.schemaIndex)] = v;
    }
    obj.className = std::move(name);
    obj.libraryName = libraryName_;
    object_ = std::move(obj);
    return true;
  }

  bool Value(const StreamMember& m, NrbfValue& out) {
    std::string what = "value of '" + m.name + "'";
    size_t at = in_.Offset();
    switch (m.type) {
      case NrbfPrimitive::Boolean: {
        // Any byte but 0 is true, as the .NET reader has it.
        uint8_t b = 0;
        if (!in_.Byte(b, what)) return false;
        out = b != 0;
        return true;
      }
      case NrbfPrimitive::Byte: return Read<uint8_t>(what, out);
      case NrbfPrimitive::SByte: return Read<int8_t>(what, out);
      case NrbfPrimitive::Int16: return Read<int16_t>(what, out);
      case NrbfPrimitive::UInt16: return Read<uint16_t>(what, out);
      case NrbfPrimitive::Int32: return Read<int32_t>(what, out);
      case NrbfPrimitive::UInt32: return Read<uint32_t>(what, out);
      case NrbfPrimitive::Int64: return Read<int64_t>(what, out);
      case NrbfPrimitive::UInt64: return Read<uint64_t>(what, out);
      case NrbfPrimitive::Single: return Read<float>(what, out);
      case NrbfPrimitive::Double: return Read<double>(what, out);
      default: return in_.Fail(what + ": member type " + DescribePrimitive(static_cast<uint8_t>(m.type)) +
                               " is not supported", at);
    }
  }

  // Reads the value of a member the schema lacks and keeps nothing of it.
  bool DropValue(const StreamMember& m) {
    std::string what = "value of '" + m.name + "'";
    if (m.binaryType == NrbfBinaryType::String) return DropString(what);
    switch (m.type) {
      case NrbfPrimitive::TimeSpan:
      case NrbfPrimitive::DateTime: return in_.Skip(8, what);
      case NrbfPrimitive::Char: return DropChar(what);
      case NrbfPrimitive::Decimal: return DropDecimal(what);
      default: {
        NrbfValue ignored;
        return Value(m, ignored);
      }
    }
  }

  // A string member's value is a record in place: the string itself
  // (BinaryObjectString), null, or a reference to a string this object has
  // already given.
  bool DropString(const std::string& what) {
    size_t at = in_.Offset();
    uint8_t type = 0;
    if (!in_.Byte(type, what + ": record type")) return false;
    switch (static_cast<NrbfRecordType>(type)) {
      case NrbfRecordType::ObjectNull: return true;
      case NrbfRecordType::BinaryObjectString: {
        int32_t id = 0;
        if (!StringId(id, what)) return false;
        return in_.SkipString(limits_.maxValueStringBytes, what);
      }
      case NrbfRecordType::MemberReference: {
        int32_t id = 0;
        if (!in_.LittleEndian(id, what + ": referenced id")) return false;
        for (int32_t seen : stringIds_)
          if (seen == id) return true;
        return in_.Fail(what + ": refers to id " + std::to_string(id) + ", which is no string read before", at + 1);
      }
      default: return in_.Fail(what + ": record type " + Describe(type) + " is not a string", at);
    }
  }

  // The id of a dropped string: positive, not the root's, not given twice.
  bool StringId(int32_t& id, const std::string& what) {
    size_t at = in_.Offset();
    if (!in_.LittleEndian(id, what + ": object id")) return false;
    if (id <= 0 || id == rootId_) return in_.Fail(what + ": object id " + std::to_string(id) + " is not usable", at);
    for (int32_t seen : stringIds_)
      if (seen == id) return in_.Fail(what + ": object id " + std::to_string(id) + " is given twice", at);
    stringIds_.push_back(id);
    return true;
  }

  // A Char is one UTF-8 encoded UTF-16 unit: one to three bytes.
  bool DropChar(const std::string& what) {
    size_t at = in_.Offset();
    uint8_t lead = 0;
    if (!in_.Byte(lead, what)) return false;
    size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : 3;
    if (extra == 3) return in_.Fail(what + ": not a UTF-8 encoded character", at);
    for (size_t k = 0; k < extra; ++k) {
      uint8_t b = 0;
      if (!in_.Byte(b, what)) return false;
      if ((b & 0xC0) != 0x80) return in_.Fail(what + ": not a UTF-8 encoded character", at);
    }
    return true;
  }

  // A Decimal is its text, as a length-prefixed string ("-12.50").
  bool DropDecimal(const std::string& what) {
    size_t at = in_.Offset();
    std::string text;
    if (!in_.String(text, limits_.maxStringBytes, what)) return false;
    bool digit = false, point = false;
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c >= '0' && c <= '9') {
        digit = true;
      } else if (c == '.' && !point) {
        point = true;
      } else if (!(c == '-' && i == 0)) {
        digit = false;
        break;
      }
    }
    return digit ? true : in_.Fail(what + ": '" + text.substr(0, 40) + "' is not a decimal number", at);
  }

  template <class T>
  bool Read(const std::string& what, NrbfValue& out) {
    T v{};
    if (!in_.LittleEndian(v, what)) return false;
    out = v;
    return true;
  }

  // The stream ends here; like the .NET reader, whatever follows is left unread.
  bool MessageEnd(size_t at) {
    if (!object_) return in_.Fail("MessageEnd before the root object", at);
    return true;
  }

  const NrbfClassSchema* FindSchema(const std::string& name) const {
    for (const NrbfClassSchema& s : known_)
      if (s.className == name) return &s;
    return nullptr;
  }

  static std::string Describe(uint8_t type) {
    return std::to_string(type) + " (" + std::string(NrbfRecordName(type)) + ")";
  }
  static std::string DescribePrimitive(uint8_t p) {
    return std::to_string(p) + " (" + std::string(NrbfPrimitiveName(p)) + ")";
  }

  Cursor in_;
  std::span<const NrbfClassSchema> known_;
  const NrbfLimits& limits_;
  int32_t rootId_ = 0;
  std::vector<Library> libraries_;
  std::vector<int32_t> stringIds_;  // strings of dropped values read so far
  std::string libraryName_;
  std::optional<NrbfObject> object_;
};

}  // namespace

std::string NrbfReadResult::Describe() const { return "at byte " + std::to_string(errorOffset) + ": " + error; }

NrbfReadResult NrbfReader::Read(std::span<const uint8_t> bytes, std::span<const NrbfClassSchema> known,
                                const NrbfLimits& limits) {
  return Parser(bytes, known, limits).Run();
}

}  // namespace Engine::Serial
