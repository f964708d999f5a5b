#pragma once
// GlDriverPreload: loads the desktop's OpenGL libraries and its Mesa driver
// on a worker thread while the game loads its content, so that opening the
// window (SDL loading libGL, Mesa loading its driver and LLVM: some 30 ms on
// this machine) finds them in memory. Only on Linux desktops; elsewhere, and
// where a library is not found, it does nothing and the window loads what it
// needs itself. The libraries stay loaded for the process's life, as they
// would once the window had opened.
//
// Start it early, and Wait() before the window opens, so that SDL and the
// driver are never loaded on two threads at once.
#include <string>
#include <thread>
#include <vector>

namespace Engine::Platform {

class GlDriverPreload {
 public:
  GlDriverPreload() = default;
  // Waits for the worker when Wait() was not called.
  ~GlDriverPreload();
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

  void Start();
  void Wait();
  // The libraries the worker loaded (full names as given to the loader), after Wait().
  const std::vector<std::string>& Loaded() const { return loaded_; }

  // The Mesa driver to load: the first folder of `driversPath` (Mesa's
  // LIBGL_DRIVERS_PATH, ':'-separated) when set, else the "dri" folder
  // beside `vendorLibrary` (the full path of libGLX_mesa or libEGL_mesa).
  // Empty when neither gives a folder. Mesa's drivers are one file under
  // several names, so any of them loads the code the driver will run.
  static std::string DriverFile(const char* driversPath, const std::string& vendorLibrary);

 private:
  void Load();

  std::thread worker_;
  std::vector<std::string> loaded_;
};

}  // namespace Engine::Platform
