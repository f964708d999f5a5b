#include "engine/platform/InstalledContent.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/ContentUnpacker.h"

namespace Engine::Platform {
namespace {

[[maybe_unused]] bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

}  // namespace

std::string InstalledContent::Find() {
#ifdef __ANDROID__
  // The files stay in the package (compressed, no paths); the game reads
  // plain files, so they are copied out once.
  const char* internal = SDL_AndroidGetInternalStoragePath();
  if (!internal) {
    Log::Error(std::string("no internal storage to unpack the game's content into: ") + SDL_GetError());
    return {};
  }
  // A folder of its own: the data files live at the top of the internal
  // storage, and SDL looks there before the assets for a relative path.
  const std::string target = std::string(internal) + "/content";
  return ContentUnpacker::Unpack("", target).ok ? target : std::string();
#else
  char* base = SDL_GetBasePath();  // the executable's folder, with a trailing slash
  if (!base) return {};
  const std::filesystem::path dir = std::filesystem::path(base).parent_path();
  SDL_free(base);
  for (const auto& candidate : {dir / "content", dir.parent_path() / "share" / "mimic-heist" / "content"})
    if (IsFolder(candidate)) return candidate.string();
  return {};
#endif
}

}  // namespace Engine::Platform
