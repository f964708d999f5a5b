/*
 * Switches a list of objects on or off once, at the player's entry or exit as eventAction selects.
 * Both handlers lead to DisableEnableObjects, which clears isActive_, so repeats are ignored until
 * OnInit sets it again.
 */
#include "game/mechanics/triggers/EnableGameObjectsModule.h"

#include <string>

#include "game/common/DebugX.h"

namespace Game::TriggerArea::Modules {

void EnableGameObjectsModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("objectAction", objectAction);
  v.Field("eventAction", eventAction);
  v.Field("gameObjects", gameObjects);
}

void EnableGameObjectsModule::OnInit() {
  isActive_ = true;
  information = InfoStruct::TriggerAreaInformation::Empty();
}

void EnableGameObjectsModule::OnPlayerEnter() {
  if (eventAction == Event::OnTriggerEnter) DisableEnableObjects();
}

void EnableGameObjectsModule::OnPlayerExit() {
  if (eventAction == Event::OnTriggerExit) DisableEnableObjects();
}

void EnableGameObjectsModule::DisableEnableObjects() {
  if (!isActive_) return;
  // Spent before the loop, so the single run counts as used even if entries turn out to be
  // missing.
  isActive_ = false;
  // Any action other than Enable deactivates the objects.
  const bool active = objectAction == GameObjectAction::Enable;
  for (size_t i = 0; i < gameObjects.size(); ++i) {
    Engine::GameObject* go = gameObjects[i].Get();
    // Every entry should name an object; a gap in the content is reported
    // and the rest still change.
    if (!go) {
      DebugX::ColorMessage("trigger area: gameObjects[" + std::to_string(i) + "] is missing", DebugX::ErrorColor);
      continue;
    }
    go->SetActive(active);
  }
}

}  // namespace Game::TriggerArea::Modules
