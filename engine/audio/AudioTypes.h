#pragma once

namespace Engine {

// Registers the audio component (AudioSource) and asset kinds: "audio clip"
// files (".wav", ".ogg"), "AudioMixer" and "AudioMixerSnapshot" records.
// Calling it again does no harm.
void RegisterAudioTypes();

}  // namespace Engine
