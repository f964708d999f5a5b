/*
 * Hands the life cycle on to a single mechanic: OnInit sets it up and gives it to the base module,
 * and OnLoadNext reloads that same mechanic instead of spawning one. No progress is kept here.
 */
#pragma once
// OneMechanicModule: one mechanic already in the scene, looping over its
// levels and always moving on.
#include "game/flow/BaseLifeCycleModule.h"
#include "game/flow/BaseMechanic.h"

namespace Game::LifeCycle::Module {

class OneMechanicModule final : public BaseLifeCycleModule {
 public:
  Engine::Ref<BaseMechanic> mechanic;

  void VisitFields(Engine::FieldVisitor& v) override {
    BaseLifeCycleModule::VisitFields(v);
    v.Field("mechanic", mechanic);
  }
  // An unset mechanic counts as 0 levels, the same case that OnInit and OnLoadNext pass over.
  int GetLevelCount() override { return mechanic ? mechanic->GetLevelCount() : 0; }
  int GetCurrentLevelIndex() override { return mechanic ? mechanic->GetCurrentLevelIndex() : 0; }

 protected:
  void OnInit(bool isFirstInit) override {
    if (!mechanic) return;
    mechanic->LC_SetSettings(true, true, isFirstInit);
    SetMechanic(mechanic.Get());
  }
  void OnFinishState(bool) override {}
  void OnLoadNext() override {
    if (mechanic) mechanic->LC_ReloadMechanic();
  }
};

}  // namespace Game::LifeCycle::Module
