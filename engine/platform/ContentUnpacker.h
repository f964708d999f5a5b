#pragma once
// ContentUnpacker: copies the content a phone's package carries into a folder
// of the app's own, where the game then reads it as plain files.
//
// The package holds the content folder's files and "content.list" beside
// them (android/app/build.gradle writes it): a first line "version V", then
// one path per line, relative to the content folder, '/' between folders.
// Blank lines are skipped; an absolute path, a ".." part, an empty part or a
// backslash is refused (logged with its line) and not copied.
//
// Unpack reads the list and the files through SDL_RWFromFile under `source`,
// a prefix: empty on a phone, where SDL reads a relative path from the
// package's assets, or a folder (desktops and tests take the same path). It
// writes them under `target`. The stamp "target/.unpacked" holds the version
// line of the last complete unpack and is written last, so an unpack that
// was cut short (the app killed, a full disk) is done again at the next
// start; so is one whose version differs (an update). An unpack first
// empties `target`, so files an update dropped go too.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Platform {

class ContentUnpacker {
 public:
  static constexpr std::string_view kListName = "content.list";
  static constexpr std::string_view kStampName = ".unpacked";

  struct Result {
    bool ok = false;        // `target` holds the listed content
    bool copied = false;    // false when the stamp showed it was there already
    int32_t files = 0;      // files copied
    int32_t refused = 0;    // list entries refused as unsafe
    std::string error;      // when not ok: what went wrong, and where
  };

  // Logs what it did ("unpacked N content files ...") or why it failed.
  static Result Unpack(const std::string& source, const std::string& target);

  // A list entry that stays inside the content folder.
  static bool IsSafeEntry(std::string_view path);
};

}  // namespace Engine::Platform
