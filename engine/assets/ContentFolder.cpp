/*
 * Settles the content folder on the first call of Current and keeps it. A finder or environment
 * variable set later has no effect, unless Use clears the choice with an empty string.
 */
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

std::function<std::string()>& installedFinder() {
  static std::function<std::string()> find;
  return find;
}

[[maybe_unused]] bool IsFolder(const std::filesystem::path& p) {
  // With an error code, a path that cannot be examined counts as no folder instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}
}  // namespace

void ContentFolder::Use(std::string folder) { chosen() = std::move(folder); }

const std::string& ContentFolder::Current() {
  if (chosen().empty()) chosen() = Default();
  return chosen();
}

void ContentFolder::SetInstalledFinder(std::function<std::string()> find) { installedFinder() = std::move(find); }

std::string ContentFolder::Default() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("MH_CONTENT_DIR"); env && *env) return env;
#ifdef MH_SOURCE_CONTENT_DIR
  if (IsFolder(MH_SOURCE_CONTENT_DIR)) return MH_SOURCE_CONTENT_DIR;
#endif
  if (installedFinder())
    if (std::string installed = installedFinder()(); !installed.empty()) return installed;
  return "content";
}

}  // namespace Engine
