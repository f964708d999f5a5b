/*
 * Brings a target folder up to date with a listed set of files, and leaves it alone when its stamp
 * already equals the list's version line. Unpack drives the helpers in a fixed order: read and
 * parse the list, compare the stamp, empty the target, copy file by file, write the stamp. The
 * helpers that can fail the unpack pass their reason back in an error string, and the first
 * failure ends it. Reads go through SDL, while emptying and renaming use std::filesystem, so the
 * target must be a real folder on disk.
 */
#include "engine/platform/ContentUnpacker.h"

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::Platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kVersionPrefix = "version ";
// Nothing we ship comes near this; a bigger "list" is not ours.
constexpr Sint64 kMaxListBytes = 4 * 1024 * 1024;

// An empty prefix must not add a slash: "/a.txt" would be an absolute path instead of one relative
// to the package's assets.
std::string Under(const std::string& prefix, std::string_view path) {
  if (prefix.empty()) return std::string(path);
  return prefix + "/" + std::string(path);
}

std::string SdlError() {
  const char* e = SDL_GetError();
  return e && *e ? e : "unknown error";
}

// The whole file through SDL (the package's assets on a phone); nullopt with
// `error` set when it cannot be read.
std::optional<std::string> ReadAll(const std::string& path, Sint64 maxBytes, std::string& error) {
  SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
  if (!in) {
    error = "cannot open \"" + path + "\": " + SdlError();
    return std::nullopt;
  }
  std::string bytes;
  const Sint64 size = SDL_RWsize(in);
  if (size > maxBytes) {
    error = "\"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes";
    SDL_RWclose(in);
    return std::nullopt;
  }
  if (size > 0) bytes.resize(static_cast<size_t>(size));
  size_t got = 0;
  // SDL_RWread may return less than asked, so this reads on until the buffer is full. 0 means the
  // end or an error; the count check after the loop catches both when bytes are still owed.
  while (got < bytes.size()) {
    size_t n = SDL_RWread(in, bytes.data() + got, 1, bytes.size() - got);
    if (n == 0) break;
    got += n;
  }
  SDL_RWclose(in);
  if (got != bytes.size()) {
    error = "cannot read \"" + path + "\" (" + std::to_string(got) + " of " + std::to_string(bytes.size()) +
            " bytes): " + SdlError();
    return std::nullopt;
  }
  return bytes;
}

// Copies `from` (through SDL) to the plain file `to`, its folders made first.
bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  fs::create_directories(fs::path(to).parent_path(), ec);
  if (ec) {
    error = "cannot make the folder of \"" + to + "\": " + ec.message();
    return false;
  }
  SDL_RWops* in = SDL_RWFromFile(from.c_str(), "rb");
  if (!in) {
    error = "cannot open \"" + from + "\": " + SdlError();
    return false;
  }
  SDL_RWops* out = SDL_RWFromFile(to.c_str(), "wb");
  if (!out) {
    error = "cannot write \"" + to + "\": " + SdlError();
    SDL_RWclose(in);
    return false;
  }
  // Kept to notice a read that stops early, since SDL_RWread returns 0 both at the end and on an
  // error. A negative size means SDL does not know it, and the comparison below is then skipped.
  const Sint64 size = SDL_RWsize(in);
  std::vector<char> buffer(64 * 1024);
  Sint64 copied = 0;
  bool ok = true;
  while (ok) {
    size_t n = SDL_RWread(in, buffer.data(), 1, buffer.size());
    if (n == 0) break;
    ok = SDL_RWwrite(out, buffer.data(), 1, n) == n;
    copied += static_cast<Sint64>(n);
  }
  SDL_RWclose(in);
  // Closing flushes: a full disk may show only here.
  ok = SDL_RWclose(out) == 0 && ok;
  if (!ok) {
    error = "cannot write \"" + to + "\": " + SdlError();
    return false;
  }
  if (size >= 0 && copied != size) {
    error = "cannot read \"" + from + "\" (" + std::to_string(copied) + " of " + std::to_string(size) + " bytes)";
    return false;
  }
  return true;
}

// The stamp's version line, or empty when there is none.
std::string StampOf(const std::string& target) {
  // A stamp that cannot be read counts as none. ParseList never returns an empty version, so the
  // empty string given here cannot match and the unpack goes ahead.
  std::string ignored;
  auto stamp = ReadAll(target + "/" + std::string(ContentUnpacker::kStampName), 4096, ignored);
  return stamp ? *stamp : std::string();
}

