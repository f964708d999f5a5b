// libFuzzer target for the settings-file reader. Built and run by
// tools/fuzz/settings-reader (clang, not part of the CMake build).
// Besides "no crash, leak or sanitizer report" it checks that the reader
// fails with a message inside the input, and that whatever it accepts
// writes back to a stream it accepts again with the same result.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NrbfReadResult first = NrbfReader::Read({data, size}, Known());
  if (!first.Ok()) {
    if (first.error.empty() || first.errorOffset > size) std::abort();
    return 0;
  }
  const NrbfClassSchema& schema = SchemaOf(*first.object);
  std::vector<uint8_t> written = NrbfWriter::Write(schema, first.object->libraryName, first.object->values);
  NrbfReadResult second = NrbfReader::Read(written, Known());
  if (!second.Ok() || second.object->className != first.object->className ||
      second.object->libraryName != first.object->libraryName)
    std::abort();
  if (NrbfWriter::Write(schema, second.object->libraryName, second.object->values) != written) std::abort();
  if (first.object->className == Orlix::GameData::Loader::SettingData::Schema().className) {
    Orlix::GameData::Loader::SettingData settings;
    settings.FromNrbf(*first.object);
  }
  return 0;
}
