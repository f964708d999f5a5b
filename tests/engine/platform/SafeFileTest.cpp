/*
 * Checks replacing, appending, reading and temporary clean-up on real files in a temporary folder
 * made for each test. The disk-full cases run under a fixture that puts FullDiskWrite in place of
 * the normal write call; a test sets g_allowedBytes first, and the writes it triggers use that
 * allowance up. Results are judged by reading the bytes back and listing the folder, so a stray
 * temporary or half-written line shows up even when the call returned the right value.
 */
#include "engine/platform/SafeFile.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/CallRecorder.h"
#include "support/TempFolder.h"

namespace Engine::Platform {
namespace {

using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

// Sorted because directory_iterator gives entries in no fixed order, and callers compare against a
// literal list. Folders are listed as well as files.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SafeFile, WriteAtomicallyReplacesTheFileAndLeavesNoTemporary) {
  TestSupport::TempFolder dir;
  std::string path = dir.File("a.dat"), error;
  WriteBytes(path, {9, 9, 9, 9, 9});
  std::vector<uint8_t> fresh{1, 2, 3};
  ASSERT_TRUE(SafeFile::WriteAtomically(path, fresh, error)) << error;
  EXPECT_EQ(ReadBytes(path), fresh);
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"a.dat"});
}

// A full disk at each stage a write can meet it; the old file must survive
// and the failure must be told, for a replacement and for an append alike.
ssize_t g_allowedBytes = 0;
// A request larger than the allowance is cut short, not refused: with 2 bytes allowed, a 5-byte
// write stores 2 and returns 2, and the next call fails with ENOSPC. The caller therefore meets a
// partial write before it meets the error.
ssize_t FullDiskWrite(int fd, const void* data, size_t size) {
  // Tested before the cast below, since a negative allowance turned into size_t would become a
  // huge limit.
  if (g_allowedBytes <= 0) {
    errno = ENOSPC;
    return -1;
  }
  ssize_t n = ::write(fd, data, std::min(size, static_cast<size_t>(g_allowedBytes)));
  // A failed write returns -1, and subtracting that would enlarge the allowance.
  if (n > 0) g_allowedBytes -= n;
  return n;
}

// The write function is set for the whole process, not for one object, so TearDown must put it
// back or later tests would run against whatever allowance was left.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override { SafeFile::SetWriteFunctionForTests(FullDiskWrite); }
  void TearDown() override { SafeFile::SetWriteFunctionForTests(nullptr); }
  TestSupport::TempFolder dir;
};

TEST_F(FullDisk, AReplacementKeepsTheOldFileAndSaysWhy) {
  const std::string path = dir.File("publisher-progress.json");
  WriteBytes(path, {'o', 'l', 'd'});
  // With 0 the first write already fails; with 2 the bytes "ne" land before the failure. Neither
  // may reach the old file.
  for (ssize_t allowed : {0, 2}) {
    SCOPED_TRACE(allowed);
    g_allowedBytes = allowed;
    std::string error;
    std::vector<uint8_t> fresh{'n', 'e', 'w', '!', '!'};
    EXPECT_FALSE(SafeFile::WriteAtomically(path, fresh, error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_NE(error.find("is unchanged"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // The listing also proves that the partly filled temporary was removed after the failure.
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"publisher-progress.json"});
  }
}

TEST_F(FullDisk, AnAppendLeavesWholeLinesOnly) {
  const std::string path = dir.File("calls.jsonl");
  WriteBytes(path, {'a', '\n'});
  // Three of the five bytes fit, so "bbb" reaches the file before the error. The append has to cut
  // the file back to its former two bytes.
  g_allowedBytes = 3;
  std::string error;
  std::vector<uint8_t> line{'b', 'b', 'b', 'b', '\n'};
  EXPECT_FALSE(SafeFile::Append(path, line, error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'a', '\n'}));
}

// The call recorder keeps its file open between calls: a full disk must
// still leave whole lines, and the record goes on once there is room again.
TEST_F(FullDisk, AnOpenCallRecordStaysWholeLinesAndRecoversWhenThereIsRoomAgain) {
  const std::string path = dir.File("haptics-calls.jsonl");
  CallRecorder recorder("haptics");
  recorder.SetFile(path);
  g_allowedBytes = 1 << 20;
  recorder.Record("Light");
  // Enough for only the start of the JSON line, which must not stay in front of the next record.
  g_allowedBytes = 5;
  recorder.Record("Heavy");
  g_allowedBytes = 1 << 20;
  recorder.Record("Medium");
  std::vector<uint8_t> bytes = ReadBytes(path);
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text,
            "{\"args\":[],\"call\":\"Light\",\"service\":\"haptics\"}\n"
            "{\"args\":[],\"call\":\"Medium\",\"service\":\"haptics\"}\n");
  // The list in memory keeps the call whose line was lost, so it can hold more than the file does.
  EXPECT_EQ(recorder.Calls(), (std::vector<std::string>{"Light()", "Heavy()", "Medium()"}));
}

