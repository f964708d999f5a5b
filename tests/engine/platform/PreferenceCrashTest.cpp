// A writer process is killed (SIGKILL) at random moments while it sets keys;
// each time the file must stay intact and keep every value the writer had
// been told was set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

using namespace Engine::Platform;

namespace {

const char* const kKeys[] = {"LevelNumber", "PlayerMoneyCount", "LC_IsFirstLaunch", "pad"};

// "pad" holds a string that starts with its counter and grows and shrinks,
// so sets also rewrite and split pages; the other keys hold the counter.
std::string PadFor(int n) { return std::to_string(n) + "#" + std::string(static_cast<size_t>(n * 37 % 3000), 'x'); }

int CounterOf(const PreferenceStore& store, const std::string& key) {
  if (key != "pad") return store.GetInt(key, 0);
  return std::atoi(store.GetString(key, "0").c_str());
}

// The child: sets keys forever, each to its counter + 1, and reports a set
// on the pipe only after SetX has returned.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
  Engine::Log::SetStderrEnabled(false);
  auto store = SqlitePreferenceStore::Open(path);
  if (!store) _exit(3);
  for (size_t i = 0;; ++i) {
    std::string key = kKeys[i % std::size(kKeys)];
    int next = CounterOf(*store, key) + 1;
    if (key == "pad")
      store->SetString(key, PadFor(next));
    else
      store->SetInt(key, next);
    std::string line = key + " " + std::to_string(next) + "\n";
    if (write(reportFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
  }
}

std::string ReadAll(int fd) {
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof(buf))) > 0) out.append(buf, static_cast<size_t>(n));
  return out;
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

TEST(PreferenceCrash, KilledWritersNeverLoseACommittedSetOrCorruptTheFile) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> killAfterUs(0, 12000);

  std::map<std::string, int> committed;  // last reported set per key
  int reportedSets = 0;
  constexpr int kTrials = 60;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;
    std::istringstream reports(ReadAll(fds[0]));
    close(fds[0]);
    std::string key;
    int value, setsThisTrial = 0;
    while (reports >> key >> value) {
      committed[key] = value;
      ++setsThisTrial;
    }
    reportedSets += setsThisTrial;

    // A kill before the writer had created the file leaves nothing to check.
    if (std::filesystem::exists(path))
      ASSERT_EQ(IntegrityCheck(path), "ok");
    else
      ASSERT_EQ(setsThisTrial, 0);
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (const char* k : kKeys) {
      // The last reported set, or the one under way when the kill came.
      int stored = CounterOf(*store, k);
      EXPECT_TRUE(stored == committed[k] || stored == committed[k] + 1)
          << k << ": stored " << stored << ", last committed " << committed[k];
      committed[k] = stored;
    }
  }
  std::printf("%d sets reported over %d kills\n", reportedSets, kTrials);
  // The kills must have landed among sets, not only before the first one.
  EXPECT_GT(reportedSets, kTrials);
}

}  // namespace
