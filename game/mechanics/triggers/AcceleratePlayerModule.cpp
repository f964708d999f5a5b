/*
 * Hands out its factor once: OnInit stores it and sets isActive_, the first GetModuleInfo clears
 * the flag, and later calls return Empty until OnInit runs again.
 */
#include "game/mechanics/triggers/AcceleratePlayerModule.h"

namespace Game::TriggerArea::Modules {

void AcceleratePlayerModule::VisitFields(Engine::FieldVisitor& v) { v.Field("accelerate", accelerate); }

void AcceleratePlayerModule::OnInit() {
  isActive_ = true;
  information = InfoStruct::TriggerAreaInformation(accelerate, nullptr);
}

InfoStruct::TriggerAreaInformation AcceleratePlayerModule::GetModuleInfo() {
  if (!isActive_) return InfoStruct::TriggerAreaInformation::Empty();
  isActive_ = false;
  return information;
}

}  // namespace Game::TriggerArea::Modules
