/*
 * Declares a trigger-area module set up by two enums and a list of object references, with hooks
 * for init, player enter and player exit. GetModuleInfo hands back the inherited information
 * member unchanged on each call, and GetFunctional reports the mask bit by which an area selects
 * this module.
 */
#pragma once
// EnableGameObjectsModule: shows or hides its objects once, when the player
// first enters the area or first leaves it (eventAction).
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mechanics/triggers/BaseTriggerAreaModule.h"

namespace Game::TriggerArea::Modules {

class EnableGameObjectsModule : public BaseTriggerAreaModule {
 public:
  // The numbers are repeated in the MH_ENUM tables at the end of this header, so a value added or
  // renumbered here has to change there too.
  enum class GameObjectAction : int32_t { Enable = 0, Disable = 1 };
  enum class Event : int32_t { OnTriggerEnter = 0, OnTriggerExit = 1 };

  // Authoring data.
  GameObjectAction objectAction = GameObjectAction::Enable;
  Event eventAction = Event::OnTriggerEnter;
  std::vector<Engine::Ref<Engine::GameObject>> gameObjects;

  void OnInit() override;
  void OnPlayerEnter() override;
  void OnPlayerExit() override;
  InfoStruct::TriggerAreaInformation GetModuleInfo() override { return information; }
  TriggerAreaFunctional GetFunctional() const override { return TriggerAreaFunctional::EnableGameObjects; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  void DisableEnableObjects();
};

}  // namespace Game::TriggerArea::Modules

MH_ENUM(Game::TriggerArea::Modules::EnableGameObjectsModule::GameObjectAction, {"Enable", 0}, {"Disable", 1})
MH_ENUM(Game::TriggerArea::Modules::EnableGameObjectsModule::Event, {"OnTriggerEnter", 0}, {"OnTriggerExit", 1})
