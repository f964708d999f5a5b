#pragma once
// SettingController: the settings panel, with an audio and a haptics check
// box. When the panel's object is first created (normally at its first
// Show(), as the panel starts inactive) it takes the loaded settings record
// and shows it in the boxes; each tap on a box changes the record and is
// applied at once (music through the sound controller, haptics through the
// plug-in's enabled flag). The record reaches the settings file only when
// the panel is hidden.
//
// A panel created before the data loader has loaded edits a detached record
// with the defaults: its boxes still switch audio and haptics for this run,
// and Hide() saves nothing.
//
// Show(), Hide() and Deactivate() are called by authoring data: the gear
// button shows the panel, the close button hides it, and the end of the
// "SettingClose" clip deactivates it.
#include <memory>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gamedata/SettingData.h"
#include "game/ui/Orlix_CheckBox.h"

namespace Game::UI::Control::Setting {

class SettingController : public Engine::Component {
 public:
  using Orlix_CheckBox = UIElements::Buttons::Orlix_CheckBox;

  Engine::Ref<Engine::ClipPlayer> showAnimation;  // plays "SettingClose"
  Engine::Ref<Orlix_CheckBox> cb_Audio;
  Engine::Ref<Orlix_CheckBox> cb_Taptic;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

  void Show();
  // Saves the settings file (unless the record is detached), then plays
  // "SettingClose" (without that clip: logs and deactivates at once).
  void Hide();
  void Deactivate();

  // The record the panel edits; null until the panel's object is created.
  const std::shared_ptr<Orlix::GameData::Loader::SettingData>& EditedSettings() const { return _settingData; }
  // True when that record is the loaded settings (not a detached default).
  bool EditsLoadedSettings() const;

 private:
  void OnAudioChanged(Orlix_CheckBox* box);
  void OnTapticChanged(Orlix_CheckBox* box);

  std::shared_ptr<Orlix::GameData::Loader::SettingData> _settingData;
};

}  // namespace Game::UI::Control::Setting
