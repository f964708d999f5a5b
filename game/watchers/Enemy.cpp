#include "game/watchers/Enemy.h"

namespace Game::Watchers {

void Enemy::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("typeCreature", typeCreature);
}

void Enemy::StartSearch() { _isActive = true; }

}  // namespace Game::Watchers
