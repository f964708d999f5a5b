/*
 * Ties the sound components, the AudioLink record and SoundEffect::Play to the text names the
 * engine's registries know them by. Renaming a class leaves these strings as they are, and content
 * refers to the strings.
 */
#include "game/sound/SoundTypes.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/MethodRegistry.h"
#include "engine/core/Component.h"
#include "game/sound/AudioLink.h"
#include "game/sound/LevelMusic.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundEffect.h"

namespace Game::Audio {

void RegisterSoundTypes() {
  Engine::RegisterType<SoundController>("SoundController");
  Engine::RegisterType<SoundEffect>("SoundEffect");
  Engine::RegisterType<LevelMusic>("LevelMusic");
  Engine::AssetLoaders::RegisterRecord<AudioLink>("AudioLink");
  Engine::MethodRegistry::Register<SoundEffect>("SoundEffect", "Play", &SoundEffect::Play);
}

}  // namespace Game::Audio
