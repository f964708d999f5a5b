#pragma once
// MechanicGroup: a data asset listing mechanic templates in play order.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"
#include "game/flow/MechanicGroupHandler.h"

namespace Game::LifeCycle::Group {

class MechanicGroup {
 public:
  std::vector<Engine::TemplateRef<BaseMechanic>> mechanics;

  void VisitFields(Engine::FieldVisitor& v) { v.Field("mechanics", mechanics); }

  // A new walker over this group, its index kept under "MechanicNumber" or
  // under the given key.
  std::shared_ptr<MechanicGroupHandler> GetHandler(Engine::Transform* spawnedMechanicParent) const;
  std::shared_ptr<MechanicGroupHandler> GetHandler(Engine::Transform* spawnedMechanicParent, std::string pP_GroupName) const;
};

}  // namespace Game::LifeCycle::Group