// Written beside and renamed into place, so a torn stamp never matches.
bool WriteStamp(const std::string& target, const std::string& version, std::string& error) {
  const std::string stamp = target + "/" + std::string(ContentUnpacker::kStampName);
  const std::string part = stamp + ".part";
  SDL_RWops* out = SDL_RWFromFile(part.c_str(), "wb");
  bool ok = out && SDL_RWwrite(out, version.data(), 1, version.size()) == version.size();
  // The close stands before the && so that it runs even when the write failed; the other way round
  // the handle would leak.
  if (out) ok = SDL_RWclose(out) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(part, stamp, ec);
  if (!ok || ec) {
    error = "cannot write \"" + stamp + "\": " + (ec ? ec.message() : SdlError());
    return false;
  }
  return true;
}

struct ContentList {
  std::string version;  // the whole first line
  std::vector<std::string> files;
  // Entries turned down by IsSafeEntry; they do not make the parse fail.
  int32_t refused = 0;
};

std::optional<ContentList> ParseList(const std::string& text, const std::string& name, std::string& error) {
  ContentList list;
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its newline; pos then ends up past the text and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Lets a list with CRLF line ends work; the '\r' would otherwise become part of the version
    // and of each file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1) {
      // The length test refuses a bare "version " that has the prefix but no value.
      if (!line.starts_with(kVersionPrefix) || line.size() == kVersionPrefix.size()) {
        error = name + ":1: the first line is not \"version V\"";
        return std::nullopt;
      }
      list.version = line;
      continue;
    }
    if (line.empty()) continue;
    if (!ContentUnpacker::IsSafeEntry(line)) {
      Log::Error(name + ":" + std::to_string(lineNumber) + ": \"" + line +
                 "\" is not a path inside the content folder; not unpacked");
      ++list.refused;
      continue;
    }
    list.files.push_back(std::move(line));
  }
  // Only an empty text gets here without a version: a first line either sets it or returns an
  // error.
  if (list.version.empty()) {
    error = name + " is empty";
    return std::nullopt;
  }
  return list;
}

}  // namespace

bool ContentUnpacker::IsSafeEntry(std::string_view path) {
  // A colon can name a drive on Windows, and a NUL would cut the path short once it is passed on
  // through c_str().
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
    return false;
  // An entry with the stamp's name would put a stamp in place before the copy is complete. Only
  // the top level matters here, so "a/.unpacked" is allowed.
  if (path == kStampName || path == kListName) return false;
  size_t pos = 0;
  // The <= makes a trailing slash count: for "a/" pos reaches 2, the size, and the empty part
  // found there is refused.
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(pos, end - pos);
    if (part.empty() || part == "." || part == "..") return false;
    pos = end + 1;
  }
  return true;
}

ContentUnpacker::Result ContentUnpacker::Unpack(const std::string& source, const std::string& target) {
  Result result;
  // Takes its text by value, so result.error itself can be passed in. The result returned keeps
  // the counts reached so far.
  auto fail = [&](std::string why) {
    result.error = std::move(why);
    Log::Error("cannot unpack the game's content into " + target + ": " + result.error);
    return result;
  };
  if (target.empty()) return fail("no folder to unpack into");
  const std::string listPath = Under(source, kListName);
  auto text = ReadAll(listPath, kMaxListBytes, result.error);
  if (!text) return fail(result.error);
  auto list = ParseList(*text, listPath, result.error);
  if (!list) return fail(result.error);
  result.refused = list->refused;
  // Only the version lines are compared; the files in the target are not looked at.
  if (StampOf(target) == list->version) {
    result.ok = true;
    return result;
  }

  std::error_code ec;
  // Comes after the list is read and parsed, so a missing or malformed list leaves the earlier
  // content in place. It removes the old stamp too, so a copy that stops half-way cannot pass for
  // a complete one.
  fs::remove_all(target, ec);
  if (ec) return fail("cannot empty the folder: " + ec.message());
  fs::create_directories(target, ec);
  if (ec) return fail("cannot make the folder: " + ec.message());
  for (const std::string& file : list->files) {
    if (!CopyFile(Under(source, file), target + "/" + file, result.error)) return fail(result.error);
    ++result.files;
  }
  if (!WriteStamp(target, list->version, result.error)) return fail(result.error);
  result.ok = true;
  result.copied = true;
  Log::Info("unpacked " + std::to_string(result.files) + " content files (" + list->version + ") into " + target);
  return result;
}

}  // namespace Engine::Platform
