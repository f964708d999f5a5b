#pragma once
// A real small disk for tests of full and read-only storage: a tmpfs mounted
// in a mount namespace of the calling process's own, so nothing leaks out.
// Call it in a child process (a death test). Works as root, and as a plain
// user through a user namespace where the kernel allows those.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace TestSupport {

inline bool WriteProcText(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A mount namespace of our own: directly as root, else inside a user
// namespace where this user is root.
inline bool OwnMountNamespace() {
  if (::unshare(CLONE_NEWNS) == 0) return true;
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return WriteProcText("/proc/self/setgroups", "deny") &&
         WriteProcText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         WriteProcText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// In the calling (child) process: a private tmpfs of `kilobytes` at `folder`.
inline bool MountSmallDisk(const std::string& folder, int kilobytes) {
  if (!OwnMountNamespace()) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  std::string options = "size=" + std::to_string(kilobytes) + "k";
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

inline bool MakeReadOnly(const std::string& folder) {
  return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Whether this environment lets a child mount a small disk.
inline bool CanMountSmallDisk() {
  TempFolder dir;
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(MountSmallDisk(dir.Path(), 64) ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Fills the disk under `folder` until it refuses one more byte.
inline void FillDisk(const std::string& folder) {
  int fd = ::open((folder + "/ballast").c_str(), O_WRONLY | O_CREAT, 0644);
  std::vector<char> block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

inline constexpr const char* kNoSmallDisk = "cannot mount a small tmpfs here (no root and no user namespaces)";

}  // namespace TestSupport

// A check in a death test's child: prints what failed and exits with 1.
#define CHILD_CHECK(condition)                                                     \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      std::_Exit(1);                                                               \
    }                                                                              \
  } while (0)
