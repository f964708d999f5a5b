#include "engine/platform/GlDriverPreload.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Engine::Platform {
namespace {

TEST(GlDriverPreload, FindsTheDriverWhereMesaLooksForIt) {
  struct Case {
    const char* driversPath;
    const char* vendor;
    const char* driver;
  } cases[] = {
      {nullptr, "/usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"},
      {"", "/usr/lib64/libEGL_mesa.so.0", "/usr/lib64/dri/swrast_dri.so"},
      {"/opt/mesa/dri:/usr/lib/dri", "/usr/lib64/libGLX_mesa.so.0", "/opt/mesa/dri/swrast_dri.so"},
      {":/usr/lib/dri", "/usr/lib64/libGLX_mesa.so.0", ""},  // an empty first folder: Mesa finds nothing there either
      {nullptr, "libGLX_mesa.so.0", ""},                     // no folder to go by
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driversPath ? c.driversPath : "(unset)");
    EXPECT_EQ(GlDriverPreload::DriverFile(c.driversPath, c.vendor), c.driver);
  }
}

// Whatever this machine has: the preload never fails the run, and what it
// reports loaded are files that exist.
TEST(GlDriverPreload, LoadsOnlyLibrariesThatExist) {
  GlDriverPreload preload;
  preload.Start();
  preload.Wait();
  for (const std::string& path : preload.Loaded()) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace
}  // namespace Engine::Platform
