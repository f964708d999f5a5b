#include "game/mechanics/disguise/CastModule.h"

#include "engine/core/GameObject.h"

namespace Game::Player::Module {
namespace {
std::string NameOf(const Engine::Transform* t) { return t ? t->GetGameObject().Name() : "-"; }
}  // namespace

void CastModule::ThrowBone(Engine::Transform* baseBone, Engine::Transform* aim) {
  _standInCalls.push_back("ThrowBone " + NameOf(baseBone) + " " + NameOf(aim));
}

}  // namespace Game::Player::Module
