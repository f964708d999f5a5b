#pragma once
// SoundController: the game's one audio owner. Put one in the start-up scene;
// its object survives scene changes. Once the settings file has loaded it
// applies the player's audio switch through the mixer's three snapshots
// (normal, muted, off); it plays one-shot effects on its effect source, and
// runs two looping music playlists (casual and bonus) that cross-fade
// between its two music sources.
//
// The static operations do nothing but log "SOUND CONTROLLER not
// initialized!" until the settings file has been applied. Effects play
// whatever the switch says: the off snapshot silences them.
#include <optional>

#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/sound/AudioLink.h"

namespace Game::Audio {

class SoundController : public Engine::Component {
 public:
  // Authoring.
  Engine::Ref<Engine::AudioSource> audioSource1, audioSource2;
  Engine::Ref<Engine::AudioSource> effectAudioSource;
  float easeChangeVolume = 1.0f;  // seconds of every music fade
  float playMusicDelay = 0.0f;    // seconds between a track's end and the next (may be negative)
  Engine::AssetRef<Engine::AudioMixerSnapshot> normalSnapshot, muteSnapshot, offSnapshot;

  // The id of every music fade and of the next-track timer.
  static constexpr const char* kTweenId = "ChangeSoundGroup";

  static bool IsInitialized();
  static bool EnableMusic();
  static SoundController* InstObj();

  // Audio on: normal snapshot; off: off snapshot; over `time` seconds.
  static void SetEnabledMusic(bool enabled, float time);
  // Muted / normal snapshot over `time`, only while audio is on.
  static void MuteAudio(float time);
  static void NormalAudio(float time);
  // One effect on the effect source, cutting the one before (null: nothing).
  static void PlaySound(const AudioLink* audioLink);

  // The playlists.
  void SetAudioClips(const AudioLinks& casualAudioClips, const AudioLinks& bonusAudioClips, bool isBonusLevel);
  void StartMusic(bool isBonusLevel);
  void SwitchMusic(bool isBonusLevel);
  void SelectAudioList(bool isBonusLevel);
  void PlayAudioList();
  void PlayMusic(const AudioLink* audioLink);
  void StopMusic(Engine::AudioSource* playingAudioSource);
  // Same length and the same clips in order (volumes are not compared);
  // a null list equals nothing.
  static bool CompareAudioLists(const AudioLinks* audioList1, const AudioLinks* audioList2);

  // Read-outs for tests and the debug overlay.
  Engine::AudioSource* CurrentAudioSource() const { return _currentAudioSource.Get(); }
  int NumSound() const { return numSound; }
  bool CurrentIsBonusLevel() const { return _currentIsBonusLevel; }

  void OnCreated() override;
  void OnFirstFrame() override;
  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  Engine::Routine ApplySettingWhenLoaded();
  static bool CheckInitialized();

  std::optional<AudioLinks> _casualAudioClips, _bonusAudioClips;
  AudioLinks _currentAudioList;
  bool _currentIsBonusLevel = false;
  bool _isChangeClips = false;
  Engine::Sequence _changeSound;
  Engine::Ref<Engine::AudioSource> _currentAudioSource;
  int numSound = 0;
};

}  // namespace Game::Audio
