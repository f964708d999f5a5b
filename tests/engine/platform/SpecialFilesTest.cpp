// Pipes, links and folders where the game keeps its files: nothing may block,
// nothing outside the data folder may be written, and the game's own file
// must end a regular file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/ServiceHub.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/Deadline.h"
#include "support/TempFolder.h"

namespace Engine::Platform {
namespace {

using namespace std::chrono_literals;
using TestSupport::FinishesWithin;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;
namespace fs = std::filesystem;

// dir_ plays the data folder and outside_ a place that must stay as it was. log_ captures from
// construction, so it holds messages from the whole test.
class SpecialFiles : public ::testing::Test {
 protected:
  // Writing to a pipe whose reader has gone raises SIGPIPE, which ends the process by default.
  // Ignored, the write fails with EPIPE and the test can report it.
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }

  // A plain open of a named pipe waits until the other end is opened too, which is the hang these
  // tests look for.
  std::string MakePipe(const std::string& name) {
    std::string path = dir_.File(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
    return path;
  }
  // A file outside the data folder that a link points at.
  std::string LinkOutside(const std::string& name) {
    // The victim is written afresh on every call, so a test can use this repeatedly.
    // create_symlink throws if the name is taken, so callers must clear it first.
    WriteBytes(outside_.File("victim"), {'k', 'e', 'e', 'p'});
    fs::create_symlink(outside_.File("victim"), dir_.File(name));
    return outside_.File("victim");
  }
  bool OutsideUntouched() const { return ReadBytes(outside_.File("victim")) == std::vector<uint8_t>{'k', 'e', 'e', 'p'}; }
  // Frees a call stuck on opening the pipe at `path` (the other end opens and goes).
  static std::function<void()> OtherEnd(const std::string& path, int flags) {
    // flags is the end opposite to the stuck call's: O_WRONLY frees a reader, O_RDONLY a writer.
    // With O_NONBLOCK this open cannot hang itself; opening for writing with no reader fails
    // instead, hence the check on fd. The pause gives the stuck call time to get through.
    return [path, flags] {
      int fd = ::open(path.c_str(), flags | O_NONBLOCK);
      std::this_thread::sleep_for(200ms);
      if (fd >= 0) ::close(fd);
    };
  }
  // symlink_status looks at the link itself. With status, a link to a regular file would pass as
  // regular.
  static bool IsPipe(const std::string& path) { return fs::is_fifo(fs::symlink_status(path)); }
  static bool IsRegular(const std::string& path) { return fs::is_regular_file(fs::symlink_status(path)); }

  TestSupport::TempFolder dir_, outside_;
  LogCapture log_;
};

TEST_F(SpecialFiles, ReadingAPipeOrALinkReturnsAtOnceAsNotAFile) {
  std::string pipe = MakePipe("SettingData.dat");
  SafeFile::ReadResult read;
  ASSERT_TRUE(FinishesWithin(2s, [&] { read = SafeFile::Read(pipe, 64); }, OtherEnd(pipe, O_WRONLY)));
  EXPECT_NE(read.status, SafeFile::ReadStatus::Ok);
  EXPECT_NE(read.error.find("not a regular file"), std::string::npos) << read.error;

  LinkOutside("linked.dat");
  SafeFile::ReadResult linked = SafeFile::Read(dir_.File("linked.dat"), 64);
  EXPECT_NE(linked.status, SafeFile::ReadStatus::Ok);
  EXPECT_TRUE(linked.bytes.empty());
}

TEST_F(SpecialFiles, ReplacingAFileIgnoresAPipeAtTheOldTemporaryName) {
  std::string path = dir_.File("SettingData.dat"), error;
  std::string pipe = MakePipe("SettingData.dat.tmp");
  bool ok = false;
  std::vector<uint8_t> bytes{1, 2, 3};
  ASSERT_TRUE(FinishesWithin(2s, [&] { ok = SafeFile::WriteAtomically(path, bytes, error); }, OtherEnd(pipe, O_RDONLY)));
  EXPECT_TRUE(ok) << error;
  EXPECT_EQ(ReadBytes(path), bytes);
  // The write succeeded with the pipe still in place, so the temporary had a different name and
  // the pipe was neither opened as one nor replaced.
  EXPECT_TRUE(IsPipe(pipe));
}

TEST_F(SpecialFiles, ReplacingAFileNeverWritesThroughALink) {
  const std::vector<uint8_t> bytes{7, 7};
  // The link stands first where a fixed temporary name would be, then at the target itself. In the
  // second case the link must be replaced by a regular file, not followed to the victim.
  for (const char* linkName : {"SettingData.dat.tmp", "SettingData.dat"}) {
    SCOPED_TRACE(linkName);
    fs::remove(dir_.File(linkName));
    LinkOutside(linkName);
    std::string error;
    EXPECT_TRUE(SafeFile::WriteAtomically(dir_.File("SettingData.dat"), bytes, error)) << error;
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_TRUE(IsRegular(dir_.File("SettingData.dat")));
    EXPECT_EQ(ReadBytes(dir_.File("SettingData.dat")), bytes);
    fs::remove(dir_.File("SettingData.dat"));
  }
}

TEST_F(SpecialFiles, TheWriterShutsDownDespiteAPipeAtTheOldTemporaryName) {
  std::string path = dir_.File("SettingData.dat");
  std::string pipe = MakePipe("SettingData.dat.tmp");
  auto writer = std::make_unique<BackgroundWriter>(path);
  writer->Submit({4, 2});
  // Destroying the writer must finish the submitted write as well as stop in time; the bytes are
  // read back only after it has gone.
  ASSERT_TRUE(FinishesWithin(3s, [&] { writer.reset(); }, OtherEnd(pipe, O_RDONLY)));
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{4, 2}));
}

