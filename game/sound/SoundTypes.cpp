#include "game/sound/SoundTypes.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/core/Component.h"
#include "game/sound/AudioLink.h"
#include "game/sound/SoundController.h"

namespace Game::Audio {

void RegisterSoundTypes() {
  Engine::RegisterType<SoundController>("SoundController");
  Engine::AssetLoaders::RegisterRecord<AudioLink>("AudioLink");
}

}  // namespace Game::Audio
