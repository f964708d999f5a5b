// The settings panel as shipped (ui/Settings.json on a canvas), tapped as a
// finger would: the gear opens it, the boxes show the settings file, each tap
// is applied at once and the file is written only when the panel closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/assets/Template.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HapticPlugin.h"
#include "game/CoinWorld.h"
#include "game/gamedata/DataLoader.h"
#include "game/haptics/TapticController.h"
#include "game/ui/SettingController.h"
#include "support/TempFolder.h"
#include "tests/game/gamedata/SettingsTestData.h"
#include "tests/game/sound/SoundFixture.h"

namespace CoinTest {
namespace {

using Game::UI::Control::Setting::SettingController;
using Game::UI::UIElements::Buttons::Orlix_CheckBox;
using Orlix::GameData::Loader::DataLoader;
using Game::Audio::SoundController;
using SettingsTest::SettingsBytes;

std::string ContentFolder() {
  const char* src = std::getenv("MH_SOURCE_DIR");
  return std::string(src ? src : ".") + "/content";
}

// One run of the game with the shipped settings layer on a canvas; the
// panel starts hidden. With `load`, a data loader has loaded the settings
// file first, as the start-up scene's does. A sound controller with a mixer
// of "Music" and "Effects" groups (all 1 when on, 0 when off) plays over the
// null backend.
class SettingsRun {
 public:
  explicit SettingsRun(bool load) {
    if (load) {
      Engine::GameObject::Create("Game")->AddComponent<DataLoader>();
      DataLoader::SettingDataHandler()->WaitForPendingSave();
    }
    AddSoundController();
    auto settings = db.Load<Engine::Template>("ui/Settings.json");
    if (!settings) {
      ADD_FAILURE() << "cannot load ui/Settings.json from " << ContentFolder();
      return;
    }
    root = settings->Instantiate(&canvas);
    gear = &Child("GearButton");
    panelObject = &Child("SettingPanel");
    closeButton = &Child("SettingPanel/Window/CloseButton");
  }

  Engine::GameObject& Child(const std::string& path) const {
    Engine::Transform* t = root->GetTransform().Find(path);
    if (!t) ADD_FAILURE() << "no " << path;
    return t->GetGameObject();
  }
  // Taps the gear; the panel's boxes are known from then on.
  void Open() {
    Tap(w.rt, *gear);
    ASSERT_TRUE(panelObject->ActiveSelf());
    panel = panelObject->GetComponent<SettingController>();
    ASSERT_NE(panel, nullptr);
    audio = panel->cb_Audio.Get();
    taptic = panel->cb_Taptic.Get();
    ASSERT_TRUE(audio && taptic);
  }
  void TapBox(Orlix_CheckBox* box) { Tap(w.rt, box->GetGameObject()); }
  // Taps OK and lets the closing clip run to its end.
  void Close() {
    Tap(w.rt, *closeButton);
    w.RunFor(0.4f);
  }
  static bool MarkShown(const Orlix_CheckBox& box) { return box.checkMark.Get() && box.checkMark->ActiveSelf(); }
  float Music() { return Engine::AudioSystem::Of(w.rt).GroupVolume(*mixer, "Music"); }

  CoinWorld w;
  std::shared_ptr<Engine::AudioMixer> mixer = std::make_shared<Engine::AudioMixer>();
  Engine::AssetDatabase db{ContentFolder()};
  Engine::RectTransform& canvas = NewCanvas();
  Engine::GameObject* root = nullptr;
  Engine::GameObject* gear = nullptr;
  Engine::GameObject* panelObject = nullptr;
  Engine::GameObject* closeButton = nullptr;
  SettingController* panel = nullptr;
  Orlix_CheckBox* audio = nullptr;
  Orlix_CheckBox* taptic = nullptr;

 private:
  void AddSoundController() {
    mixer->groups = {{"Music", 1.0f}, {"Effects", 1.0f}};
    Engine::GameObject* go = Engine::GameObject::Create("SoundController");
    auto* sound = go->AddComponent<SoundController>();
    sound->normalSnapshot = Engine::AssetRef<Engine::AudioMixerSnapshot>(SoundTest::Snapshot(mixer, 1.0f, 1.0f));
    sound->muteSnapshot = Engine::AssetRef<Engine::AudioMixerSnapshot>(SoundTest::Snapshot(mixer, 0.2f, 0.4f));
    sound->offSnapshot = Engine::AssetRef<Engine::AudioMixerSnapshot>(SoundTest::Snapshot(mixer, 0.0f, 0.0f));
  }
};

class SettingPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Engine::Platform::DataFolder::Use(dir.Path()));
    Engine::Platform::Haptics::Install(haptics);
  }
  void TearDown() override { Engine::Platform::Haptics::Install(nullptr); }

  std::string SettingsPath() const { return dir.File("SettingData.dat"); }
  // The file as a previous run left it.
  void WriteSettings(bool audio, bool taptic) const {
    TestSupport::WriteBytes(SettingsPath(), SettingsBytes(audio, taptic));
  }
  // What the file holds once every save made so far has finished.
  std::vector<uint8_t> FileAfterSaves() const {
    DataLoader::SettingDataHandler()->WaitForPendingSave();
    return TestSupport::ReadBytes(SettingsPath());
  }

  TestSupport::TempFolder dir;
  std::shared_ptr<Engine::Platform::RecordingHaptics> haptics = std::make_shared<Engine::Platform::RecordingHaptics>();
};