TEST_F(SpecialFiles, PublisherProgressSurvivesPipesAndLinks) {
  const std::string file = dir_.File("publisher-progress.json");
  {
    SCOPED_TRACE("a pipe in the file's place");
    MakePipe("publisher-progress.json");
    std::unique_ptr<LocalProgressManager> pm;
    // The constructor loads the file, so it has to run inside the deadline. It would be stuck as a
    // reader, so the helper opens the writing end.
    ASSERT_TRUE(FinishesWithin(2s, [&] { pm = std::make_unique<LocalProgressManager>(file); }, OtherEnd(file, O_WRONLY)));
    EXPECT_EQ(pm->GetCurrentLevel(), 1);
    EXPECT_TRUE(log_.Contains("is unreadable"));
    fs::remove(file);
  }
  {
    SCOPED_TRACE("a pipe at the old temporary name");
    std::string pipe = MakePipe("publisher-progress.json.tmp");
    LocalProgressManager pm(file);
    ASSERT_TRUE(FinishesWithin(2s, [&] { pm.OverrideLevel(4); }, OtherEnd(pipe, O_RDONLY)));
    EXPECT_EQ(LocalProgressManager(file).GetCurrentLevel(), 4);
    fs::remove(pipe);
  }
  {
    SCOPED_TRACE("a link at the old temporary name");
    LinkOutside("publisher-progress.json.tmp");
    LocalProgressManager pm(file);
    // The file already holds level 4 from the block above. A different number is needed, since
    // setting the same level would write nothing and the link would go untested.
    pm.OverrideLevel(9);
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_TRUE(IsRegular(file));
    EXPECT_EQ(LocalProgressManager(file).GetCurrentLevel(), 9);
  }
}

TEST_F(SpecialFiles, CallRecordsRefusePipesAndLinks) {
  std::string pipe = MakePipe("publisher-calls.jsonl");
  CallRecorder recorder("progress");
  recorder.SetFile(pipe);
  ASSERT_TRUE(FinishesWithin(2s, [&] { recorder.Record("GetCurrentLevel"); }, OtherEnd(pipe, O_RDONLY)));
  // The call is still kept in memory although its file was refused.
  EXPECT_EQ(recorder.Calls(), std::vector<std::string>{"GetCurrentLevel()"});

  LinkOutside("social-calls.jsonl");
  recorder.SetFile(dir_.File("social-calls.jsonl"));
  recorder.Record("Activate");
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(SpecialFiles, ThePreferenceStoreRefusesAPipeOrALinkWithoutBlocking) {
  std::string pipe = MakePipe("prefs.db");
  std::shared_ptr<SqlitePreferenceStore> store;
  ASSERT_TRUE(FinishesWithin(3s, [&] { store = SqlitePreferenceStore::Open(pipe); }, OtherEnd(pipe, O_WRONLY)));
  EXPECT_EQ(store, nullptr);
  // The refused pipe is left where it was, not deleted to make room for a new database.
  EXPECT_TRUE(IsPipe(pipe));
  EXPECT_TRUE(log_.Contains("named pipe"));

  LinkOutside("linked.db");
  EXPECT_EQ(SqlitePreferenceStore::Open(dir_.File("linked.db")), nullptr);
  EXPECT_TRUE(OutsideUntouched());
}

}  // namespace
}  // namespace Engine::Platform
