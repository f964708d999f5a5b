// An installed desktop game finds its content beside the executable (here:
// beside the test program), or under share/mimic-heist above it.
#include "engine/platform/InstalledContent.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace Engine::Platform {
namespace {

namespace fs = std::filesystem;

class InstalledContentTest : public ::testing::Test {
 protected:
  // SDL returns the folder with a separator at its end, so parent_path only strips that:
  // "/opt/bin/" becomes "/opt/bin". The string belongs to the caller and is released with
  // SDL_free.
  void SetUp() override {
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr) << SDL_GetError();
    exeDir_ = fs::path(base).parent_path();
    SDL_free(base);
    if (fs::exists(Beside()) || fs::exists(Shared())) GTEST_SKIP() << "a content folder is already installed here";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(Beside(), ec);
    fs::remove_all(exeDir_.parent_path() / "share", ec);
  }
  fs::path Beside() const { return exeDir_ / "content"; }
  // For a program in /opt/bin this is /opt/share/mimic-heist/content.
  fs::path Shared() const { return exeDir_.parent_path() / "share" / "mimic-heist" / "content"; }

  fs::path exeDir_;
};

// The shared folder is made first and stays when the one beside the program appears, so the last
// check shows which wins when both exist.
TEST_F(InstalledContentTest, BesideTheExecutableFirstThenTheSharedFolderElseNone) {
  EXPECT_EQ(InstalledContent::Find(), "");
  fs::create_directories(Shared());
  EXPECT_EQ(InstalledContent::Find(), Shared().string());
  fs::create_directories(Beside());
  EXPECT_EQ(InstalledContent::Find(), Beside().string());
}

}  // namespace
}  // namespace Engine::Platform
