#pragma once
// StorageFaults: a switch that makes the disk fail under the whole game, for
// tests that run the game's executable (a full disk cannot be made on demand
// without privileges). Off unless the environment asks for it:
//
//   MH_FULL_DISK_WHILE=PATH   while a file exists at PATH, every write of the
//                             preference store (through SQLite) and of the
//                             files SafeFile writes fails as on a full disk
//
// A test creates and deletes the file at PATH to fill and free the "disk"
// while the game runs.
#include <string>

namespace Engine::Platform {

class StorageFaults {
 public:
  static constexpr const char* kFullDiskVariable = "MH_FULL_DISK_WHILE";
  // Installs the switch when the environment names one (logged); else does
  // nothing. Call before the preference store opens.
  static void InstallFromEnvironment();
  // Installs the switch on `path` (tests).
  static void InstallFullDiskSwitch(const std::string& path);
  // Whether the switch is installed and the disk counts as full now.
  static bool DiskFull();
};

}  // namespace Engine::Platform
