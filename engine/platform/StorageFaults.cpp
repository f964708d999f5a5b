/*
 * Makes writes fail with a full-disk error while a chosen file exists, by two routes: a write
 * function handed to SafeFile, and an SQLite VFS wrapped around the default one. Both ask
 * DiskFull, which looks at the switch path on each call, so creating or deleting that file takes
 * effect at the next write. The VFS forwards everything else to the real one. A database
 * connection keeps the VFS it was opened with, so the switch has to be installed before the
 * database opens.
 */
#include "engine/platform/StorageFaults.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"

namespace Engine::Platform {
namespace {

// Empty until a switch is installed, which DiskFull reads as "never full". A function-local static
// is built at its first use, whatever the order of static initialisation.
std::string& SwitchPath() {
  static std::string path;
  return path;
}

// Fails the way ::write does, with -1 and errno set, so the caller can't tell it from a real full
// disk.
ssize_t WriteUnlessFull(int fd, const void* data, size_t size) {
  if (StorageFaults::DiskFull()) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, size);
}

// An SQLite VFS over the default one whose files refuse writes while the
// disk counts as full. Each file is ours followed by the real one.
struct FaultFile {
  sqlite3_file base;
  // The real file's bytes start right behind this struct. The room for them comes from the
  // szOsFile set in RegisterFaultVfs.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// SQLite keeps pointers to the registered VFS and to the method table of each open file, so these
// must outlive every connection.
sqlite3_vfs* g_realVfs = nullptr;
sqlite3_vfs g_faultVfs;
sqlite3_io_methods g_methods;

// The cast holds only while `base` is the first member of FaultFile.
FaultFile* AsFault(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return AsFault(f)->real(); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  // Refused before any byte reaches the real file. Truncate, sync and shared-memory calls still
  // pass, so only xWrite reports the fault.
  if (StorageFaults::DiskFull()) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FaultFile* fault = AsFault(file);
  int rc = g_realVfs->xOpen(g_realVfs, name, fault->real(), flags, outFlags);
  // SQLite calls xClose only when pMethods is set: only once the real file is open.
  fault->base.pMethods = fault->real()->pMethods ? &g_methods : nullptr;
  return rc;
}
// The argument dropped here is the wrapper; the real VFS is handed its own object instead.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_realVfs->xDelete(g_realVfs, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_realVfs->xAccess(g_realVfs, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_realVfs->xFullPathname(g_realVfs, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) { return g_realVfs->xRandomness(g_realVfs, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_realVfs->xSleep(g_realVfs, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_realVfs->xCurrentTime(g_realVfs, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_realVfs->xGetLastError(g_realVfs, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_realVfs->xCurrentTimeInt64(g_realVfs, out); }

// The methods of the real files (the default VFS gives one set per kind of
// file, all of version 3 on POSIX): ours forward each one.
void RegisterFaultVfs() {
  // g_realVfs also marks that registration is done. A second pass would find the wrapper as the
  // default and make it forward to itself without end.
  if (g_realVfs) return;
  g_realVfs = sqlite3_vfs_find(nullptr);
  g_faultVfs = *g_realVfs;
  // SQLite allocates this many bytes per file. With an 8-byte FaultFile, a real file of 120 bytes
  // asks for 128.
  g_faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_realVfs->szOsFile;
  g_faultVfs.zName = "mh-full-disk-switch";
  g_faultVfs.pNext = nullptr;
  g_faultVfs.xOpen = Open;
  g_faultVfs.xDelete = Delete;
  g_faultVfs.xAccess = Access;
  g_faultVfs.xFullPathname = FullPathname;
  g_faultVfs.xRandomness = Randomness;
  g_faultVfs.xSleep = Sleep;
  g_faultVfs.xCurrentTime = CurrentTime;
  g_faultVfs.xGetLastError = GetLastError;
  g_faultVfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The dynamic-library and system-call hooks stay the real VFS's own.
  g_faultVfs.iVersion = 2;
  // Filled by position, so the order must match sqlite3_io_methods. Version 3 covers the
  // shared-memory calls, which WAL uses, and Fetch and Unfetch.
  g_methods = {3,          Close,     Read,   Write,      Truncate,          Sync,          FileSize,
               Lock,       Unlock,    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
               ShmMap,     ShmLock,   ShmBarrier,        ShmUnmap,    Fetch,      Unfetch};
  // The 1 makes this the default VFS, so databases opened without naming a VFS go through it.
  sqlite3_vfs_register(&g_faultVfs, 1);
}

}  // namespace

void StorageFaults::InstallFromEnvironment() {
  const char* path = std::getenv(kFullDiskVariable);
  if (!path || !*path) return;
  InstallFullDiskSwitch(path);
}

// A later call only moves the switch to another path, since the hooks are already in place and
// read the path afresh.
void StorageFaults::InstallFullDiskSwitch(const std::string& path) {
  SwitchPath() = path;
  SafeFile::SetWriteFunctionForTests(WriteUnlessFull);
  RegisterFaultVfs();
  Log::Warning(std::string("storage faults: every write fails as on a full disk while \"") + path + "\" exists (" +
               kFullDiskVariable + ")");
}

bool StorageFaults::DiskFull() {
  if (SwitchPath().empty()) return false;
  struct stat st {};
  // Anything at the path counts, a folder too. A stat that fails for whatever reason, such as a
  // dangling link, means "not full".
  return ::stat(SwitchPath().c_str(), &st) == 0;
}

}  // namespace Engine::Platform
