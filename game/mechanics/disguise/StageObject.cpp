/*
 * Wraps an object already in the scene as a disguise, leaving the template unset, and lists
 * template, status and instance for reflection.
 */
#include "game/mechanics/disguise/StageObject.h"

namespace Game::Disguise {

StageObject::StageObject(Engine::GameObject* currenttransformationObject, PlayerStatus currentStatus)
    : changedStatus(currentStatus), _transformationInstance(currenttransformationObject) {}

void StageObject::VisitFields(Engine::FieldVisitor& v) {
  v.Field("transformationObject", transformationObject);
  v.Field("changedStatus", changedStatus);
  v.Field("transformationInstance", _transformationInstance);
}

}  // namespace Game::Disguise
