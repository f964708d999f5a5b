#include "engine/platform/GlDriverPreload.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#define MH_GL_PRELOAD 1
#endif

namespace Engine::Platform {
namespace {

constexpr const char* kDriverName = "swrast_dri.so";

#ifdef MH_GL_PRELOAD
// dlopen with the flags of the one who loads it later, so that its own
// dlopen only counts a reference; the full path, or empty when not found.
std::string Open(const char* name, int flags) {
  void* handle = dlopen(name, flags);
  if (!handle) return {};
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return name;
  return map->l_name;
}
#endif

}  // namespace

GlDriverPreload::~GlDriverPreload() { Wait(); }

void GlDriverPreload::Start() {
#ifdef MH_GL_PRELOAD
  if (!worker_.joinable()) worker_ = std::thread([this] { Load(); });
#endif
}

void GlDriverPreload::Wait() {
  if (worker_.joinable()) worker_.join();
}

std::string GlDriverPreload::DriverFile(const char* driversPath, const std::string& vendorLibrary) {
  std::string folder;
  if (driversPath && *driversPath) {
    folder = driversPath;
    folder = folder.substr(0, folder.find(':'));
  } else {
    const size_t slash = vendorLibrary.rfind('/');
    if (slash == std::string::npos) return {};
    folder = vendorLibrary.substr(0, slash) + "/dri";
  }
  if (folder.empty()) return {};
  return folder + "/" + kDriverName;
}

void GlDriverPreload::Load() {
#ifdef MH_GL_PRELOAD
  // SDL takes GLX on an X display and EGL elsewhere (Wayland, off-screen);
  // it loads libGL or libEGL locally, glvnd then loads Mesa's vendor
  // library, and Mesa loads its driver globally.
  const char* display = std::getenv("DISPLAY");
  const bool glx = display && *display;
  static constexpr const char* kGlx[] = {"libGL.so.1", "libGLX_mesa.so.0"};
  static constexpr const char* kEgl[] = {"libEGL.so.1", "libEGL_mesa.so.0"};
  std::string vendor;
  for (const char* name : glx ? kGlx : kEgl) {
    std::string path = Open(name, RTLD_NOW | RTLD_LOCAL);
    if (path.empty()) return;  // not a Mesa desktop: leave it all to the window
    loaded_.push_back(path);
    vendor = path;
  }
  const std::string driver = DriverFile(std::getenv("LIBGL_DRIVERS_PATH"), vendor);
  if (driver.empty()) return;
  std::string path = Open(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!path.empty()) loaded_.push_back(path);
#endif
}

}  // namespace Engine::Platform
