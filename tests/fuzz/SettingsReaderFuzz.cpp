// libFuzzer target for the settings-file reader. Built and run by
// tools/fuzz/settings-reader (clang, not part of the CMake build).
// Besides "no crash, leak or sanitizer report" it checks that the reader
// fails with a message inside the input, and that whatever it accepts
// (members it lacks filled with zeros) writes back to a stream it accepts
// again in full with the same result.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/gamedata/SettingData.h"

namespace {

using namespace Engine::Serial;

// The settings class, and one with every primitive so every value path runs.
const std::vector<NrbfClassSchema>& Known() {
  static const std::vector<NrbfClassSchema> known{
      Orlix::GameData::Loader::SettingData::Schema(),
      {"Fuzz.AllPrimitives",
       {{"b", NrbfPrimitive::Boolean}, {"u8", NrbfPrimitive::Byte}, {"i8", NrbfPrimitive::SByte},
        {"i16", NrbfPrimitive::Int16}, {"u16", NrbfPrimitive::UInt16}, {"i32", NrbfPrimitive::Int32},
        {"u32", NrbfPrimitive::UInt32}, {"i64", NrbfPrimitive::Int64}, {"u64", NrbfPrimitive::UInt64},
        {"f", NrbfPrimitive::Single}, {"d", NrbfPrimitive::Double}}}};
  return known;
}

const NrbfClassSchema& SchemaOf(const NrbfObject& object) {
  for (const NrbfClassSchema& s : Known())
    if (s.className == object.className) return s;
  std::abort();  // the reader returned a class it was not given
}

// Zero of a supported primitive type, stored as the alternative the writer
// expects for it.
NrbfValue Zero(NrbfPrimitive type) {
  switch (type) {
    case NrbfPrimitive::Boolean: return false;
    case NrbfPrimitive::Byte: return uint8_t{0};
    case NrbfPrimitive::SByte: return int8_t{0};
    case NrbfPrimitive::Int16: return int16_t{0};
    case NrbfPrimitive::UInt16: return uint16_t{0};
    case NrbfPrimitive::Int32: return int32_t{0};
    case NrbfPrimitive::UInt32: return uint32_t{0};
    case NrbfPrimitive::Int64: return int64_t{0};
    case NrbfPrimitive::UInt64: return uint64_t{0};
    case NrbfPrimitive::Single: return 0.0f;
    case NrbfPrimitive::Double: return 0.0;
    default: std::abort();
  }
}

// The object's values with a zero for every member the stream lacked, so it
// can be written back in full. Aborts when a value does not match its member.
std::vector<NrbfValue> Complete(const NrbfClassSchema& schema, const NrbfObject& object) {
  if (object.values.size() != schema.members.size()) std::abort();
  std::vector<NrbfValue> values;
  for (size_t i = 0; i < schema.members.size(); ++i) {
    values.push_back(object.values[i].value_or(Zero(schema.members[i].type)));
    if (!NrbfValueMatches(values.back(), schema.members[i].type)) std::abort();
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NrbfReadResult first = NrbfReader::Read({data, size}, Known());
  if (!first.Ok()) {
    if (first.error.empty() || first.errorOffset > size) std::abort();
    return 0;
  }
  const NrbfClassSchema& schema = SchemaOf(*first.object);
  const std::vector<NrbfValue> complete = Complete(schema, *first.object);
  std::vector<uint8_t> written = NrbfWriter::Write(schema, first.object->libraryName, complete);
  NrbfReadResult second = NrbfReader::Read(written, Known());
  if (!second.Ok() || second.object->className != first.object->className ||
      second.object->libraryName != first.object->libraryName)
    std::abort();
  for (size_t i = 0; i < complete.size(); ++i)
    if (!second.object->values[i]) std::abort();
  if (NrbfWriter::Write(schema, second.object->libraryName, Complete(schema, *second.object)) != written)
    std::abort();
  if (first.object->className == Orlix::GameData::Loader::SettingData::Schema().className) {
    Orlix::GameData::Loader::SettingData settings;
    settings.FromNrbf(*first.object);
  }
  return 0;
}
