#include "game/watchers/Enemy.h"

#include "engine/core/GameObject.h"  // RefTypeOf<Transform>, which the reference fields reflect through

namespace Game::Watchers {

void Enemy::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("typeCreature", typeCreature);
  v.Field("objectForCatch", objectForCatch);
  v.Field("objectAim", objectAim);
}

void Enemy::StartSearch() { _isActive = true; }

}  // namespace Game::Watchers
