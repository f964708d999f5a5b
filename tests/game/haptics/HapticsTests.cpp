/*
 * Drives the haptics code against a recording plugin and checks which named pulses reach it. The
 * fixture installs the recorder before each test and removes it afterwards, so static triggers,
 * one-shot taps and the repeat loop all end up in the same call list. The loop and settings tests
 * step the runtime's frames and then read that list, clearing it first where only later pulses
 * count. Log text is captured separately, because a tap or a refused start leaves a message even
 * when no pulse follows.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "game/gamedata/DataLoader.h"
#include "game/haptics/TapticController.h"
#include "game/haptics/TapticModule.h"
#include "support/TempFolder.h"

using namespace Game::TapticControl;
using Module::LongTapticModule;
using Module::TapticModule;
using Strings = std::vector<std::string>;

namespace {

struct Taptic : testing::Test {
  // The test keeps its own reference to the plugin it installs, so it can read and clear the
  // recorder at any point.
  std::shared_ptr<Engine::Platform::RecordingHaptics> plugin = std::make_shared<Engine::Platform::RecordingHaptics>();
  Engine::Runtime runtime;
  void SetUp() override { Engine::Platform::Haptics::Install(plugin); }
  // Install is static and outlives the fixture, so the recorder is taken out here before the next
  // test puts in its own.
  void TearDown() override { Engine::Platform::Haptics::Install(nullptr); }
  Strings Pulses() { return plugin->Recorder().Calls(); }
};

TEST_F(Taptic, EachModeFiresItsPulseAndUnknownModesFireNothing) {
  struct Case {
    TapticMode mode;
    const char* pulse;
  } cases[] = {{TapticMode::Warning, "Warning()"},       {TapticMode::Failure, "Failure()"},
               {TapticMode::Success, "Success()"},       {TapticMode::Light, "LightImpact()"},
               {TapticMode::Medium, "MediumImpact()"},   {TapticMode::Heavy, "HeavyImpact()"},
               {TapticMode::Default, "DefaultVibration()"}, {TapticMode::Vibrate, "Vibrate()"},
               {TapticMode::Selection, "Selection()"}};
  for (const Case& c : cases) {
    plugin->Recorder().Clear();
    TapticController::TriggerTaptic(c.mode);
    EXPECT_EQ(Pulses(), Strings{c.pulse});
  }
  plugin->Recorder().Clear();
  TapticController::TriggerTaptic(TapticMode::None);
  // 42 matches none of the modes in the table above; the cast checks that such a value passes
  // through without a pulse.
  TapticController::TriggerTaptic(static_cast<TapticMode>(42));
  EXPECT_TRUE(Pulses().empty());
}

TEST_F(Taptic, TapLogsTheModeNameEvenWhenNothingFires) {
  Engine::LogCapture log;
  TapticModule(TapticMode::Heavy).Tap();
  // A default-constructed module has the mode None, so it logs its name but adds nothing to the
  // pulse list checked below.
  TapticModule().Tap();
  EXPECT_TRUE(log.Contains("<color=#FFFFFF>tap Heavy</color>"));
  EXPECT_TRUE(log.Contains("<color=#FFFFFF>tap None</color>"));
  EXPECT_EQ(Pulses(), Strings{"HeavyImpact()"});
}

TEST_F(Taptic, TheRepeatLoopPulsesAtOnceThenEveryIntervalAndOneLoopRunsAtATime) {
  LongTapticModule first;
  first.tapticMode = TapticMode::Light;
  first.taptickInterval = 0.1f;
  first.StartVibrate();
  EXPECT_EQ(Pulses().size(), 0u) << "the loop's first pulse comes with the first tween update";
  runtime.RunFrames(1);
  EXPECT_EQ(Pulses().size(), 1u);
  runtime.RunFrames(30);  // 0.5 s more
  // One pulse from the first frame plus 0.5 s / 0.1 s = 5 more gives 6.
  EXPECT_EQ(Pulses().size(), 6u);
  LongTapticModule second;
  second.tapticMode = TapticMode::Heavy;
  second.taptickInterval = 0.2f;
  second.StartVibrate();
  // Cleared after the second start, so a Light pulse found later could come only from a first loop
  // that kept running.
  plugin->Recorder().Clear();
  runtime.RunFrames(30);
  for (const std::string& p : Pulses()) EXPECT_EQ(p, "HeavyImpact()");
  // Being replaced does not reset the first module's flag, which is why its stop call below still
  // goes through.
  EXPECT_TRUE(first.isVibrating);
  first.StopVibrate();  // stops the one loop, the second module's
  plugin->Recorder().Clear();
  runtime.RunFrames(30);
  EXPECT_TRUE(Pulses().empty());
}

TEST_F(Taptic, StartingTwiceOrStoppingTwiceWarnsAndChangesNothing) {
  Engine::LogCapture log;
  LongTapticModule m;
  m.tapticMode = TapticMode::Light;
  m.StopVibrate();
  EXPECT_TRUE(log.Contains("Ты дебил? Зачем дважды отменять вибрацию?"));
  m.ChangeInterval(0.2f);  // a stopped module: warning, then it starts
  EXPECT_TRUE(m.isVibrating);
  EXPECT_FLOAT_EQ(m.Interval(), 0.2f);
  m.StartVibrate();
  EXPECT_TRUE(log.Contains("<color=#00FF00>Уже вибрирует блять</color>"));
  m.StopVibrate();
  EXPECT_FALSE(m.isVibrating);
}

TEST_F(Taptic, TheSettingIsAppliedOnceTheSettingsFileHasLoaded) {
  TestSupport::TempFolder folder;
  Engine::Platform::ScopedPreferences prefs{std::make_shared<Engine::Platform::MemoryPreferenceStore>()};
  Engine::Platform::DataFolder::Use(folder.Path());
  Engine::GameObject::Create("Haptics")->AddComponent<TapticController>();
  runtime.RunFrames(2);
  // With no data loader in the scene the controller keeps waiting, and haptics stay enabled
  // meanwhile.
  EXPECT_FALSE(TapticController::IsInitialize());
  EXPECT_TRUE(plugin->Enabled());
  // Haptics switched off in the settings file.
  auto* loaderObject = Engine::GameObject::Create("Data");
  loaderObject->AddComponent<Orlix::GameData::Loader::DataLoader>();
  // Written before the next frames run, so the value is already false when the controller picks
  // the setting up.
  Orlix::GameData::Loader::DataLoader::SettingDataHandler()->Value()->EnableTaptic = false;
  runtime.RunFrames(2);
  EXPECT_TRUE(TapticController::IsInitialize());
  EXPECT_FALSE(plugin->Enabled());
  TapticController::TriggerTaptic(TapticMode::Heavy);
  EXPECT_TRUE(Pulses().empty()) << "no vibration while haptics are off";
}

}  // namespace
