/*
 * Hands an option's label, disguise and icon to the field visitor under their authored names.
 */
#include "game/mechanics/disguise/StageObjectInfo.h"

namespace Game::Disguise {

void StageObjectInfo::VisitFields(Engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("transformationObject", transformationObject);
  v.Field("transformationObjectIcon", transformationObjectIcon);
}

}  // namespace Game::Disguise
