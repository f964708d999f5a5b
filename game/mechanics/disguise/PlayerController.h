#pragma once
// PlayerController: the thief of the main levels. It ties the thief's parts
// together and plays the thief's side of every stage:
//   - walks the route (moveModule), toward each stage's next position once
//     inside it;
//   - a disguise choice stops it and switches to the transformed camera,
//     clearing the choice walks it on with the walking camera;
//   - found, it stops; caught by a camera it takes its human form where it
//     stands and the level is lost; caught by a guard or a dog it dies when
//     the strike arrives;
//   - a watcher it puts out of action ends the stage (a guard is hit, a dog
//     gets a bone; after kickTime it walks on);
//   - leaving a stage's volume ends that stage; the finish wins the level;
//   - speed zones change its walking speed while it is inside.
// One thief serves every level of the mechanic: Init at each spawn,
// ClearPlayer at each unload.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/haptics/TapticModule.h"
#include "game/mechanics/disguise/CastModule.h"
#include "game/mechanics/disguise/NavMeshMoveModule.h"
#include "game/mechanics/disguise/PlayerHandler.h"
#include "game/mechanics/disguise/RigModule.h"
#include "game/mechanics/disguise/SpeedUpTrigger.h"
#include "game/mechanics/disguise/StageHandler.h"
#include "game/mechanics/disguise/TriggerModule.h"
#include "game/mechanics/disguise/VirtualCameraModule.h"
#include "game/mechanics/disguise/VisualModule.h"
#include "game/watchers/Enemy.h"
#include "game/watchers/TypeCreature.h"

namespace Game::Player {

class PlayerController : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> startPosition;       // the pose the thief goes back to at unload
  Engine::Ref<Engine::Transform> basePlayerPosition;  // the thief's root, moved back there
  Engine::Ref<TriggerModule> triggerModule;
  Module::NavMeshMoveModule moveModule;
  Module::CastModule castModule;
  Module::RigModule rigModule;
  Engine::Ref<PlayerHandler> playerDataHandler;
  Engine::Ref<VisualModule> visualModule;
  Module::VirtualCameraModule virtualCameraModule;
  float kickTime = 0;  // seconds from a hit or a throw to walking on
  TapticControl::Module::TapticModule transformationTap{TapticControl::TapticMode::Medium};
  TapticControl::Module::TapticModule deadTap{TapticControl::TapticMode::Heavy};

  Engine::Event<bool> OnLevelComplete;  // true at the finish, false when caught

  // A level has been spawned.
  virtual void Init();
  // The level has started: the thief sets off toward the start point.
  virtual void StartGame();
  // The level is unloaded: back to the start pose, per-level links dropped.
  virtual void ClearPlayer();

  void StageEnter(Game::Disguise::StageHandler& stageHandler);
  void StageExit(Game::Disguise::StageHandler& stageHandler);
  // A picker choice: -1 for the human form.
  void ChangeVisualIndex(int32_t currentStateIndex);
  void FoundedPlayer(Game::Watchers::TypeCreature typeCreature);
  void FailStage(Game::Watchers::TypeCreature typeCreature);
  void Dead();
  // The thief put `enemy` out of action.
  void Kill(Game::Watchers::Enemy* enemy);
  void MoveWithDelay();
  void EnterFinish();
  void SpeedUpEnter(SpeedUpTrigger& speedUpTrigger);
  void SpeedUpExit(float oldSpeed);

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  void Complain(const std::string& text) const;
};

}  // namespace Game::Player
