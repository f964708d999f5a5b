#pragma once
// Enemy: the component on every watcher — a guard, a guard dog or a security
// camera, told apart by typeCreature.
//
// For now it carries what a stage deals with: the kind, the three results
// the stage follows (found, caught, put out of action) and the start of the
// search when the thief enters the stage. The search, patrol, visuals and
// body trigger that raise those events are not in yet.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/watchers/TypeCreature.h"

namespace Game::Watchers {

class Enemy : public Engine::Component {
 public:
  // Authoring data.
  ::Game::Watchers::TypeCreature typeCreature = ::Game::Watchers::TypeCreature::People;

  // Each is raised with this watcher's kind.
  Engine::Event<::Game::Watchers::TypeCreature> OnFindPlayer;       // the thief was found
  Engine::Event<::Game::Watchers::TypeCreature> OnReadyKillPlayer;  // the thief is caught (may repeat on the strike)
  Engine::Event<> OnDead;                                           // put out of action by the thief

  ::Game::Watchers::TypeCreature TypeCreature() const { return typeCreature; }

  // The watcher's stage has started: from now on it searches and acts on a touch.
  virtual void StartSearch();

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  bool _isActive = false;  // the stage runs and the watcher has not yet acted on a touch
};

}  // namespace Game::Watchers
