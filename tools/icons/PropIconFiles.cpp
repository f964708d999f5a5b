/*
 * Finds the prop templates of a content folder, derives an icon name from each template path and
 * writes an icon as a PNG with a sprite file that points to it. The name is the link between them:
 * both output files and the texture path are built from it.
 */
#include "tools/icons/PropIconFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace Tools {
namespace fs = std::filesystem;

std::string PropIconFiles::IconName(const std::string& templatePath) {
  const std::string stem = fs::path(templatePath).stem().string();
  std::string name;
  for (size_t i = 0; i < stem.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(stem[i]);
    // A capital starts a word unless it follows another capital ("TV" stays "tv").
    const bool startsWord = std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(stem[i - 1]));
    // Each earlier character has added to the name, so back() is valid once i > 0. "Lamp_Post"
    // gives "lamp_post", without a doubled underscore.
    if (startsWord && name.back() != '_') name += '_';
    name += static_cast<char>(std::tolower(c));
  }
  return name;
}

std::vector<std::string> PropIconFiles::FindProps(const std::string& contentRoot) {
  std::vector<std::string> found;
  // With an error code, a missing props folder gives an empty list instead of an exception.
  std::error_code ec;
  const fs::path props = fs::path(contentRoot) / "props";
  for (const auto& theme : fs::directory_iterator(props, ec)) {
    if (!theme.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(theme.path(), ec))
      if (file.is_regular_file() && file.path().extension() == ".json")
        found.push_back("props/" + theme.path().filename().string() + "/" + file.path().filename().string());
  }
  // Directory order is unspecified; sorting makes runs repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

bool PropIconFiles::Write(const Engine::Screenshot& icon, const std::string& outDir, const std::string& templatePath,
                          std::string& why) {
  const std::string name = IconName(templatePath);
  std::error_code ec;
  fs::create_directories(outDir, ec);
  const std::string png = (fs::path(outDir) / (name + ".png")).string();
  if (!icon.WritePng(png)) {
    why = "cannot write \"" + png + "\"";
    return false;
  }
  const std::string sprite = (fs::path(outDir) / (name + ".sprite.json")).string();
  std::ofstream out(sprite, std::ios::trunc);
  std::string words = name;
  std::replace(words.begin(), words.end(), '_', ' ');
  // The texture path uses kIconFolder, not outDir, so outDir must be that folder of the content
  // root for the sprite to find its image.
  out << "// Picker icon of the " << words << " disguise, rendered from " << templatePath << " by tools/render-icons.\n"
      << "{\"kind\": \"Sprite\", \"fields\": {\"texture\": \"" << kIconFolder << "/" << name << ".png\"}}\n";
  // Closing flushes, so the check below also catches late write errors.
  out.close();
  if (!out) {
    why = "cannot write \"" + sprite + "\"";
    return false;
  }
  return true;
}

}  // namespace Tools
