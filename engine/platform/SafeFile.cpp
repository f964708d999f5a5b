#include "engine/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace Engine::Platform {
namespace {

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

// One lock per path for the life of the process, so two writers of the same
// file (even two handlers of it) take turns on the shared temporary file.
std::mutex& LockFor(const std::string& path) {
  static std::mutex tableMutex;
  static std::map<std::string, std::unique_ptr<std::mutex>> table;
  std::lock_guard lock(tableMutex);
  auto& slot = table[path];
  if (!slot) slot = std::make_unique<std::mutex>();
  return *slot;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The rename is durable only once the folder entry is on disk too.
bool SyncFolder(const std::string& folder, std::string& error) {
  int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    error = ErrnoText("cannot open the folder", folder);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = ErrnoText("cannot flush the folder", folder);
  ::close(fd);
  return ok;
}

}  // namespace

std::string SafeFile::TempPathOf(const std::string& path) { return path + ".tmp"; }

SafeFile::ReadResult SafeFile::Read(const std::string& path, size_t maxBytes) {
  ReadResult result;
  int fd = OpenRetrying(path.c_str(), O_RDONLY);
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    result.error = ErrnoText("cannot open", path);
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.error = "\"" + path + "\" is not a regular file";
    return result;
  }
  // Read up to one byte past the cap to tell "exactly the cap" from "more".
  result.bytes.resize(maxBytes + 1);
  size_t got = 0;
  while (got < result.bytes.size()) {
    ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = ErrnoText("cannot read", path);
      ::close(fd);
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    result.status = ReadStatus::TooLarge;
    result.error = "\"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes";
    result.bytes.clear();
    return result;
  }
  result.bytes.resize(got);
  result.status = ReadStatus::Ok;
  return result;
}

bool SafeFile::WriteAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  std::lock_guard lock(LockFor(path));
  const std::string temp = TempPathOf(path);
  int fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot create", temp);
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = ErrnoText("cannot write", temp);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = ErrnoText("cannot flush", temp);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText("cannot close", temp);
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = ErrnoText("cannot rename the new file over", path);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  return SyncFolder(FolderOf(path), error);
}

}  // namespace Engine::Platform
