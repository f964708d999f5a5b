/*
 * Settles on one data folder for the run and builds file paths in it. The choice lives in a single
 * static string: Use sets it, or the first Path call fills it from Default, which may move an
 * older folder into place. Use therefore has to come before the first Path or File call to keep
 * Default from running.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine::Platform {
namespace {
std::string& current() {
  static std::string path;
  return path;
}

// The size test keeps a root "/" whole; "/a//" becomes "/a".
std::string WithoutTrailingSlash(std::string p) {
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p;
}

// The per-user folder is <platform root>/<studio>/<game>.
constexpr const char* kStudio = "QuietStep";
constexpr const char* kGame = "MimicHeist";
// Earlier versions named the folder after the game twice.
constexpr const char* kOldStudio = "MimicHeist";

// A missing folder holds nothing. One that cannot be listed counts as holding something, because
// is_empty returns false on an error.
bool HoldsAnything(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) && !std::filesystem::is_empty(folder, ec);
}
}  // namespace

std::string DataFolder::Default() {
  char* pref = SDL_GetPrefPath(kStudio, kGame);
  if (!pref) {
    Log::Warning(std::string("no per-user data folder (") + SDL_GetError() + "); using the current folder");
    return ".";
  }
  // SDL ends the path with a separator; left there, filename() below would be empty and never
  // equal kGame.
  std::string p = WithoutTrailingSlash(pref);
  SDL_free(pref);
  // Platforms whose folder ignores the names (phones) have no old folder.
  std::filesystem::path folder(p);
  if (folder.filename() != kGame || folder.parent_path().filename() != kStudio) return p;
  // From root/kStudio/kGame two steps up give the root, and the old folder is
  // root/kOldStudio/kGame.
  std::filesystem::path old = folder.parent_path().parent_path() / kOldStudio / kGame;
  return TakeOver(old.string(), p);
}

std::string DataFolder::TakeOver(const std::string& oldFolder, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!HoldsAnything(oldFolder)) return folder;
  if (HoldsAnything(folder)) {
    Log::Warning("the data folder " + folder + " is in use; the folder of an earlier version, " + oldFolder +
                 ", is left as it is");
    return folder;
  }
  fs::remove(folder, ec);  // empty: the rename puts the old folder in its place
  // A failed removal is not an answer yet: the rename decides, and only its error counts.
  ec.clear();
  fs::rename(oldFolder, folder, ec);
  if (ec) {
    Log::Warning("cannot move the data folder " + oldFolder + " to " + folder + " (" + ec.message() +
                 "); using it where it is");
    return oldFolder;
  }
  fs::remove(fs::path(oldFolder).parent_path(), ec);  // the old studio folder, when now empty
  Log::Info("moved the data folder " + oldFolder + " to " + folder);
  return folder;
}

bool DataFolder::Use(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    Log::Error("cannot use the data folder \"" + folder + "\": " + (ec ? ec.message() : "not a folder"));
    return false;
  }
  // Set only once the folder is known to exist, so a failed Use keeps the earlier choice.
  current() = WithoutTrailingSlash(folder);
  return true;
}

const std::string& DataFolder::Path() {
  if (current().empty()) current() = Default();
  return current();
}

std::string DataFolder::File(const std::string& name) { return Path() + "/" + name; }

}  // namespace Engine::Platform
