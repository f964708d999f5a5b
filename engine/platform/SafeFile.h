#pragma once
// SafeFile: every file the game reads from or writes to its data folder goes
// through here, so that no file there can hang, redirect or tear a read or a
// write. POSIX (desktop, phones).
//  - Nothing blocks on opening: a named pipe, a device or a socket where a
//    file is expected is refused, as is a symbolic link in the file's own
//    place (a link is never followed out of the folder).
//  - A replacement is written to a fresh temporary sibling created
//    exclusively, flushed to disk, closed and checked before it is renamed
//    over the file; on any failure the old file stays as it was.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::Platform {

class SafeFile {
 public:
  // What stands at a path, the last link not followed.
  enum class Kind : int32_t { Missing, Regular, Folder, Link, Pipe, Device, Socket, Unknown };
  static Kind KindOf(const std::string& path);
  // "a folder", "a symbolic link", "a named pipe (FIFO)", ... for messages.
  static std::string Describe(Kind kind);

  enum class ReadStatus : int32_t {
    Ok,
    Missing,
    TooLarge,
    NotAFile,  // something other than a regular file stands there; `kind` says what
    Failed,    // the file exists but cannot be read; `errorNumber` says why
  };
  struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::vector<uint8_t> bytes;  // the whole file when Ok
    std::string error;           // what went wrong, for every status but Ok and Missing
    Kind kind = Kind::Unknown;   // for NotAFile
    int errorNumber = 0;         // errno, for Failed
  };

  // Reads the whole file if it holds at most `maxBytes` bytes; never reads
  // more than maxBytes + 1. Never blocks on opening.
  static ReadResult Read(const std::string& path, size_t maxBytes);

  // Replaces `path` with `bytes` so that a crash at any moment leaves either
  // the old file or the new one: writes a new temporary sibling (TempPrefixOf
  // plus a unique suffix, created exclusively, never through a link), flushes
  // it to disk, closes and checks it, renames it over `path` and flushes the
  // folder. Whatever stood at `path` (a link included) is replaced, never
  // written through. Writes of one path from the threads of this process take
  // turns. Returns false with `error` set on failure; the old file is then
  // untouched and the temporary file removed.
  static bool WriteAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

  // Appends `bytes` to `path` (created if missing) in one piece: when the
  // write fails part way, the file is cut back to its old length. Refuses
  // anything but a regular file, without blocking. Not flushed to disk: a
  // power cut may lose the last appends, never earlier ones.
  static bool Append(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

  // Append in two halves, for a writer that keeps its file open: opens `path`
  // for appending as Append does (returns the descriptor, or -1 with `error`
  // set), and appends to an open descriptor in one piece, cutting a partial
  // write off. The caller closes the descriptor.
  static int OpenForAppend(const std::string& path, std::string& error);
  static bool AppendTo(int fd, const std::string& path, std::span<const uint8_t> bytes, std::string& error);

  // The start of the temporary siblings' names: path + ".tmp".
  static std::string TempPrefixOf(const std::string& path);
  // Removes what a killed writer may have left beside `path`: its temporary
  // siblings (and an older build's path + ".tmp"), never a folder. Returns how
  // many went.
  static int RemoveLeftoverTemps(const std::string& path);

  // Tests only: replaces ::write for the data written by WriteAtomically and
  // Append (null puts ::write back). A fake that fails with ENOSPC is a full disk.
  using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
  static void SetWriteFunctionForTests(WriteFunction write);
};

}  // namespace Engine::Platform
