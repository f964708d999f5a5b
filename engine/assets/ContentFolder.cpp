#include "engine/assets/ContentFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {
std::string& chosen() {
  static std::string folder;
  return folder;
}

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}
}  // namespace

void ContentFolder::Use(std::string folder) { chosen() = std::move(folder); }

const std::string& ContentFolder::Current() {
  if (chosen().empty()) chosen() = Default();
  return chosen();
}

std::string ContentFolder::Default() {
  if (const char* env = std::getenv("MH_CONTENT_DIR"); env && *env) return env;
#ifdef MH_SOURCE_CONTENT_DIR
  if (IsFolder(MH_SOURCE_CONTENT_DIR)) return MH_SOURCE_CONTENT_DIR;
#endif
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path dir = exe.parent_path();
    for (const auto& candidate : {dir / "content", dir.parent_path() / "share" / "mimic-heist" / "content"})
      if (IsFolder(candidate)) return candidate.string();
  }
  return "content";
}

}  // namespace Engine