TEST_F(SettingPanel, BoxesShowTheSettingsFile) {
  const bool cases[][2] = {{false, true}, {true, false}, {true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("audio ") + (c[0] ? "on" : "off") + ", haptics " + (c[1] ? "on" : "off"));
    WriteSettings(c[0], c[1]);
    SettingsRun run(true);
    run.Open();
    EXPECT_EQ(run.audio->IsChecked(), c[0]);
    EXPECT_EQ(SettingsRun::MarkShown(*run.audio), c[0]);
    EXPECT_EQ(run.taptic->IsChecked(), c[1]);
    EXPECT_EQ(SettingsRun::MarkShown(*run.taptic), c[1]);
    EXPECT_EQ(run.panel->EditedSettings(), DataLoader::SettingDataHandler()->Value()) << "edits the loaded record";
  }
}

TEST_F(SettingPanel, EachTapAppliesAtOnceAndTheFileIsWrittenOnlyOnClose) {
  WriteSettings(false, true);
  SettingsRun run(true);
  run.Open();
  Engine::LogCapture log;

  run.TapBox(run.taptic);
  EXPECT_FALSE(Engine::Platform::Haptics::Plugin().Enabled());
  Game::TapticControl::TapticController::TriggerTaptic(Game::TapticControl::TapticMode::Heavy);
  EXPECT_TRUE(haptics->Recorder().Calls().empty()) << "no pulse once haptics are off";
  EXPECT_FLOAT_EQ(run.Music(), 0.0f) << "the file had music off";
  run.TapBox(run.audio);
  const auto& record = DataLoader::SettingDataHandler()->Value();
  EXPECT_TRUE(record->EnableAudio);
  EXPECT_FALSE(record->EnableTaptic);
  run.w.RunFor(0.2f);
  EXPECT_FLOAT_EQ(run.Music(), 1.0f) << "music on at once";
  EXPECT_EQ(FileAfterSaves(), SettingsBytes(false, true)) << "nothing written while the panel is open";
  EXPECT_EQ(log.Count("saved!"), 0u);

  run.Close();
  EXPECT_FALSE(run.panelObject->ActiveSelf()) << "the closing clip's end deactivates the panel";
  EXPECT_EQ(FileAfterSaves(), SettingsBytes(true, false));

  // Opening again shows the same record; a tap back is applied and saved on the next close.
  run.Open();
  EXPECT_TRUE(run.audio->IsChecked());
  EXPECT_FALSE(run.taptic->IsChecked());
  run.TapBox(run.taptic);
  EXPECT_TRUE(Engine::Platform::Haptics::Plugin().Enabled());
  run.Close();
  EXPECT_EQ(FileAfterSaves(), SettingsBytes(true, true));
}

TEST_F(SettingPanel, TappingAudioTwiceFadesMusicOutAndBackOverATenthOfASecondEach) {
  WriteSettings(true, true);
  SettingsRun run(true);
  run.Open();
  ASSERT_TRUE(SoundController::IsInitialized());
  EXPECT_FLOAT_EQ(run.Music(), 1.0f);

  run.TapBox(run.audio);
  EXPECT_FALSE(DataLoader::SettingDataHandler()->Value()->EnableAudio);
  EXPECT_GT(run.Music(), 0.0f) << "a fade, not a cut";
  run.w.RunFor(0.12f);
  EXPECT_FLOAT_EQ(run.Music(), 0.0f);

  run.TapBox(run.audio);
  EXPECT_LT(run.Music(), 1.0f);
  run.w.RunFor(0.12f);
  EXPECT_FLOAT_EQ(run.Music(), 1.0f);
  EXPECT_TRUE(DataLoader::SettingDataHandler()->Value()->EnableAudio) << "the record ends as it started";
  EXPECT_TRUE(run.audio->IsChecked());
  EXPECT_TRUE(SettingsRun::MarkShown(*run.audio));
}

TEST_F(SettingPanel, BeforeTheLoaderHasLoadedItEditsADetachedDefaultRecordAndSavesNothing) {
  WriteSettings(true, false);
  const std::vector<uint8_t> before = TestSupport::ReadBytes(SettingsPath());
  SettingsRun run(false);
  Engine::LogCapture log;
  run.Open();
  EXPECT_FALSE(run.audio->IsChecked()) << "the defaults, not the file";
  EXPECT_TRUE(run.taptic->IsChecked());

  run.TapBox(run.taptic);
  EXPECT_FALSE(Engine::Platform::Haptics::Plugin().Enabled()) << "the toggle still switches haptics";
  run.TapBox(run.audio);
  EXPECT_TRUE(run.panel->EditedSettings()->EnableAudio);
  run.Close();
  EXPECT_FALSE(run.panelObject->ActiveSelf());

  // Loading afterwards does not make the detached record the one saved.
  DataLoader::LoadGameData();
  DataLoader::SettingDataHandler()->WaitForPendingSave();
  EXPECT_FALSE(run.panel->EditsLoadedSettings());
  run.Open();
  run.Close();
  EXPECT_EQ(FileAfterSaves(), before);
  EXPECT_EQ(log.Count("saved!"), 0u);
}

TEST_F(SettingPanel, APanelWithoutBoxesOrClosingClipSaysSoAndStillCloses) {
  WriteSettings(false, true);
  SettingsRun run(true);
  Engine::LogCapture log;
  Engine::GameObject* go = Engine::GameObject::Create("BarePanel");
  go->SetActive(false);
  auto* bare = go->AddComponent<SettingController>();
  bare->Show();
  EXPECT_EQ(log.Count("cb_Audio is not set"), 1u);
  EXPECT_EQ(log.Count("cb_Taptic is not set"), 1u);
  bare->Hide();
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_EQ(log.Count("no \"SettingClose\" clip to play"), 1u);
}

}  // namespace
}  // namespace CoinTest
