// A real full disk and a real read-only data folder: a small tmpfs mounted in
// a mount namespace of a child process of its own (so nothing leaks out), for
// the preference store, the publisher counters and the file helper. As
// root, or as a plain user through a user namespace; skipped where neither
// may mount.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/ServiceHub.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace Engine::Platform {
namespace {

// Progress saved while the disk is healthy.
void SavedProgressOn(const std::string& folder) {
  // This local store is gone when the function returns, so it holds nothing open when the caller
  // then fills the disk or makes it read-only.
  auto store = SqlitePreferenceStore::Open(folder + "/prefs.db");
  CHILD_CHECK(store && !store->IsReadOnly());
  store->SetInt("LevelNumber", 12);
  store->SetString("Skin", "Male");
  // Both stores get level 12, so the later attempts to write 13 can be told apart from what was
  // saved here.
  LocalProgressManager(folder + "/publisher-progress.json").OverrideLevel(12);
}

// Run in the child after SavedProgressOn and the fault. Saved values must still load, and new ones
// must be usable for this run without reaching the disk. The reason is compared as exact text, so
// each fault has to be reported as itself.
void ExpectProgressStillPlays(const std::string& folder, const char* reason) {
  LogCapture log;
  SqlitePreferenceStore::OpenReport report;
  auto store = SqlitePreferenceStore::Open(folder + "/prefs.db", &report);
  CHILD_CHECK(store != nullptr);
  CHILD_CHECK(store->IsReadOnly());
  CHILD_CHECK(report.problem == SqlitePreferenceStore::Problem::Storage);
  // Printed before the check, so a mismatch shows which reason was really reported.
  if (report.reason != reason) std::fprintf(stderr, "reason: \"%s\"\n", report.reason.c_str());
  CHILD_CHECK(report.reason == reason);
  CHILD_CHECK(store->GetInt("LevelNumber", 0) == 12);
  CHILD_CHECK(store->GetString("Skin", "") == "Male");
  // NotSaved does not mean dropped: the store holds 13 in memory and the next read returns it.
  CHILD_CHECK(store->SetInt("LevelNumber", 13) == PreferenceStore::SetResult::NotSaved);
  CHILD_CHECK(store->GetInt("LevelNumber", 0) == 13);  // for this run
  // The saved progress is still readable, so the log must not point the player to a reset that
  // would discard it.
  CHILD_CHECK(!log.Contains("--reset-progress"));

  LocalProgressManager progress(folder + "/publisher-progress.json");
  CHILD_CHECK(progress.GetCurrentLevel() == 12);
  progress.OverrideLevel(13);
  CHILD_CHECK(log.Contains("cannot save the publisher progress file"));
  // A fresh manager reads the file again and still finds 12, so the failed save of 13 left the old
  // file whole.
  CHILD_CHECK(LocalProgressManager(folder + "/publisher-progress.json").GetCurrentLevel() == 12);
}

class RealDisk : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running, so the tests below can mount without
  // asking again.
  void SetUp() override {
    if (!TestSupport::CanMountSmallDisk()) GTEST_SKIP() << TestSupport::kNoSmallDisk;
  }
  TestSupport::TempFolder dir_;
};

