#pragma once
// Enemy: the component on every watcher — a guard, a guard dog or a security
// camera, told apart by typeCreature.
//
// It owns the watcher's four parts and wires them to each other when it is
// created: the search module (what the watcher sees), the move module (the
// patrol of a guard or dog), the visual module (animator triggers,
// indicators, knock-out) and the body volume (the thief's touch, a separate
// component on a child). Their events become the three results a stage
// follows: the thief is found, the thief is caught, or the watcher is put out
// of action by the thief.
//
//   idle          from creation until StartSearch; guards and dogs patrol,
//                 touches are ignored
//   searching     after StartSearch (the stage began): the search module
//                 judges the thief in view; a touch of the thief in human
//                 form (not Invisible) puts the watcher out of action
//   going for it  guards and dogs after a catch: they walk to where the thief
//                 stood and a touch then kills it
//   finished      after acting on one touch
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/haptics/TapticModule.h"
#include "game/watchers/EnemyMoveModule.h"
#include "game/watchers/EnemyTriggerModule.h"
#include "game/watchers/EnemyVisualModule.h"
#include "game/watchers/SearchModule.h"
#include "game/watchers/TypeCreature.h"

namespace Game::Player {
class PlayerHandler;
}

namespace Game::Watchers {

class Enemy : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<EnemyTriggerModule> triggerModule;  // the body volume
  EnemyVisualModule visualModule;
  SearchModule searchModule;
  EnemyMoveModule moveModule;  // a camera uses only its first patrol point
  ::Game::Watchers::TypeCreature typeCreature = ::Game::Watchers::TypeCreature::People;
  Engine::Ref<Engine::Transform> objectForCatch;  // where a dog catches a thrown bone
  Engine::Ref<Engine::Transform> objectAim;       // what the thief aims the bone at
  float walkDelay = 0.8f;                         // seconds from the catch to walking to the thief
  // Seconds from the hit to the thief's death. No default: each guard and dog
  // template sets it to match its hit (left negative, creation reports it and
  // the strike lands at once).
  float stikeBlowDelay = kUnsetStikeBlowDelay;
  TapticControl::Module::TapticModule sirenOffTap{TapticControl::TapticMode::Success};

  // Each is raised with this watcher's kind.
  Engine::Event<::Game::Watchers::TypeCreature> OnFindPlayer;       // the thief was found
  Engine::Event<::Game::Watchers::TypeCreature> OnReadyKillPlayer;  // the thief is caught (again on the strike)
  Engine::Event<> OnDead;                                           // put out of action by the thief

  ::Game::Watchers::TypeCreature TypeCreature() const { return typeCreature; }
  Engine::Transform* ObjectForCatch() const { return objectForCatch.Get(); }
  Engine::Transform* ObjectAim() const { return objectAim.Get(); }
  // Read-only views for tests and the autoplay bot.
  bool IsActive() const { return _isActive; }
  bool IsCanKillPlayer() const { return _isCanKillPlayer; }

  // The watcher's stage has started: it searches, turns away for a moment
  // and from now on acts on a touch.
  virtual void StartSearch();

  // Handlers bound to the parts' events.
  void EnterPlayer(Game::Player::PlayerHandler* player);
  void FindPlayer();
  void AlmostTobiPizda(Game::Player::PlayerHandler* player);
  void TobiPizda(Game::Player::PlayerHandler* player);
  void EndTurnAway();

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

  static constexpr float kUnsetStikeBlowDelay = -1;

 private:
  bool IsCamera() const { return typeCreature == ::Game::Watchers::TypeCreature::Camera; }
  void WireSearch();
  void WirePatrol();
  void TurnAway();
  void AngerToPlayer();
  void GoToPlayer(Game::Player::PlayerHandler* player);
  void Move(Engine::Vector3 point);
  void KillPlayer(Game::Player::PlayerHandler* player);
  void Dead(Game::Player::PlayerHandler* player);
  void Complain(const std::string& text) const;

  bool _isCanKillPlayer = false;      // going for the thief: a touch kills it
  bool _isActive = false;             // the stage runs and the watcher has not acted on a touch yet
  bool _isCheckPlayerStatus = false;  // already follows the thief's status changes
};

}  // namespace Game::Watchers
