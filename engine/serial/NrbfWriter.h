#pragma once
// NrbfWriter: writes one object of a schema class as a complete MS-NRBF
// stream (header, library, class with members and types, values, end), the
// same bytes a .NET BinaryFormatter writes for that class.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serial/NrbfTypes.h"

namespace Engine::Serial {

class NrbfWriter {
 public:
  // Object id of the root object and library id of its library in every
  // stream we write (what BinaryFormatter uses for a single object).
  static constexpr int32_t RootObjectId = 1;
  static constexpr int32_t LibraryId = 2;

  // `values` must hold one value per schema member, each of the member's
  // type, and every member type must be a supported primitive (asserted).
  // `libraryName` is the full name of the code library that defines the
  // class ("Name, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null").
  static std::vector<uint8_t> Write(const NrbfClassSchema& schema, std::string_view libraryName,
                                    std::span<const NrbfValue> values);
};

}  // namespace Engine::Serial
