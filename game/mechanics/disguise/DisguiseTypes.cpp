/*
 * Enters the mechanic's components in the engine's type registry under fixed names, and one Stage
 * method in the method registry, so that data can refer to them by string. It has to run before
 * any content that uses these names is loaded.
 */
#include "game/mechanics/disguise/DisguiseTypes.h"

#include "engine/assets/MethodRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "game/mechanics/disguise/LookAtCameraObject.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicCanvas.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "game/mechanics/disguise/PlayerHandler.h"
#include "game/mechanics/disguise/ProccessLevel_v2.h"
#include "game/mechanics/disguise/SpeedUpTrigger.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/mechanics/disguise/TriggerModule.h"
#include "game/mechanics/disguise/VirtualCameraController.h"
#include "game/mechanics/disguise/VisualModule.h"

namespace Game::Disguise {

void RegisterDisguiseTypes() {
  using Engine::RegisterType;
  // The string is what data refers to, so a class can be renamed freely while its string stays;
  // changing the string breaks content that uses it.
  RegisterType<MainMechanic>("MainMechanic");
  RegisterType<MainMechanicLevel>("MainMechanicLevel");
  RegisterType<MainMechanicCanvas>("MainMechanicCanvas");
  RegisterType<ProccessLevel_v2>("ProccessLevel_v2");
  RegisterType<LookAtCameraObject>("LookAtCameraObject");
  RegisterType<Stage>("Stage");
  // These types live in another namespace, but their names are registered without it, so they must
  // differ from the ones above.
  RegisterType<Game::Player::PlayerController>("PlayerController");
  RegisterType<Game::Player::TriggerModule>("TriggerModule");
  RegisterType<Game::Player::PlayerHandler>("PlayerHandler");
  RegisterType<Game::Player::SpeedUpTrigger>("SpeedUpTrigger");
  RegisterType<Game::Player::VisualModule>("VisualModule");
  RegisterType<Game::Player::VirtualCameraController>("VirtualCameraController");
  // Debug: a button or clip may activate a stage as if the thief walked in.
  Engine::MethodRegistry::Register<Stage>("Stage", "Test", &Stage::Test);
}

}  // namespace Game::Disguise
