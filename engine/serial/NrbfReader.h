#pragma once
// NrbfReader: a strict, bounded reader of the MS-NRBF streams NrbfWriter
// writes (and .NET BinaryFormatter writes for the same classes).
//
// Contract:
//  - The stream must be: SerializedStreamHeader (major 1, minor 0, header
//    id -1), any BinaryLibrary records, one ClassWithMembersAndTypes whose
//    object id is the header's root id, its primitive member values, and
//    MessageEnd. Bytes after MessageEnd are not read (as in .NET).
//  - The class must be one of `known`, matched by exact class name. Its
//    members are matched by name, as the .NET reader matches them, so a file
//    from another version of the class reads: the members may come in any
//    order, a member of the schema may be missing (its slot stays empty),
//    and a member the schema lacks is read and dropped if it is a primitive
//    (any, Char, Decimal, TimeSpan and DateTime included) or a string (the
//    string in place, null, or a reference to a string given before). A
//    schema member must have its schema type; a member holding an object
//    (an enum included: .NET too refuses a type this version lacks) or an
//    array is refused; no name may appear twice. A Boolean byte other
//    than 0 reads as true. No type is ever looked up from a name in the
//    stream; the library name is only reported.
//  - Nothing is allocated from a size read from the stream beyond the bytes
//    that remain; strings and record counts are capped by NrbfLimits; the
//    reader does not recurse.
//  - Anything else fails with a message and the byte offset where the
//    problem was found (truncation, unknown classes, members of another
//    type, arrays, objects, method calls, references to no string, ...).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/serial/NrbfTypes.h"

namespace Engine::Serial {

struct NrbfLimits {
  size_t maxStringBytes = 1024;  // longest class, member or library name
  size_t maxRecords = 32;        // records after the header, message end included
  size_t maxLibraries = 4;
  size_t maxMembers = 64;        // members of the class record
  size_t maxValueStringBytes = 64 * 1024;  // longest string value (passed over, never kept)
};

struct NrbfReadResult {
  std::optional<NrbfObject> object;  // set on success
  std::string error;                 // empty on success
  size_t errorOffset = 0;            // byte offset of the problem

  bool Ok() const { return object.has_value(); }
  // "at byte N: <error>", for log lines.
  std::string Describe() const;
};

class NrbfReader {
 public:
  static NrbfReadResult Read(std::span<const uint8_t> bytes, std::span<const NrbfClassSchema> known,
                             const NrbfLimits& limits = {});
};

}  // namespace Engine::Serial
