/*
 * Saves `kind` beside the base mechanic's fields and picks from it the preference keys that
 * OnAwake hands back.
 */
#include "support/placeholder/PlaceholderMechanic.h"

namespace Game::Placeholder {

void PlaceholderMechanic::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanic::VisitFields(v);
  v.Field("kind", kind);
}

void PlaceholderMechanic::OnAwake(std::string& groupKey, std::string& levelKey) {
  // Only the exact text "bonus" counts; any other value gets the main keys.
  if (kind == "bonus") {
    groupKey = "BonusMechanicLevelGroup";
    levelKey = "BonusMechanicLevelNumber";
  } else {
    groupKey = "LevelGroupNumber";
    levelKey = "LevelPrefabNumber";
  }
}

}  // namespace Game::Placeholder
