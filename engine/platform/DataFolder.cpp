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

std::string WithoutTrailingSlash(std::string p) {
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p;
}
}  // namespace

std::string DataFolder::Default() {
  char* pref = SDL_GetPrefPath("MimicHeist", "MimicHeist");
  if (!pref) {
    Log::Warning(std::string("no per-user data folder (") + SDL_GetError() + "); using the current folder");
    return ".";
  }
  std::string p = WithoutTrailingSlash(pref);
  SDL_free(pref);
  return p;
}

bool DataFolder::Use(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    Log::Error("cannot use the data folder \"" + folder + "\": " + (ec ? ec.message() : "not a folder"));
    return false;
  }
  current() = WithoutTrailingSlash(folder);
  return true;
}

const std::string& DataFolder::Path() {
  if (current().empty()) current() = Default();
  return current();
}

std::string DataFolder::File(const std::string& name) { return Path() + "/" + name; }

}  // namespace Engine::Platform
