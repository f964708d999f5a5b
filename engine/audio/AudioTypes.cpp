/*
 * Makes the audio types known to the engine's registries: the source as a component, clips through
 * a loader for their file extensions, and mixers and snapshots as records.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes() {
  RegisterType<AudioSource>("AudioSource");
  AssetLoaders::Register(AssetKind{"audio clip", &typeid(AudioClip), {".wav", ".ogg"},
                                   [](AssetLoadContext& ctx) -> std::shared_ptr<void> {
                                     std::string why;
                                     auto clip = AudioClip::FromBytes(ctx.path, ctx.bytes, why);
                                     // A failed parse puts its reason on the load context, and the
                                     // null clip is then returned as the result.
                                     if (!clip) ctx.Error("", why);
                                     return clip;
                                   }});
  AssetLoaders::RegisterRecord<AudioMixer>("AudioMixer");
  AssetLoaders::RegisterRecord<AudioMixerSnapshot>("AudioMixerSnapshot");
}

}  // namespace Engine
