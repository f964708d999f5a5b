/*
 * Checks when the settings are loaded, written and reported, with the data folder pointed at a
 * temporary one. Loading happens once per runtime, through the component or through LoadGameData,
 * and on a fresh folder it also writes the defaults. Writes finish apart from the calling code, so
 * a test waits with WaitForPendingSave, or lets the runtime end, before it reads the file. The log
 * line for a finished save comes later, at the next frame on the main thread.
 */
#include "game/gamedata/DataLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DataFolder.h"
#include "game/GameTypes.h"
#include "support/TempFolder.h"
#include "tests/game/gamedata/SettingsTestData.h"

namespace Orlix::GameData::Loader {
namespace {

using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

// The log capture is a member, so it is already listening when SetUp and the test body run.
class DataLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Engine::Platform::DataFolder::Use(dir_.Path())); }
  std::string SettingsPath() const { return dir_.File("SettingData.dat"); }

  TestSupport::TempFolder dir_;
  Engine::LogCapture log_;
};

TEST_F(DataLoaderTest, ComponentLoadsOnCreationAndSurvivesSceneChanges) {
  Engine::Runtime runtime;
  EXPECT_FALSE(DataLoader::Loaded());
  EXPECT_EQ(DataLoader::SettingDataHandler(), nullptr);

  Engine::GameObject* object = Engine::GameObject::Create("DataLoader");
  object->AddComponent<DataLoader>();

  // No frame has run since AddComponent, so the load is done by the time that call returns.
  EXPECT_TRUE(DataLoader::Loaded());
  ASSERT_NE(DataLoader::SettingDataHandler(), nullptr);
  EXPECT_EQ(DataLoader::SettingDataHandler()->FilePath(), SettingsPath());
  EXPECT_EQ(DataLoader::DataPath(), dir_.Path());
  EXPECT_TRUE(runtime.GetScene().SurvivesSceneChange(*object));
  std::vector<std::string> lines = log_.Texts();
  // Only the first two lines are fixed; the size is asserted because both are indexed next.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "<color=#FFEB04>Find data in " + dir_.Path() + "</color>");
  EXPECT_EQ(lines[1], "<color=#FFEB04>GameDataHandler<SettingData> loaded!</color>");
  // The file is read only after the wait, since the defaults may still be on their way to disk.
  DataLoader::SettingDataHandler()->WaitForPendingSave();
  EXPECT_EQ(ReadBytes(SettingsPath()), SettingsTest::SettingsBytes(false, true));
}

TEST_F(DataLoaderTest, SecondLoadInTheSameRunDoesNothing) {
  Engine::Runtime runtime;
  DataLoader::LoadGameData();
  auto* handler = DataLoader::SettingDataHandler();
  // The first load's save is finished before the log is cleared, so anything logged afterwards
  // would come from the second load.
  handler->WaitForPendingSave();
  log_.Clear();
  Engine::GameObject::Create("Another")->AddComponent<DataLoader>();
  DataLoader::LoadGameData();
  EXPECT_EQ(DataLoader::SettingDataHandler(), handler);
  EXPECT_TRUE(log_.Texts().empty());
}

TEST_F(DataLoaderTest, EachRuntimeLoadsAfreshAndTeardownFinishesTheSave) {
  {
    Engine::Runtime runtime;
    DataLoader::LoadGameData();
    DataLoader::SettingDataHandler()->Value()->EnableAudio = true;
    // Nothing waits for this save; the end of the block destroys the runtime, and that must finish
    // the write before the bytes are read below.
    DataLoader::SettingDataHandler()->Save();
  }
  EXPECT_EQ(ReadBytes(SettingsPath()), SettingsTest::SettingsBytes(true, true));
  Engine::Runtime runtime;
  EXPECT_FALSE(DataLoader::Loaded());
  DataLoader::LoadGameData();
  EXPECT_TRUE(DataLoader::SettingDataHandler()->Value()->EnableAudio);
}

TEST_F(DataLoaderTest, MissingFolderIsCreated) {
  // SetUp has already accepted this folder, so it is removed here to make the load itself create
  // it again.
  std::filesystem::remove_all(dir_.Path());
  Engine::Runtime runtime;
  DataLoader::LoadGameData();
  EXPECT_TRUE(std::filesystem::is_directory(dir_.Path()));
  DataLoader::SettingDataHandler()->WaitForPendingSave();
  EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
}

