#include "game/mechanics/tutorial/TutorialMechanic.h"

namespace Game::Tutorial {

void TutorialMechanic::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanic::VisitFields(v);
  v.Field("newRotationLight", newRotationLight);
  v.Field("rotateLightDuration", rotateLightDuration);
}

void TutorialMechanic::OnAwake(std::string& groupKey, std::string& levelKey) {
  groupKey = "TutorialLevelGroup";
  levelKey = "TutorialLevelNumber";
}

void TutorialMechanic::OnStartGame() { OnStart.Invoke(rotateLightDuration); }

}  // namespace Game::Tutorial
