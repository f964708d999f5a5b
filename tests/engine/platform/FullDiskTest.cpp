// A real full disk and a real read-only data folder: a small tmpfs mounted in
// a mount namespace of a child process of its own (so nothing leaks out), for
// the preference store, the publisher counters and the file helper. As
// root, or as a plain user through a user namespace; skipped where neither
// may mount.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/ServiceHub.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace Engine::Platform {
namespace {

bool WriteText(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A mount namespace of our own: directly as root, else inside a user
// namespace where this user is root (most CI kernels allow that).
bool OwnMountNamespace() {
  if (::unshare(CLONE_NEWNS) == 0) return true;
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return WriteText("/proc/self/setgroups", "deny") &&
         WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// In the calling (child) process: a private tmpfs of `kilobytes` at `folder`.
bool MountSmallDisk(const std::string& folder, int kilobytes) {
  if (!OwnMountNamespace()) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  std::string options = "size=" + std::to_string(kilobytes) + "k";
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool CanMount() {
  TestSupport::TempFolder dir;
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(MountSmallDisk(dir.Path(), 64) ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Fills the disk until it refuses one more byte.
void Fill(const std::string& folder) {
  int fd = ::open((folder + "/ballast").c_str(), O_WRONLY | O_CREAT, 0644);
  std::vector<char> block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

#define CHILD_CHECK(condition)                                            \
  do {                                                                    \
    if (!(condition)) {                                                   \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      std::_Exit(1);                                                      \
    }                                                                     \
  } while (0)

// Progress saved on a healthy disk, then the disk as `spoil` leaves it.
void SavedProgressOn(const std::string& folder) {
  auto store = SqlitePreferenceStore::Open(folder + "/prefs.db");
  CHILD_CHECK(store && !store->IsReadOnly());
  store->SetInt("LevelNumber", 12);
  store->SetString("Skin", "Male");
  LocalProgressManager(folder + "/publisher-progress.json").OverrideLevel(12);
}

void ExpectProgressStillPlays(const std::string& folder, const char* reason) {
  LogCapture log;
  SqlitePreferenceStore::OpenReport report;
  auto store = SqlitePreferenceStore::Open(folder + "/prefs.db", &report);
  CHILD_CHECK(store != nullptr);
  CHILD_CHECK(store->IsReadOnly());
  CHILD_CHECK(report.problem == SqlitePreferenceStore::Problem::Storage);
  if (report.reason != reason) std::fprintf(stderr, "reason: \"%s\"\n", report.reason.c_str());
  CHILD_CHECK(report.reason == reason);
  CHILD_CHECK(store->GetInt("LevelNumber", 0) == 12);
  CHILD_CHECK(store->GetString("Skin", "") == "Male");
  CHILD_CHECK(store->SetInt("LevelNumber", 13) == PreferenceStore::SetResult::NotSaved);
  CHILD_CHECK(store->GetInt("LevelNumber", 0) == 13);  // for this run
  CHILD_CHECK(!log.Contains("--reset-progress"));

  LocalProgressManager progress(folder + "/publisher-progress.json");
  CHILD_CHECK(progress.GetCurrentLevel() == 12);
  progress.OverrideLevel(13);
  CHILD_CHECK(log.Contains("cannot save the publisher progress file"));
  CHILD_CHECK(LocalProgressManager(folder + "/publisher-progress.json").GetCurrentLevel() == 12);
}

class RealDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CanMount()) GTEST_SKIP() << "cannot mount a small tmpfs here (no root and no user namespaces)";
  }
  TestSupport::TempFolder dir_;
};

TEST_F(RealDisk, AFullDiskStillLoadsTheSavedProgressAndKeepsEveryFile) {
  EXPECT_EXIT(
      {
        Log::SetStderrEnabled(false);
        CHILD_CHECK(MountSmallDisk(dir_.Path(), 512));
        SavedProgressOn(dir_.Path());
        Fill(dir_.Path());
        ExpectProgressStillPlays(dir_.Path(), "the disk is full");
        std::string error;
        std::vector<uint8_t> bytes(8192, 1);
        CHILD_CHECK(!SafeFile::WriteAtomically(dir_.Path() + "/publisher-progress.json", bytes, error));
        CHILD_CHECK(error.find("No space left on device") != std::string::npos);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RealDisk, AReadOnlyDataFolderStillLoadsTheSavedProgress) {
  EXPECT_EXIT(
      {
        Log::SetStderrEnabled(false);
        CHILD_CHECK(MountSmallDisk(dir_.Path(), 512));
        SavedProgressOn(dir_.Path());
        CHILD_CHECK(::mount(nullptr, dir_.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        ExpectProgressStillPlays(dir_.Path(), "the data folder is read-only");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine::Platform