TEST(SafeFile, AppendAddsToTheEndAndCreatesAMissingFile) {
  TestSupport::TempFolder dir;
  const std::string path = dir.File("calls.jsonl");
  std::string error;
  std::vector<uint8_t> one{'1', '\n'}, two{'2', '\n'};
  ASSERT_TRUE(SafeFile::Append(path, one, error)) << error;
  ASSERT_TRUE(SafeFile::Append(path, two, error)) << error;
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'1', '\n', '2', '\n'}));
}

TEST(SafeFile, LeftoverTemporariesGoButNothingElse) {
  TestSupport::TempFolder dir;
  const std::string path = dir.File("a.dat");
  // Two names qualify: the plain ".tmp" and the one with a six-character ending. A longer ending
  // is left alone.
  for (const char* name : {"a.dat", "a.dat.tmp", "a.dat.tmp.Ab12Cd", "a.dat.bad", "a.dat.tmp.too-long-to-be-ours"})
    WriteBytes(dir.File(name), {1});
  // "Folder" is also six characters long, so the name alone would match; it stays because it is a
  // directory.
  std::filesystem::create_directory(dir.File("a.dat.tmp.Folder"));
  EXPECT_EQ(SafeFile::RemoveLeftoverTemps(path), 2);
  EXPECT_EQ(FilesIn(dir.Path()),
            (std::vector<std::string>{"a.dat", "a.dat.bad", "a.dat.tmp.Folder", "a.dat.tmp.too-long-to-be-ours"}));
}

TEST(SafeFile, FailedWriteReportsWhyAndLeavesNothing) {
  TestSupport::TempFolder dir;
  std::string path = dir.File("missing/a.dat"), error;
  std::vector<uint8_t> bytes{1};
  EXPECT_FALSE(SafeFile::WriteAtomically(path, bytes, error));
  // The error names the temporary because that is the file that could not be made: the parent
  // folder is absent and is not created.
  EXPECT_NE(error.find("missing/a.dat.tmp"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SafeFile, ReadTellsMissingTooLargeAndNotAFileApart) {
  TestSupport::TempFolder dir;
  EXPECT_EQ(SafeFile::Read(dir.File("none"), 8).status, SafeFile::ReadStatus::Missing);

  WriteBytes(dir.File("eight"), {1, 2, 3, 4, 5, 6, 7, 8});
  // The limit is inclusive: eight bytes pass with a limit of 8, while a limit of 7 gives TooLarge
  // and no bytes, not the first seven.
  SafeFile::ReadResult exact = SafeFile::Read(dir.File("eight"), 8);
  EXPECT_EQ(exact.status, SafeFile::ReadStatus::Ok);
  EXPECT_EQ(exact.bytes.size(), 8u);
  SafeFile::ReadResult over = SafeFile::Read(dir.File("eight"), 7);
  EXPECT_EQ(over.status, SafeFile::ReadStatus::TooLarge);
  EXPECT_TRUE(over.bytes.empty());

  std::filesystem::create_directory(dir.File("folder"));
  SafeFile::ReadResult folder = SafeFile::Read(dir.File("folder"), 8);
  EXPECT_EQ(folder.status, SafeFile::ReadStatus::NotAFile);
  EXPECT_EQ(folder.kind, SafeFile::Kind::Folder);
  EXPECT_NE(folder.error.find("is a folder, not a regular file"), std::string::npos) << folder.error;
}

}  // namespace
}  // namespace Engine::Platform
