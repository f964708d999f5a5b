// A process that is killed while it saves must leave a settings file that
// loads: the old one or the new one, never a torn one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/TempFolder.h"
#include "tests/game/gamedata/SettingsTestData.h"

// POSIX leaves this declaration to the program; it passes the parent's environment on to the
// child.
extern char** environ;

namespace {

// Starts the saving child and waits until its first save is on disk.
pid_t StartSaver(const std::string& folder) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string program = SAVE_LOOP_CHILD;
  char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or the read below would never see end of file if the
  // child died before printing.
  close(pipeFds[1]);
  char buffer[8] = {};
  // Blocks until the child reports; "ready" and its newline make 6 bytes.
  ssize_t n = rc == 0 ? read(pipeFds[0], buffer, 6) : -1;
  close(pipeFds[0]);
  if (rc != 0) return -1;
  if (n != 6 || std::string(buffer, 5) != "ready") {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

TEST(SaveCrash, FileLeftByAKilledSaverAlwaysLoads) {
  TestSupport::TempFolder dir;
  const std::string path = dir.File("SettingData.dat");
  std::random_device device;
  const unsigned seed = device();
  std::mt19937 random(seed);
  // Up to 30 ms, so that kills land at varying points of the save loop.
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  SCOPED_TRACE("seed " + std::to_string(seed));

  // Rounds share one folder, so each new saver starts from the file the last kill left.
  for (int round = 0; round < 40; ++round) {
    pid_t pid = StartSaver(dir.Path());
    ASSERT_GT(pid, 0) << "could not start " << SAVE_LOOP_CHILD;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended on its own in round " << round;

    Engine::Serial::NrbfReadResult r = SettingsTest::ReadSettings(TestSupport::ReadBytes(path));
    ASSERT_TRUE(r.Ok()) << "round " << round << ": " << r.Describe();
    // A saver sets aside a file it cannot load, so this also covers what earlier rounds left
    // behind.
    ASSERT_FALSE(std::filesystem::exists(path + ".bad")) << "round " << round;
  }
}

}  // namespace
