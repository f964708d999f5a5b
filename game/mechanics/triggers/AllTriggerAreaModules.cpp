/*
 * Runs the trigger modules picked by a bit mask as one unit. Init has to come first: it stores the
 * selection that entries, exits and information requests then walk in order. Before it, those
 * calls find an empty list and do nothing or return Empty.
 */
#include "game/mechanics/triggers/AllTriggerAreaModules.h"

namespace Game::TriggerArea::Modules {

void AllTriggerAreaModules::VisitFields(Engine::FieldVisitor& v) {
  v.Field("Functional", Functional);
  v.Field("playParticlesModule", playParticlesModule);
  v.Field("finishStateModule", finishStateModule);
  v.Field("acceleratePlayerModule", acceleratePlayerModule);
  v.Field("changeCameraModule", changeCameraModule);
  v.Field("enableGameObjectsModule", enableGameObjectsModule);
}

std::vector<BaseTriggerAreaModule*> AllTriggerAreaModules::GetSelectedModules() {
  // A new module member belongs here, in its declaration position.
  BaseTriggerAreaModule* candidates[] = {&playParticlesModule, &finishStateModule, &acceleratePlayerModule,
                                         &changeCameraModule, &enableGameObjectsModule};
  std::vector<BaseTriggerAreaModule*> selected;
  // A module takes part if it shares a bit with the mask: with the finish and camera bits set, the
  // result is those two, finish first.
  for (BaseTriggerAreaModule* module : candidates)
    if ((module->GetFunctional() & Functional) != TriggerAreaFunctional::None) selected.push_back(module);
  return selected;
}

void AllTriggerAreaModules::Init(const Engine::Object* owner) {
  // The mask is read only here, so a later change to Functional has no effect until the next Init.
  allActiveModules = GetSelectedModules();
  for (BaseTriggerAreaModule* module : allActiveModules) {
    // The owner is set first so that it is already available inside OnInit.
    module->SetOwner(owner);
    module->OnInit();
  }
}

void AllTriggerAreaModules::PlayerEnter() {
  for (BaseTriggerAreaModule* module : allActiveModules) module->OnPlayerEnter();
}

void AllTriggerAreaModules::PlayerExit() {
  for (BaseTriggerAreaModule* module : allActiveModules) module->OnPlayerExit();
}

// Asking has a side effect: the acceleration module gives its factor once, so a second call folds
// Empty in its place.
InfoStruct::TriggerAreaInformation AllTriggerAreaModules::GetInformation() {
  InfoStruct::TriggerAreaInformation folded = InfoStruct::TriggerAreaInformation::Empty();
  for (BaseTriggerAreaModule* module : allActiveModules) folded = folded + module->GetModuleInfo();
  return folded;
}

}  // namespace Game::TriggerArea::Modules
