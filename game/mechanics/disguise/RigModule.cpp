#include "game/mechanics/disguise/RigModule.h"

#include "engine/core/GameObject.h"

namespace Game::Player::Module {

void RigModule::LookAt(Engine::Transform* target) {
  _standInCalls.push_back("LookAt " + (target ? target->GetGameObject().Name() : std::string("-")));
}

void RigModule::ResetLookAt() { _standInCalls.push_back("ResetLookAt"); }

}  // namespace Game::Player::Module
