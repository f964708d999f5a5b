#pragma once
// AudioSystem: the sound layer of one runtime, created on first use and torn
// down with it. It owns the runtime's audio backend, the live volumes of
// every mixer a source or snapshot has named, and the list of sources.
// Each frame, in the animation phase, it advances snapshot transitions by the
// scaled frame time (engine-rules §9.2: they freeze at time scale 0), moves
// the voices' clocks on by the real frame time, and pushes each source's
// heard gain (volume × group volume) to its voice.
//
// The backend comes from a process-wide factory: none installed (tests,
// headless runs) gives a NullAudioBackend; a window run installs one that
// opens the SDL device and falls back to null when it cannot.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"

namespace Engine {

class AudioMixerSnapshot;
class AudioSource;
class Runtime;

class AudioSystem {
 public:
  using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;
  // For runtimes created from now on; an empty factory restores the null one.
  static void UseBackend(BackendFactory factory);

  static AudioSystem& Of(Runtime& runtime);

  AudioBackend& Backend();

  void Add(AudioSource& source);
  void Remove(AudioSource& source);

  // The live volume of `group` in `mixer`; 1 for a group the mixer lacks.
  // The first call for a mixer starts its live volumes from its authored ones.
  float GroupVolume(const AudioMixer& mixer, const std::string& group);
  float GroupVolume(const AssetRef<AudioMixer>& mixer, const std::string& group);
  void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
  // True while a transition of `mixer` is under way.
  bool IsTransitioning(const AudioMixer& mixer) const;

  void Update(float scaledDt, float realDt);

 private:
  struct MixerState {
    // Held so that a mixer asset freed and another loaded at its address
    // cannot inherit its volumes.
    std::shared_ptr<const AudioMixer> keep;
    const AudioMixer* mixer = nullptr;
    std::vector<float> volumes, from, to;
    float elapsed = 0.0f, duration = 0.0f;
    bool moving = false;
  };
  MixerState& StateOf(const AudioMixer& mixer, std::shared_ptr<const AudioMixer> keep = {});
  const MixerState* FindState(const AudioMixer& mixer) const;
  static void Advance(MixerState& state, float dt);
  void PushSources();

  bool installed_ = false;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<MixerState> mixers_;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace Engine
