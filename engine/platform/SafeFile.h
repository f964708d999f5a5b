#pragma once
// SafeFile: whole-file reads with a size cap, and crash-safe replacement of
// a file. POSIX (desktop, phones).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::Platform {

class SafeFile {
 public:
  enum class ReadStatus : int32_t { Ok, Missing, TooLarge, Failed };
  struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::vector<uint8_t> bytes;  // the whole file when Ok
    std::string error;           // what went wrong, for Failed and TooLarge
  };

  // Reads the whole file if it holds at most `maxBytes` bytes; never reads
  // more than maxBytes + 1.
  static ReadResult Read(const std::string& path, size_t maxBytes);

  // Replaces `path` with `bytes` so that a crash at any moment leaves either
  // the old file or the new one: writes TempPathOf(path) in the same folder,
  // flushes it to disk, renames it over `path` and flushes the folder.
  // Writes of the same path from any thread of the process never overlap
  // (they share the temporary file). Returns false with `error` set on
  // failure; the old file is then untouched and the temporary file removed.
  static bool WriteAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

  // The temporary sibling WriteAtomically writes first: path + ".tmp".
  static std::string TempPathOf(const std::string& path);
};

}  // namespace Engine::Platform
