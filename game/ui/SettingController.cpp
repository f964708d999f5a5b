#include "game/ui/SettingController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/HapticPlugin.h"
#include "game/gamedata/DataLoader.h"
#include "game/sound/SoundController.h"

namespace Game::UI::Control::Setting {
namespace {
using Orlix::GameData::Loader::DataLoader;

// Seconds over which the mixer moves to the music-on or music-off state.
constexpr float kMusicFadeTime = 0.1f;
}  // namespace

void SettingController::VisitFields(Engine::FieldVisitor& v) {
  v.Field("showAnimation", showAnimation);
  v.Field("cb_Audio", cb_Audio);
  v.Field("cb_Taptic", cb_Taptic);
}

void SettingController::OnCreated() {
  auto* handler = DataLoader::Loaded() ? DataLoader::SettingDataHandler() : nullptr;
  _settingData = handler ? handler->Value() : std::make_shared<Orlix::GameData::Loader::SettingData>();
  if (Orlix_CheckBox* box = cb_Audio.Get()) {
    box->Init(_settingData->EnableAudio);
    box->ChangeState.Subscribe([this](Orlix_CheckBox* b) { OnAudioChanged(b); });
  } else {
    Engine::Log::Error("SettingController on \"" + GetGameObject().Name() + "\": cb_Audio is not set; no music switch");
  }
  if (Orlix_CheckBox* box = cb_Taptic.Get()) {
    box->Init(_settingData->EnableTaptic);
    box->ChangeState.Subscribe([this](Orlix_CheckBox* b) { OnTapticChanged(b); });
  } else {
    Engine::Log::Error("SettingController on \"" + GetGameObject().Name() + "\": cb_Taptic is not set; no haptics switch");
  }
}

bool SettingController::EditsLoadedSettings() const {
  auto* handler = DataLoader::Loaded() ? DataLoader::SettingDataHandler() : nullptr;
  return _settingData && handler && handler->Value() == _settingData;
}

void SettingController::OnAudioChanged(Orlix_CheckBox* box) {
  _settingData->EnableAudio = box->IsChecked();
  Game::Audio::SoundController::SetEnabledMusic(_settingData->EnableAudio, kMusicFadeTime);
}

void SettingController::OnTapticChanged(Orlix_CheckBox* box) {
  _settingData->EnableTaptic = box->IsChecked();
  Engine::Platform::Haptics::Plugin().SetEnabled(_settingData->EnableTaptic);
}

void SettingController::Show() { GetGameObject().SetActive(true); }

void SettingController::Hide() {
  // A detached record stays unsaved even when the loader has loaded since:
  // saving then would only rewrite the loaded record, not the player's edits.
  if (EditsLoadedSettings()) DataLoader::SettingDataHandler()->Save();
  // The clip's end deactivates the panel; without the clip it closes at once
  // rather than stay open for good.
  Engine::ClipPlayer* player = showAnimation.Get();
  if (!player || !player->Play("SettingClose")) {
    Engine::Log::Error("SettingController on \"" + GetGameObject().Name() +
                       "\": no \"SettingClose\" clip to play; closing the panel at once");
    Deactivate();
  }
}

void SettingController::Deactivate() { GetGameObject().SetActive(false); }

}  // namespace Game::UI::Control::Setting
