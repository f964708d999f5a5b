/*
 * Switches the game's audio on or off through mixer snapshots, plays one-shot effects and runs the
 * music playlists. The first frame starts a routine that waits for the loaded data, raises the
 * initialized flag and applies the audio setting; the static audio operations refuse to act before
 * that. Music does not check that flag: SetAudioClips stores the lists and StartMusic picks the
 * source, then PlayAudioList starts a track and sets a timer. The timer calls SwitchMusic, which
 * fades over to the other source and calls PlayAudioList again, so the cycle keeps itself going.
 */
#include "game/sound/SoundController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/gamedata/DataLoader.h"

namespace Game::Audio {
namespace {

// What the static operations share. It is kept per runtime, not in plain globals, and starts as
// not initialized, audio off and no instance.
struct State {
  bool isInitialized = false;
  bool enableMusic = false;
  Engine::Ref<SoundController> instObj;
};
State& state() { return Engine::PerRuntime<State>(); }

const AudioLink* LinkAt(const AudioLinks& list, int index) { return list[static_cast<size_t>(index)].Get(); }

void Transition(const Engine::AssetRef<Engine::AudioMixerSnapshot>& snapshot, float time) {
  if (snapshot) snapshot->TransitionTo(time);
  else DebugX::ColorMessage("SoundController: a mixer snapshot is not set", DebugX::ErrorColor);
}

}  // namespace

bool SoundController::IsInitialized() { return state().isInitialized; }
bool SoundController::EnableMusic() { return state().enableMusic; }
SoundController* SoundController::InstObj() { return state().instObj.Get(); }

void SoundController::OnCreated() {
  // The assignment is unconditional, so a controller created later in the same runtime takes over
  // as the instance.
  state().instObj = this;
  GetGameObject().GetScene().MarkSurvivesSceneChange(GetGameObject());
}

void SoundController::OnFirstFrame() { StartRoutine(ApplySettingWhenLoaded()); }

Engine::Routine SoundController::ApplySettingWhenLoaded() {
  using Orlix::GameData::Loader::DataLoader;
  while (!DataLoader::Loaded()) co_await Engine::Wait::NextFrame{};
  // This must come before SetEnabledMusic, which returns at once through CheckInitialized while
  // the flag is false.
  state().isInitialized = true;
  auto* handler = DataLoader::SettingDataHandler();
  // A missing handler or a missing settings value counts as audio off.
  bool enabled = handler && handler->Value() && handler->Value()->EnableAudio;
  Engine::Log::Info(enabled ? "sound: audio on, as the settings file says" : "sound: audio off, as the settings file says");
  SetEnabledMusic(enabled, 0.0f);
}

bool SoundController::CheckInitialized() {
  if (state().isInitialized) return true;
  DebugX::ColorMessage("SOUND CONTROLLER not initialized!", Engine::Color::Magenta());
  return false;
}

void SoundController::SetEnabledMusic(bool enabled, float time) {
  if (!CheckInitialized()) return;
  if (enabled) {
    // The flag goes up before the call because NormalAudio does nothing while it is false.
    state().enableMusic = true;
    NormalAudio(time);
    return;
  }
  state().enableMusic = false;
  if (SoundController* inst = InstObj()) Transition(inst->offSnapshot, time);
}

void SoundController::MuteAudio(float time) {
  if (!CheckInitialized()) return;
  // The enableMusic check keeps a mute, or the later return to normal, from pulling the mixer out
  // of the off snapshot.
  if (SoundController* inst = InstObj(); inst && state().enableMusic) Transition(inst->muteSnapshot, time);
}

void SoundController::NormalAudio(float time) {
  if (!CheckInitialized()) return;
  if (SoundController* inst = InstObj(); inst && state().enableMusic) Transition(inst->normalSnapshot, time);
}

void SoundController::PlaySound(const AudioLink* audioLink) {
  if (!CheckInitialized() || !audioLink) return;
  SoundController* inst = InstObj();
  Engine::AudioSource* source = inst ? inst->effectAudioSource.Get() : nullptr;
  if (!source) return;
  source->SetVolume(audioLink->volume);
  source->clip = audioLink->audioClip;
  source->Play();
}

bool SoundController::CompareAudioLists(const AudioLinks* audioList1, const AudioLinks* audioList2) {
  if (!audioList1 || !audioList2 || audioList1->size() != audioList2->size()) return false;
  for (size_t i = 0; i < audioList1->size(); ++i) {
    const AudioLink* a = (*audioList1)[i].Get();
    const AudioLink* b = (*audioList2)[i].Get();
    // A null link and a link without a clip compare as equal. Two empty lists are equal too, since
    // the loop finds no difference.
    if ((a ? a->AudioClip() : nullptr) != (b ? b->AudioClip() : nullptr)) return false;
  }
  return true;
}

void SoundController::SetAudioClips(const AudioLinks& casualAudioClips, const AudioLinks& bonusAudioClips,
                                    bool isBonusLevel) {
  const AudioLinks* casual = _casualAudioClips ? &*_casualAudioClips : nullptr;
  const AudioLinks* bonus = _bonusAudioClips ? &*_bonusAudioClips : nullptr;
  // A list that was never set is passed as null and equals nothing, so the first call counts as a
  // change. Lists that differ just in volume do not, and the stored ones stay in use.
  _isChangeClips = !(CompareAudioLists(&casualAudioClips, casual) && CompareAudioLists(&bonusAudioClips, bonus));
  if (_isChangeClips) {
    // The index belongs to the old lists; new ones start from their first track.
    numSound = 0;
    _casualAudioClips = casualAudioClips;
    _bonusAudioClips = bonusAudioClips;
  }
  StartMusic(isBonusLevel);
}

void SoundController::StartMusic(bool isBonusLevel) {
  // With no current source there is nothing to fade out, so the first music starts directly on
  // source 1 without SwitchMusic.
  if (!_currentAudioSource) {
    _currentAudioSource = audioSource1.Get();
    const std::optional<AudioLinks>& list = isBonusLevel ? _bonusAudioClips : _casualAudioClips;
    _currentAudioList = list ? *list : AudioLinks{};
    _currentIsBonusLevel = isBonusLevel;
    PlayAudioList();
  } else if (_currentIsBonusLevel != isBonusLevel || _isChangeClips) {
    // Reached when the level kind or the lists changed. In the remaining case the running track
    // and its timer are left alone, so music carries on across levels.
    SwitchMusic(isBonusLevel);
  }
  _isChangeClips = false;
}

// The order matters. StopMusic starts the fade-out and makes the other source current,
// SelectAudioList settles the list, and PlayAudioList then starts on the new source, so both fades
// run together as a cross-fade.
void SoundController::SwitchMusic(bool isBonusLevel) {
  StopMusic(_currentAudioSource.Get());
  SelectAudioList(isBonusLevel);
  PlayAudioList();
}

void SoundController::SelectAudioList(bool isBonusLevel) {
  static const AudioLinks kNoList;
  const std::optional<AudioLinks>& chosen = isBonusLevel ? _bonusAudioClips : _casualAudioClips;
  // Compared in place and copied only when it changes: the music switches
  // tracks all through a level.
  const AudioLinks& list = chosen ? *chosen : kNoList;
  // A timed switch within one playlist ends here: the list is the same, and numSound must keep the
  // index PlayAudioList has already advanced.
  if (CompareAudioLists(&list, &_currentAudioList)) return;
  numSound = 0;
  _currentAudioList = list;
  _currentIsBonusLevel = isBonusLevel;
}

void SoundController::PlayAudioList() {
  // One timer may be pending at a time. Without this, a switch made in the middle of a track would
  // leave the old timer to cause a second switch.
  Engine::KillIfAlive(_changeSound);
  // An empty playlist has nothing to play; the game carries on in silence.
  if (_currentAudioList.empty()) {
    DebugX::ColorMessage("SoundController: the playlist is empty, no music plays", DebugX::WarningColor);
    return;
  }
  if (numSound < 0 || numSound >= static_cast<int>(_currentAudioList.size())) numSound = 0;
  const AudioLink* track = LinkAt(_currentAudioList, numSound);
  PlayMusic(track);
  float len = track && track->AudioClip() ? track->AudioClip()->Length() : 0.0f;
  // From here on numSound names the next track, not the one playing. With three tracks it runs 0,
  // 1, 2 and back to 0; with one track it stays 0, so that track repeats on the other source.
  numSound = (numSound + 1) % static_cast<int>(_currentAudioList.size());
  _changeSound = Engine::Tweens().NewSequence();
  // A 60 second track with a delay of -2 hands over after 58 seconds, so its end overlaps the next
  // start. A track without a clip counts as 0 seconds, and a negative sum is raised to 0.
  _changeSound.Wait(std::max(0.0f, len + playMusicDelay))
      .ThenCall([this] { SwitchMusic(_currentIsBonusLevel); })
      .Tagged(kTweenId)
      .OwnedBy(*this);
}

void SoundController::PlayMusic(const AudioLink* audioLink) {
  Engine::AudioSource* source = _currentAudioSource.Get();
  if (!audioLink || !source) return;
  // The fade runs over many frames, so its callbacks hold a Ref and test it at each step instead
  // of keeping a bare pointer. The fade starts from the source's present volume.
  Engine::Ref<Engine::AudioSource> ref(source);
  Engine::Tweens()
      .Float([ref] { return ref ? ref->Volume() : 0.0f; }, [ref](float v) { if (ref) ref->SetVolume(v); },
             audioLink->volume, easeChangeVolume)
      .Tagged(kTweenId)
      .BoundTo(*source);
  source->clip = audioLink->audioClip;
  source->Play();
}

void SoundController::StopMusic(Engine::AudioSource* playingAudioSource) {
  // The old source is faded to 0 but not stopped here. With null there is no fade, but a source is
  // still chosen below.
  if (playingAudioSource) {
    Engine::Ref<Engine::AudioSource> ref(playingAudioSource);
    Engine::Tweens()
        .Float([ref] { return ref ? ref->Volume() : 0.0f; }, [ref](float v) { if (ref) ref->SetVolume(v); }, 0.0f,
               easeChangeVolume)
        .Tagged(kTweenId)
        .BoundTo(*playingAudioSource);
  }
  // The two sources take turns: after source 1 comes source 2, and after anything else source 1.
  _currentAudioSource = playingAudioSource == audioSource1.Get() ? audioSource2.Get() : audioSource1.Get();
}

void SoundController::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("audioSource1", audioSource1);
  v.Field("audioSource2", audioSource2);
  v.Field("effectAudioSource", effectAudioSource);
  v.Field("easeChangeVolume", easeChangeVolume);
  v.Field("playMusicDelay", playMusicDelay);
  v.Field("normalSnapshot", normalSnapshot);
  v.Field("muteSnapshot", muteSnapshot);
  v.Field("offSnapshot", offSnapshot);
}

}  // namespace Game::Audio
