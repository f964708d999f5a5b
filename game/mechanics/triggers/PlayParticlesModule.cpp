/*
 * Arms a one-shot flag on init and spends it on the first entry, when the listed effects are
 * played; another OnInit arms it again.
 */
#include "game/mechanics/triggers/PlayParticlesModule.h"

#include "game/common/Extansions.h"

namespace Game::TriggerArea::Modules {

void PlayParticlesModule::VisitFields(Engine::FieldVisitor& v) { v.Field("OnEnterPS", OnEnterPS); }

void PlayParticlesModule::OnInit() {
  isActive_ = true;
  information = InfoStruct::TriggerAreaInformation::Empty();
}

void PlayParticlesModule::OnPlayerEnter() {
  if (!isActive_) return;
  // Dropped before the loop, so an entry raised while the effects start cannot play them twice.
  isActive_ = false;
  for (const auto& effect : OnEnterPS) Extansions::SafePlay(effect.Get());
}

}  // namespace Game::TriggerArea::Modules
