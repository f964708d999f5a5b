// The shipped sounds, heard through the null backend while the real content
// plays headless: the settings file's switch at start, the level music, and
// the effects the content wires to the game's moments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/gamedata/DataLoader.h"
#include "support/TempFolder.h"
#include "tests/game/gamedata/SettingsTestData.h"

namespace {

// Boots the real Main scene over a temporary data folder and in-memory preferences, then steps it
// frame by frame while noting the effects it hears. Boot comes first in each test, since the
// helpers below use runtime without a check. The members' order matters: prefs is built from
// store, so store has to come before it.
struct ShippedSound : testing::Test {
  TestSupport::TempFolder data;
  std::shared_ptr<Engine::Platform::MemoryPreferenceStore> store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  Engine::Platform::ScopedPreferences prefs{store};
  Engine::LogCapture log;
  std::unique_ptr<Engine::Runtime> runtime;
  std::vector<std::string> effects;  // each effect as it starts, by clip file name

  void Boot(bool audioOn) {
    ::Game::RegisterAllTypes();
    Engine::Platform::DataFolder::Use(data.Path());
    // Written before the scene loads, so that the content finds this audio switch when it starts.
    TestSupport::WriteBytes(data.File("SettingData.dat"), SettingsTest::SettingsBytes(audioOn, true));
    runtime = std::make_unique<Engine::Runtime>();
    Engine::UiSystem::Of(*runtime);
    ASSERT_TRUE(Engine::SceneAsset::Load(runtime->Get<Engine::AssetDatabase>(), "scenes/Main.json", runtime->GetScene()));
  }
  void TearDown() override {
    if (!runtime) return;
    // Waits for a settings write still under way while the runtime and the data folder both exist.
    // The handler is null if the settings were never loaded, for example after a failed Boot.
    if (auto* h = Orlix::GameData::Loader::DataLoader::SettingDataHandler()) h->WaitForPendingSave();
    runtime.reset();
  }
  Engine::AudioSource* Source(const std::string& path) {
    Engine::GameObject* go = runtime->GetScene().Find(path);
    return go ? go->GetComponent<Engine::AudioSource>() : nullptr;
  }
  static std::string ClipOf(const Engine::AudioSource* s) {
    if (!s || !s->Clip()) return "";
    const std::string& name = s->Clip()->Name();
    // Keeps what follows the last slash: in "audio/Tap.ogg" the slash is at 5, so the name starts
    // at 6. With no slash, npos + 1 wraps to 0 and the whole name is returned.
    return name.substr(name.find_last_of('/') + 1);
  }
  // One frame, noting an effect that started in it (a new clip, or the same one restarted).
  void Frame(::Game::Autoplay::AutoplayBot* bot = nullptr) {
    // The state before the step is the baseline for spotting a start. The same clip played again
    // shows only as time running backwards, say from 0.2 s to 0.0 s. At most one effect is noted
    // per frame, the one the source holds at its end.
    Engine::AudioSource* fx = Source("Sound/Effects");
    float before = fx ? fx->Time() : 0.0f;
    std::string clipBefore = ClipOf(fx);
    runtime->Step(1.0f / 60);
    // The bot acts before the check below, so an effect it sets off at once counts in this frame.
    if (bot) bot->Update(*runtime);
    if (fx && fx->IsPlaying() && (ClipOf(fx) != clipBefore || fx->Time() < before)) effects.push_back(ClipOf(fx));
  }
  // Searches the whole log since the last Clear, so text logged earlier succeeds without a single
  // frame. The timeout is game time at 60 frames a second: 2 gives up to 120 frames.
  bool WaitFor(const std::string& text, float timeout = 10, ::Game::Autoplay::AutoplayBot* bot = nullptr) {
    for (int i = 0; i < static_cast<int>(timeout * 60) && !log.Contains(text); ++i) Frame(bot);
    return log.Contains(text);
  }
  // Steps until the object can be hit, so a screen that is still opening delays the click. The two
  // frames after it let the effect of the click start and be noted. Returns false on a timeout or
  // a click that fails.
  bool Tap(const std::string& path, float timeout = 5) {
    auto& ui = Engine::UiSystem::Of(*runtime);
    for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
      if (ui.IsHitTestable(path)) {
        bool ok = ui.ClickObject(path);
        Frame();
        Frame();
        return ok;
      }
      Frame();
    }
    return false;
  }
  // Counts effects noted before the call too, so clear the list first when only new ones matter.
  bool FramesUntilHeard(const std::string& clip, float timeout) {
    for (int i = 0; i < static_cast<int>(timeout * 60) && !Heard(clip); ++i) Frame();
    return Heard(clip);
  }
  bool Heard(const std::string& clip) const { return std::find(effects.begin(), effects.end(), clip) != effects.end(); }
};

TEST_F(ShippedSound, AFileWithAudioOffStartsSilentAndTheMusicStillRuns) {
  Boot(false);
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: LOADED NEW MECHANIC", 2));
  for (int i = 0; i < 30; ++i) Frame();
  Engine::AudioSource* music = Source("Sound/Music1");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(ClipOf(music), "CasualLoop.ogg") << "the tutorial plays the casual list";
  EXPECT_TRUE(music->IsPlaying());
  // The source plays on with its clip, so only the heard gain tells silence from a stopped track.
  EXPECT_FLOAT_EQ(music->HeardGain(), 0.0f) << "the off snapshot silences it";
}

