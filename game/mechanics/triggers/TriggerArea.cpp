/*
 * Relays physics trigger callbacks to an area's modules behind two tests: the area must be active,
 * and the collider's object must carry the tag "Player". The modules' information is folded once,
 * on the first frame, and stays as it is until Deactivate empties it.
 */
#include "game/mechanics/triggers/TriggerArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Game::TriggerArea {

void TriggerArea::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("allTriggerAreaModules", allTriggerAreaModules);
}

void TriggerArea::OnFirstFrame() {
  _isActive = true;
  allTriggerAreaModules.Init(this);
  // Comes after Init because modules such as FinishStateModule build their information in OnInit.
  // That one hands it out only once, so readers use this stored copy.
  areaInformation_ = allTriggerAreaModules.GetInformation();
}

bool TriggerArea::IsPlayer(const Engine::Collider& other) { return other.GetGameObject().CompareTag("Player"); }

void TriggerArea::OnTriggerEntered(Engine::Collider& other) {
  if (!_isActive || !IsPlayer(other)) return;
  OnEnterTrigger.Invoke();
  allTriggerAreaModules.PlayerEnter();
}

void TriggerArea::OnTriggerExited(Engine::Collider& other) {
  if (!_isActive || !IsPlayer(other)) return;
  allTriggerAreaModules.PlayerExit();
}

void TriggerArea::Deactivate() {
  _isActive = false;
  areaInformation_ = InfoStruct::TriggerAreaInformation::Empty();
}

}  // namespace Game::TriggerArea
