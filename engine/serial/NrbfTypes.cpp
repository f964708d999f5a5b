/*
 * Maps raw stream bytes to printable names and checks that a value is stored in the form its
 * declared type calls for. The two name lookups take plain bytes, so a tag can be named before it
 * is known to be valid. The match check ties NrbfValue's alternatives to the type codes, and
 * NrbfWriter asserts it for each value before writing that value.
 */
#include "engine/serial/NrbfTypes.h"

namespace Engine::Serial {

// The enum has a fixed uint8_t base, so casting any byte is well defined even when no enumerator
// has that value. The codes have gaps: 18 to 20 match no case and come out as "unknown". The views
// point at string literals, so they stay valid for the whole run.
std::string_view NrbfRecordName(uint8_t recordType) {
  switch (static_cast<NrbfRecordType>(recordType)) {
    case NrbfRecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case NrbfRecordType::ClassWithId: return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case NrbfRecordType::ClassWithMembers: return "ClassWithMembers";
    case NrbfRecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString: return "BinaryObjectString";
    case NrbfRecordType::BinaryArray: return "BinaryArray";
    case NrbfRecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case NrbfRecordType::MemberReference: return "MemberReference";
    case NrbfRecordType::ObjectNull: return "ObjectNull";
    case NrbfRecordType::MessageEnd: return "MessageEnd";
    case NrbfRecordType::BinaryLibrary: return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case NrbfRecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case NrbfRecordType::ArraySingleObject: return "ArraySingleObject";
    case NrbfRecordType::ArraySingleString: return "ArraySingleString";
    case NrbfRecordType::MethodCall: return "MethodCall";
    case NrbfRecordType::MethodReturn: return "MethodReturn";
  }
  return "unknown";
}

// Also names the types for which NrbfPrimitiveSize returns 0, such as Char and Decimal. Codes 0
// and 4 have no enumerator and give "unknown".
std::string_view NrbfPrimitiveName(uint8_t primitive) {
  switch (static_cast<NrbfPrimitive>(primitive)) {
    case NrbfPrimitive::Boolean: return "Boolean";
    case NrbfPrimitive::Byte: return "Byte";
    case NrbfPrimitive::Char: return "Char";
    case NrbfPrimitive::Decimal: return "Decimal";
    case NrbfPrimitive::Double: return "Double";
    case NrbfPrimitive::Int16: return "Int16";
    case NrbfPrimitive::Int32: return "Int32";
    case NrbfPrimitive::Int64: return "Int64";
    case NrbfPrimitive::SByte: return "SByte";
    case NrbfPrimitive::Single: return "Single";
    case NrbfPrimitive::TimeSpan: return "TimeSpan";
    case NrbfPrimitive::DateTime: return "DateTime";
    case NrbfPrimitive::UInt16: return "UInt16";
    case NrbfPrimitive::UInt32: return "UInt32";
    case NrbfPrimitive::UInt64: return "UInt64";
    case NrbfPrimitive::Null: return "Null";
    case NrbfPrimitive::String: return "String";
  }
  return "unknown";
}

// The test is on the exact alternative, with no conversion: an int32_t holding 5 does not match
// Int64, because it would be written as 4 bytes where the type takes 8.
bool NrbfValueMatches(const NrbfValue& value, NrbfPrimitive type) {
  switch (type) {
    case NrbfPrimitive::Boolean: return std::holds_alternative<bool>(value);
    case NrbfPrimitive::Byte: return std::holds_alternative<uint8_t>(value);
    case NrbfPrimitive::SByte: return std::holds_alternative<int8_t>(value);
    case NrbfPrimitive::Int16: return std::holds_alternative<int16_t>(value);
    case NrbfPrimitive::UInt16: return std::holds_alternative<uint16_t>(value);
    case NrbfPrimitive::Int32: return std::holds_alternative<int32_t>(value);
    case NrbfPrimitive::UInt32: return std::holds_alternative<uint32_t>(value);
    case NrbfPrimitive::Int64: return std::holds_alternative<int64_t>(value);
    case NrbfPrimitive::UInt64: return std::holds_alternative<uint64_t>(value);
    case NrbfPrimitive::Single: return std::holds_alternative<float>(value);
    case NrbfPrimitive::Double: return std::holds_alternative<double>(value);
    // The types of size 0 in NrbfPrimitiveSize end here, so a newly supported type has to be added
    // to both switches.
    default: return false;
  }
}

}  // namespace Engine::Serial
