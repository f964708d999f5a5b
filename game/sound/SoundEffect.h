#pragma once
// SoundEffect: how content plays an effect. It holds one AudioLink and plays
// it through the sound controller's effect source, so effects cut each
// other. Content starts it from a button's click list or a tap area
// ("SoundEffect.Play" on the object carrying it), from a clip event on the
// object that plays the clip, or by switching its object on (playOnEnable:
// a mark that appears, a screen that opens, a coin that is spawned, an
// object a trigger area enables).
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "game/sound/AudioLink.h"

namespace Game::Audio {

class SoundEffect : public Engine::Component {
 public:
  Engine::AssetRef<AudioLink> sound;
  bool playOnEnable = false;

  void Play();

  void OnEnabled() override;
  void VisitFields(Engine::FieldVisitor& v) override;
};

}  // namespace Game::Audio
