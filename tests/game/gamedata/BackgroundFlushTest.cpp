// A phone may stop the game at any time once it is in the background: the
// event that says it is going there puts the settings file's last save and
// every progress set on disk at once, before the next frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/gamedata/DataLoader.h"
#include "support/TempFolder.h"
#include "tests/game/gamedata/SettingsTestData.h"

namespace Orlix::GameData::Loader {
namespace {

namespace fs = std::filesystem;
using Engine::Platform::Preferences;
using Engine::Platform::SqlitePreferenceStore;

class BackgroundFlushTest : public ::testing::TestWithParam<Uint32> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(Engine::Platform::DataFolder::Use(dir_.Path()));
    store_ = SqlitePreferenceStore::Open(dir_.File("prefs.db"));
    ASSERT_NE(store_, nullptr);
    Preferences::Use(store_);
  }
  void TearDown() override {
    Preferences::Use(nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // The store's main file alone, as a power cut that loses the log would leave it.
  int32_t CoinsInTheMainFileAlone() {
    TestSupport::TempFolder elsewhere;
    fs::copy_file(dir_.File("prefs.db"), elsewhere.File("prefs.db"));
    auto copy = SqlitePreferenceStore::Open(elsewhere.File("prefs.db"));
    return copy ? copy->GetInt("Coins", -1) : -2;
  }

  TestSupport::TempFolder dir_;
  std::shared_ptr<SqlitePreferenceStore> store_;
};

TEST_P(BackgroundFlushTest, TheEventSavesSettingsAndProgressWithinThePoll) {
  Engine::Runtime runtime;
  DataLoader::LoadGameData();
  GameDataHandler<SettingData>* settings = DataLoader::SettingDataHandler();
  settings->WaitForPendingSave();
  ASSERT_EQ(Preferences::SetInt("Coins", 120), Engine::Platform::PreferenceStore::SetResult::Saved);
  ASSERT_EQ(CoinsInTheMainFileAlone(), -1) << "the set waits in the log until a checkpoint";

  Engine::LogCapture log;
  settings->Value()->EnableAudio = true;
  settings->Save();
  SDL_Event e{};
  e.type = GetParam();
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  Engine::Platform::SdlInput input;
  ASSERT_TRUE(input.Poll(runtime));  // no frame runs

  // The save was answered by the flush, not by a frame's answer point.
  EXPECT_TRUE(log.Contains("GameDataHandler<SettingData> saved!"));
  EXPECT_TRUE(log.Contains("saved before going to the background"));
  EXPECT_EQ(TestSupport::ReadBytes(dir_.File("SettingData.dat")), SettingsTest::SettingsBytes(true, true));
  EXPECT_EQ(fs::file_size(dir_.File("prefs.db-wal")), 0u);
  EXPECT_EQ(CoinsInTheMainFileAlone(), 120);
  // The game goes on saving afterwards as before.
  EXPECT_EQ(Preferences::SetInt("Coins", 130), Engine::Platform::PreferenceStore::SetResult::Saved);
  EXPECT_EQ(store_->GetInt("Coins", 0), 130);
}

INSTANTIATE_TEST_SUITE_P(WillEnterBackgroundAndTerminating, BackgroundFlushTest,
                         ::testing::Values(SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING));

}  // namespace
}  // namespace Orlix::GameData::Loader