TEST_F(DataLoaderTest, ConfiguredLibraryNameIsWritten) {
  Engine::Runtime runtime;
  EXPECT_EQ(DataLoader::LibraryName(), BaseGameData::DefaultLibraryName);
  // The name has to be set before the load, because on an empty folder the load writes the
  // defaults and the name goes into that file.
  DataLoader::SetLibraryName("Peer, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
  DataLoader::LoadGameData();
  DataLoader::SettingDataHandler()->WaitForPendingSave();
  Engine::Serial::NrbfReadResult r = SettingsTest::ReadSettings(ReadBytes(SettingsPath()));
  ASSERT_TRUE(r.Ok()) << r.Describe();
  EXPECT_EQ(r.object->libraryName, "Peer, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST_F(DataLoaderTest, DeleteSettingFilesRemovesTheFileAndItsSiblingsOnly) {
  for (const char* name : {"SettingData.dat", "SettingData.dat.bad", "SettingData.dat.tmp", "progress.db"})
    WriteBytes(dir_.File(name), {1});
  // Three of the four files belong to the settings; progress.db is not counted and stays. A second
  // call finds nothing left and returns 0.
  EXPECT_EQ(DataLoader::DeleteSettingFiles(dir_.Path()), 3);
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
  EXPECT_FALSE(std::filesystem::exists(SettingsPath() + ".bad"));
  EXPECT_FALSE(std::filesystem::exists(SettingsPath() + ".tmp"));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("progress.db")));
  EXPECT_EQ(DataLoader::DeleteSettingFiles(dir_.Path()), 0);
}

// Which thread logged each line.
class ThreadLog : public Engine::LogSink {
 public:
  ThreadLog() { Engine::Log::AddSink(this); }
  ~ThreadLog() override { Engine::Log::RemoveSink(this); }
  void Write(Engine::LogLevel, std::string_view message) override {
    std::lock_guard lock(mutex_);
    lines_.push_back({std::this_thread::get_id(), std::string(message)});
  }
  std::vector<std::thread::id> ThreadsOf(std::string_view fragment) {
    std::lock_guard lock(mutex_);
    std::vector<std::thread::id> ids;
    for (const auto& [id, text] : lines_)
      if (text.find(fragment) != std::string::npos) ids.push_back(id);
    return ids;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::thread::id, std::string>> lines_;
};

TEST_F(DataLoaderTest, SavesAreAnsweredOnTheMainThreadAtTheNextFrameWhateverTheDiskSpeed) {
  Engine::Runtime runtime;
  ThreadLog threads;
  DataLoader::LoadGameData();  // a fresh install: the defaults are written
  // However long ago the write ended, nothing is said until the next frame.
  for (int i = 0; i < 400 && !std::filesystem::exists(SettingsPath()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The loop above gives the file up to 2 seconds to appear (400 waits of 5 ms); this extra pause
  // gives the write time to end, so the silence checked next is not just a slow disk.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(log_.Contains("saved!"));
  runtime.Step(1.0f / 60.0f);
  // Comparing with a list of one id checks two things at once: the save is reported a single time,
  // and by this thread.
  EXPECT_EQ(threads.ThreadsOf("GameDataHandler<SettingData> saved!"),
            std::vector<std::thread::id>{std::this_thread::get_id()});

  // A burst of saves between two frames: each one answered, at the next frame.
  for (int i = 0; i < 5; ++i) DataLoader::SettingDataHandler()->Save();
  // The count is still the one from the first save, because the five new ones wait for a frame;
  // the step then brings it to 1 + 5 = 6, so saves in a burst are not merged into one answer.
  EXPECT_EQ(log_.Count("saved!"), 1u);
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(log_.Count("saved!"), 6u);
  EXPECT_EQ(threads.ThreadsOf("saved!").size(), 6u);
  for (std::thread::id id : threads.ThreadsOf("saved!")) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(DataLoaderTest, IsRegisteredByName) {
  Game::RegisterGameTypes();
  const Engine::TypeInfo* type = Engine::TypeRegistry::Find("DataLoader");
  ASSERT_NE(type, nullptr);
  // The addresses are compared, so the name must lead to the very same type record as the class
  // does, not to an equal copy.
  EXPECT_EQ(type, &Engine::TypeOf<DataLoader>());
}

}  // namespace
}  // namespace Orlix::GameData::Loader
