#include "engine/platform/SafeFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace Engine::Platform {
namespace {

using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

TEST(SafeFile, WriteAtomicallyReplacesTheFileAndLeavesNoTemporary) {
  TestSupport::TempFolder dir;
  std::string path = dir.File("a.dat"), error;
  WriteBytes(path, {9, 9, 9, 9, 9});
  std::vector<uint8_t> fresh{1, 2, 3};
  ASSERT_TRUE(SafeFile::WriteAtomically(path, fresh, error)) << error;
  EXPECT_EQ(ReadBytes(path), fresh);
  EXPECT_FALSE(std::filesystem::exists(SafeFile::TempPathOf(path)));
}

TEST(SafeFile, FailedWriteReportsWhyAndLeavesNothing) {
  TestSupport::TempFolder dir;
  std::string path = dir.File("missing/a.dat"), error;
  std::vector<uint8_t> bytes{1};
  EXPECT_FALSE(SafeFile::WriteAtomically(path, bytes, error));
  EXPECT_NE(error.find("missing/a.dat.tmp"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SafeFile, ReadTellsMissingTooLargeAndNotAFileApart) {
  TestSupport::TempFolder dir;
  EXPECT_EQ(SafeFile::Read(dir.File("none"), 8).status, SafeFile::ReadStatus::Missing);

  WriteBytes(dir.File("eight"), {1, 2, 3, 4, 5, 6, 7, 8});
  SafeFile::ReadResult exact = SafeFile::Read(dir.File("eight"), 8);
  EXPECT_EQ(exact.status, SafeFile::ReadStatus::Ok);
  EXPECT_EQ(exact.bytes.size(), 8u);
  SafeFile::ReadResult over = SafeFile::Read(dir.File("eight"), 7);
  EXPECT_EQ(over.status, SafeFile::ReadStatus::TooLarge);
  EXPECT_TRUE(over.bytes.empty());

  std::filesystem::create_directory(dir.File("folder"));
  SafeFile::ReadResult folder = SafeFile::Read(dir.File("folder"), 8);
  EXPECT_EQ(folder.status, SafeFile::ReadStatus::Failed);
  EXPECT_NE(folder.error.find("not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace Engine::Platform