// Beyond the shared checks, SafeFile is asked to replace an existing file with 8192 bytes. It has
// to fail and pass on the system's own text for ENOSPC.
TEST_F(RealDisk, AFullDiskStillLoadsTheSavedProgressAndKeepsEveryFile) {
  EXPECT_EXIT(
      {
        Log::SetStderrEnabled(false);
        CHILD_CHECK(TestSupport::MountSmallDisk(dir_.Path(), 512));
        SavedProgressOn(dir_.Path());
        TestSupport::FillDisk(dir_.Path());
        ExpectProgressStillPlays(dir_.Path(), "the disk is full");
        std::string error;
        std::vector<uint8_t> bytes(8192, 1);
        CHILD_CHECK(!SafeFile::WriteAtomically(dir_.Path() + "/publisher-progress.json", bytes, error));
        CHILD_CHECK(error.find("No space left on device") != std::string::npos);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The order matters: progress is saved while the folder is writable, and only then is the folder
// made read-only.
TEST_F(RealDisk, AReadOnlyDataFolderStillLoadsTheSavedProgress) {
  EXPECT_EXIT(
      {
        Log::SetStderrEnabled(false);
        CHILD_CHECK(TestSupport::MountSmallDisk(dir_.Path(), 512));
        SavedProgressOn(dir_.Path());
        CHILD_CHECK(TestSupport::MakeReadOnly(dir_.Path()));
        ExpectProgressStillPlays(dir_.Path(), "the data folder is read-only");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The disk fills while the game runs: sets are held, and saved together once
// there is room again; a store that had to open read-only starts saving too.
TEST_F(RealDisk, SetsRefusedByAFullDiskAreSavedOnceThereIsRoom) {
  // Level 2 reaches the file while there is room. After the disk fills, k0 to k49 and LevelNumber
  // are all held, which gives the count of 51. Saving them fails until the ballast file is
  // unlinked, then succeeds and empties the held set. The inner scope ends the first store before
  // the file is reopened, so the 3 and the k49 text read at the end come from disk and not from
  // held memory.
  EXPECT_EXIT(
      {
        Log::SetStderrEnabled(false);
        CHILD_CHECK(TestSupport::MountSmallDisk(dir_.Path(), 512));
        const std::string path = dir_.Path() + "/prefs.db";
        {
          auto store = SqlitePreferenceStore::Open(path);
          CHILD_CHECK(store && !store->IsReadOnly());
          CHILD_CHECK(store->SetInt("LevelNumber", 2) == PreferenceStore::SetResult::Saved);
          TestSupport::FillDisk(dir_.Path());
          // Enough rows that the WAL must grow.
          for (int i = 0; i < 50; ++i) store->SetString("k" + std::to_string(i), std::string(200, 'v'));
          CHILD_CHECK(store->SetInt("LevelNumber", 3) == PreferenceStore::SetResult::NotSaved);
          CHILD_CHECK(store->HeldCount() == 51);
          CHILD_CHECK(!store->SaveHeldValues(true));
          ::unlink((dir_.Path() + "/ballast").c_str());
          CHILD_CHECK(store->SaveHeldValues(true));
          CHILD_CHECK(store->HeldCount() == 0);
        }
        auto reopened = SqlitePreferenceStore::Open(path);
        CHILD_CHECK(reopened->GetInt("LevelNumber", 0) == 3);
        CHILD_CHECK(reopened->GetString("k49", "") == std::string(200, 'v'));
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RealDisk, AStoreOpenedReadOnlySavesOnceTheFolderIsWritableAgain) {
  // MS_REMOUNT without MS_RDONLY makes the mount writable again. No call to SaveHeldValues
  // follows: the next SetInt has to notice by itself, save 13, and take the held 300 along with
  // it. The store is reset before reopening, so all three values are read back from the file.
  EXPECT_EXIT(
      {
        Log::SetStderrEnabled(false);
        CHILD_CHECK(TestSupport::MountSmallDisk(dir_.Path(), 512));
        SavedProgressOn(dir_.Path());
        CHILD_CHECK(TestSupport::MakeReadOnly(dir_.Path()));
        auto store = SqlitePreferenceStore::Open(dir_.Path() + "/prefs.db");
        CHILD_CHECK(store && store->IsReadOnly());
        CHILD_CHECK(store->SetInt("PlayerMoneyCount", 300) == PreferenceStore::SetResult::NotSaved);
        CHILD_CHECK(::mount(nullptr, dir_.Path().c_str(), nullptr, MS_REMOUNT, nullptr) == 0);
        CHILD_CHECK(store->SetInt("LevelNumber", 13) == PreferenceStore::SetResult::Saved);
        CHILD_CHECK(!store->IsReadOnly());
        store.reset();
        auto reopened = SqlitePreferenceStore::Open(dir_.Path() + "/prefs.db");
        CHILD_CHECK(reopened->GetInt("LevelNumber", 0) == 13);
        CHILD_CHECK(reopened->GetInt("PlayerMoneyCount", 0) == 300);
        CHILD_CHECK(reopened->GetString("Skin", "") == "Male");  // loaded before the fault, kept
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine::Platform
