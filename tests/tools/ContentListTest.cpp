// The phone package's content list (tools/android/content_list.py, run by the
// Gradle build) and the game's unpacker agree: the shipped content, listed and
// unpacked, arrives whole; the version line moves with any content change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ContentUnpacker.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Platform::ContentUnpacker;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes folder/content.list as the Gradle build does; false when the script failed.
bool WriteList(const std::string& folder, const std::string& versionCode = "7") {
  // The quotes keep a folder path with spaces in one argument.
  const std::string command = std::string(PYTHON3) + " " + CONTENT_LIST_SCRIPT + " '" + folder + "' '" + folder +
                              "/content.list' " + versionCode;
  return std::system(command.c_str()) == 0;
}

// Without a line break `find` gives npos, so the whole text comes back; a missing list gives an
// empty string.
std::string VersionLine(const std::string& folder) {
  std::string text = ReadText(folder + "/content.list");
  return text.substr(0, text.find('\n'));
}

TEST(ContentList, TheShippedContentListedAndUnpackedArrivesWhole) {
  Engine::LogCapture log;
  TempFolder root;
  // The list is written into a copy, so the source tree stays as it was.
  const std::string package = root.Path() + "/package";
  const std::string shipped = std::string(MH_SOURCE_DIR) + "/content";
  fs::copy(shipped, package, fs::copy_options::recursive);
  ASSERT_TRUE(WriteList(package));
  ContentUnpacker::Result result = ContentUnpacker::Unpack(package, root.Path() + "/app/content");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.refused, 0);
  // Counted over the shipped tree, since the package copy now holds content.list as well.
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string rel = fs::relative(entry.path(), shipped).string();
    // ReadBytes gives no bytes for a missing file, so a lost file differs here unless the shipped
    // one is itself empty.
    EXPECT_EQ(ReadBytes(root.Path() + "/app/content/" + rel), ReadBytes(entry.path().string())) << rel;
  }
  EXPECT_EQ(result.files, files);
}

TEST(ContentList, TheVersionMovesWithAnyFileAndNamesThePackerDropsAreLeftOut) {
  TempFolder package;
  fs::create_directories(package.Path() + "/levels/deep");
  fs::create_directories(package.Path() + "/_drafts");
  WriteBytes(package.File("levels/deep/Park1.json"), {'{', '}'});
  // Covers a leading dot, a folder with a leading underscore and a trailing tilde, both at the top
  // and in a subfolder.
  for (const char* dropped : {".gitkeep", "_drafts/x.json", "levels/Park1.json~", "levels/.hidden"})
    WriteBytes(package.File(dropped), {'x'});
  ASSERT_TRUE(WriteList(package.Path()));
  // Cutting off the version line leaves the line break and the names. The exact match fails if a
  // dropped name, or the list itself, appears.
  EXPECT_EQ(ReadText(package.File("content.list")).substr(VersionLine(package.Path()).size()),
            "\nlevels/deep/Park1.json\n");
  const std::string first = VersionLine(package.Path());
  EXPECT_TRUE(first.starts_with("version 7-")) << first;

  // The first run's content.list now lies in the folder, so an equal version also shows that the
  // list does not count itself.
  ASSERT_TRUE(WriteList(package.Path()));
  EXPECT_EQ(VersionLine(package.Path()), first) << "nothing changed";
  // Name and length stay at two bytes, so a version made from names and sizes alone would not
  // move.
  WriteBytes(package.File("levels/deep/Park1.json"), {'[', ']'});  // same size, deep in a folder
  ASSERT_TRUE(WriteList(package.Path()));
  EXPECT_NE(VersionLine(package.Path()), first);
}

}  // namespace
