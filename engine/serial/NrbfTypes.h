#pragma once
// The part of MS-NRBF (.NET binary serialization streams) that the game's
// data files use: one object of a known class whose members are all
// primitives, written as
//   SerializedStreamHeader, BinaryLibrary, ClassWithMembersAndTypes,
//   the member values, MessageEnd.
// All integers in the stream are little-endian.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Serial {

// Record type tags (the first byte of every record).
enum class NrbfRecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member's type is described in a class record.
enum class NrbfBinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// Primitive types. The ones a schema may use are those with a fixed size
// (see NrbfPrimitiveSize); Char, Decimal, TimeSpan, DateTime, Null and
// String are not supported.
enum class NrbfPrimitive : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Size in bytes of a supported primitive's value; 0 for an unsupported one.
constexpr size_t NrbfPrimitiveSize(NrbfPrimitive p) {
  switch (p) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte: return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16: return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single: return 4;
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::Double: return 8;
    default: return 0;
  }
}

std::string_view NrbfRecordName(uint8_t recordType);
std::string_view NrbfPrimitiveName(uint8_t primitive);

// One member value; the alternative matches the member's primitive type.
using NrbfValue = std::variant<bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float,
                               double>;

// True when `value` holds the alternative that `type` is stored as.
bool NrbfValueMatches(const NrbfValue& value, NrbfPrimitive type);

struct NrbfMember {
  std::string name;
  NrbfPrimitive type = NrbfPrimitive::Boolean;
};

// A class the reader accepts: its full name and its members in stream order.
// Names are compared byte for byte.
struct NrbfClassSchema {
  std::string className;
  std::vector<NrbfMember> members;
};

// A decoded object: which class, from which library, and one slot per member
// of the class's schema, in schema order. A slot is empty when the stream
// does not have that member (a file from another version of the class); the
// class then keeps its own default for it.
struct NrbfObject {
  std::string className;
  std::string libraryName;
  std::vector<std::optional<NrbfValue>> values;
};

}  // namespace Engine::Serial
