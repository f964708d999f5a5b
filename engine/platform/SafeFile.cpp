#include "engine/platform/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <random>

namespace Engine::Platform {
namespace {

std::atomic<SafeFile::WriteFunction> g_write{nullptr};

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string ErrnoText(const std::string& what, const std::string& path, int error = errno) {
  return what + " " + Quoted(path) + ": " + std::strerror(error);
}

// One lock per path for the life of the process, so two writers of the same
// file (even two handlers of it) take turns and the last rename wins.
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

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

SafeFile::Kind KindOfMode(mode_t mode) {
  using Kind = SafeFile::Kind;
  if (S_ISREG(mode)) return Kind::Regular;
  if (S_ISDIR(mode)) return Kind::Folder;
  if (S_ISLNK(mode)) return Kind::Link;
  if (S_ISFIFO(mode)) return Kind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Kind::Device;
  if (S_ISSOCK(mode)) return Kind::Socket;
  return Kind::Unknown;
}

std::string NotAFileText(const std::string& path, SafeFile::Kind kind) {
  return Quoted(path) + " is " + SafeFile::Describe(kind) + ", not a regular file";
}

// Writes every byte; false with errno set when the disk refuses some.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  SafeFile::WriteFunction write = g_write.load();
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write ? write(fd, bytes.data() + done, bytes.size() - done)
                      : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;  // a write that makes no progress: treat the disk as full
      return false;
    }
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

// Six letters or digits that no other writer of this process has used.
std::string UniqueSuffix() {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<uint64_t> counter{0};
  thread_local std::mt19937_64 random(std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32));
  uint64_t bits = random() ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  std::string suffix(6, 'x');
  for (char& c : suffix) {
    c = kLetters[bits % (sizeof kLetters - 1)];
    bits /= sizeof kLetters - 1;
  }
  return suffix;
}

// Creates a fresh temporary sibling of `path`: O_EXCL never opens what is
// there already (a pipe, a link, an older temporary), so nothing blocks and
// nothing outside the folder is written.
int CreateTemp(const std::string& path, std::string& temp) {
  for (int attempt = 0; attempt < 32; ++attempt) {
    temp = SafeFile::TempPrefixOf(path) + "." + UniqueSuffix();
    int fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool IsTempName(const std::string& name, const std::string& prefix) {
  if (name == prefix) return true;  // an older build's fixed temporary
  return name.size() == prefix.size() + 7 && name.compare(0, prefix.size(), prefix) == 0 && name[prefix.size()] == '.';
}

}  // namespace

SafeFile::Kind SafeFile::KindOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Unknown;
  return KindOfMode(st.st_mode);
}

std::string SafeFile::Describe(Kind kind) {
  switch (kind) {
    case Kind::Missing: return "missing";
    case Kind::Regular: return "a regular file";
    case Kind::Folder: return "a folder";
    case Kind::Link: return "a symbolic link";
    case Kind::Pipe: return "a named pipe (FIFO)";
    case Kind::Device: return "a device";
    case Kind::Socket: return "a socket";
    case Kind::Unknown: break;
  }
  return "something of unknown type";
}

std::string SafeFile::TempPrefixOf(const std::string& path) { return path + ".tmp"; }

void SafeFile::SetWriteFunctionForTests(WriteFunction write) { g_write.store(write); }

SafeFile::ReadResult SafeFile::Read(const std::string& path, size_t maxBytes) {
  ReadResult result;
  // O_NONBLOCK: opening a pipe or a device returns at once instead of waiting
  // for the other end; O_NOFOLLOW: a link in the file's place is refused.
  int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT) {
      result.status = ReadStatus::Missing;
      result.error = ErrnoText("cannot open", path, error);
      return result;
    }
    Kind kind = KindOf(path);
    if (kind != Kind::Regular && kind != Kind::Missing && kind != Kind::Unknown) {
      result.status = ReadStatus::NotAFile;
      result.kind = kind;
      result.error = NotAFileText(path, kind);
      return result;
    }
    result.errorNumber = error;
    result.error = ErrnoText("cannot open", path, error);
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.status = ReadStatus::NotAFile;
    result.kind = KindOfMode(st.st_mode);
    result.error = NotAFileText(path, result.kind);
    return result;
  }
  // Read up to one byte past the cap to tell "exactly the cap" from "more".
  result.bytes.resize(maxBytes + 1);
  size_t got = 0;
  while (got < result.bytes.size()) {
    ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.errorNumber = errno;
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
    result.error = Quoted(path) + " is larger than " + std::to_string(maxBytes) + " bytes";
    result.bytes.clear();
    return result;
  }
  result.bytes.resize(got);
  result.status = ReadStatus::Ok;
  return result;
}

bool SafeFile::WriteAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  std::lock_guard lock(LockFor(path));
  const std::string unchanged = "; " + Quoted(path) + " is unchanged";
  std::string temp;
  int fd = CreateTemp(path, temp);
  if (fd < 0) {
    error = ErrnoText("cannot create", temp) + unchanged;
    return false;
  }
  // Each step is checked before the next: a full disk may show at the write,
  // the flush or only at the close, and the rename must not happen then.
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
    error += unchanged;
    return false;
  }
  if (SyncFolder(FolderOf(path), error)) return true;
  error += "; the new " + Quoted(path) + " is in place but may not survive a power cut";
  return false;
}

int SafeFile::OpenForAppend(const std::string& path, std::string& error) {
  // O_NONBLOCK: a pipe without a reader fails at once (ENXIO) instead of
  // waiting for one.
  int fd = OpenRetrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    int errorNumber = errno;
    Kind kind = KindOf(path);
    error = kind != Kind::Regular && kind != Kind::Missing && kind != Kind::Unknown
                ? NotAFileText(path, kind)
                : ErrnoText("cannot open", path, errorNumber);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = NotAFileText(path, KindOfMode(st.st_mode));
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SafeFile::AppendTo(int fd, const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = ErrnoText("cannot read the length of", path);
    return false;
  }
  if (WriteAll(fd, bytes)) return true;
  error = ErrnoText("cannot write", path);
  // Cut a partial line off so that the file stays whole lines.
  if (::ftruncate(fd, st.st_size) != 0) error += " (and cannot cut the partial write off)";
  return false;
}

bool SafeFile::Append(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  int fd = OpenForAppend(path, error);
  if (fd < 0) return false;
  bool ok = AppendTo(fd, path, bytes, error);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText("cannot close", path);
  }
  return ok;
}

int SafeFile::RemoveLeftoverTemps(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = NameOf(TempPrefixOf(path));
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (!IsTempName(name, prefix)) continue;
    std::string full = folder + "/" + name;
    Kind kind = KindOf(full);
    // unlink takes a link or a pipe away without opening it.
    if (kind != Kind::Folder && kind != Kind::Missing && ::unlink(full.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace Engine::Platform