TEST_F(ShippedSound, TheGameLoopSoundsItsMomentsAndTheMainLevelsPlayTheCasualList) {
  Boot(true);
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: LOADED NEW MECHANIC", 2));
  // 90 frames are 1.5 s, enough for the one-second fade.
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_GT(Source("Sound/Music1")->HeardGain(), 0.3f) << "the casual loop faded in";
  // The tutorial: a skin and apply, then the script's button twice.
  const std::string canvas = "Mechanics/TutorialMechanic/MechanicCanvas";
  ASSERT_TRUE(Tap(canvas + "/FirstStartScreen/SkinMale"));
  EXPECT_TRUE(Heard("Tap.ogg"));
  ASSERT_TRUE(Tap(canvas + "/FirstStartScreen/Apply"));
  // Waiting for each step's log line keeps the second tap from landing before the script is ready
  // for it.
  for (const char* step : {"proccessStep 1", "proccessStep 3"}) {
    ASSERT_TRUE(WaitFor(step));
    ASSERT_TRUE(Tap(canvas + "/TapButton"));
  }
  EXPECT_TRUE(Heard("TransformPuff.ogg")) << "the step button changes the thief's form";
  ASSERT_TRUE(WaitFor("SHOW FINISH SCREEN"));
  EXPECT_TRUE(Heard("KnockOut.ogg")) << "the tutorial's guard is knocked out";
  EXPECT_TRUE(FramesUntilHeard("WinJingle.ogg", 3)) << "the win screen opens with its jingle";
  ASSERT_TRUE(Tap("Mechanics/TutorialMechanic/MechanicCanvas/Screens/WinScreen/CollectButton"));
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: Load level Park1"));
  EXPECT_TRUE(Heard("CoinTick.ogg"));

  // The tutorial already left a finish screen in the log and the same effects in the list. Without
  // both clears, the checks on Park1 would pass on those.
  effects.clear();
  log.Clear();
  ASSERT_TRUE(Tap("Mechanics/MainMechanic/MechanicCanvas/MainStartScreen"));
  ::Game::Autoplay::AutoplayBot bot(::Game::Autoplay::Goal::Win);
  ASSERT_TRUE(WaitFor("SHOW FINISH SCREEN", 120, &bot));
  EXPECT_TRUE(FramesUntilHeard("WinJingle.ogg", 3));
  EXPECT_TRUE(Heard("TransformPuff.ogg")) << "the bot picks a disguise on the picker";
  EXPECT_TRUE(Heard("KnockOut.ogg")) << "Park1's guard is knocked out";
  // Music moves between two sources when lists change, so the audible one is picked instead of
  // assuming which it is.
  Engine::AudioSource* music = Source("Sound/Music1")->HeardGain() > 0.0f ? Source("Sound/Music1") : Source("Sound/Music2");
  EXPECT_EQ(ClipOf(music), "CasualLoop.ogg");
}

TEST_F(ShippedSound, TheBonusLevelPlaysTheBonusListAndTheNextMainLevelFadesBackToCasual) {
  // Both values go in before Boot, because the content chooses its first mechanic as it starts.
  // Together they lead past the tutorial to the bonus level.
  store->SetInt("LC_IsFirstLaunch", 0);
  store->SetInt("LC_IsBonusMechanic", 1);  // a restart just after a group was used up
  Boot(true);
  ASSERT_TRUE(WaitFor("SPAWN BONUS MECHANIC", 2));
  for (int i = 0; i < 90; ++i) Frame();
  Engine::AudioSource* first = Source("Sound/Music1");
  EXPECT_EQ(ClipOf(first), "BonusLoop.ogg");
  EXPECT_GT(first->HeardGain(), 0.3f);
  ASSERT_TRUE(Tap("Mechanics/BonusMechanic/MechanicCanvas/FirstStartScreen"));
  ASSERT_TRUE(WaitFor("SHOW FINISH SCREEN", 60)) << "the thief walks the whole street";
  ASSERT_TRUE(Tap("Mechanics/BonusMechanic/MechanicCanvas/Screens/WinScreen/CollectButton"));
  ASSERT_TRUE(WaitFor("SPAWN MAIN MECHANIC"));
  for (int i = 0; i < 90; ++i) Frame();  // the fade takes a second
  Engine::AudioSource* heard = Source("Sound/Music1")->HeardGain() > 0.0f ? Source("Sound/Music1") : Source("Sound/Music2");
  EXPECT_EQ(ClipOf(heard), "CasualLoop.ogg");
  EXPECT_GT(heard->HeardGain(), 0.3f);
  // The source not picked above must be the one that faded out. Its zero gain shows that the two
  // loops are not left playing over each other.
  Engine::AudioSource* other = heard == Source("Sound/Music1") ? Source("Sound/Music2") : Source("Sound/Music1");
  EXPECT_FLOAT_EQ(other->HeardGain(), 0.0f) << "the bonus loop faded out";
}

}  // namespace
