#include "game/sound/SoundEffect.h"

#include "game/sound/SoundController.h"

namespace Game::Audio {

void SoundEffect::Play() { SoundController::PlaySound(sound.Get()); }

void SoundEffect::OnEnabled() {
  // Quietly skipped before the controller is ready: objects that start
  // switched on in the start-up scene would otherwise log at every launch.
  if (playOnEnable && SoundController::IsInitialized()) Play();
}

void SoundEffect::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("sound", sound);
  v.Field("playOnEnable", playOnEnable);
}

}  // namespace Game::Audio
