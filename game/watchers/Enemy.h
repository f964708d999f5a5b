#pragma once
// Enemy: the component on every watcher — a guard, a guard dog or a security
// camera, told apart by typeCreature.
//
// For now it carries what a stage and the thief deal with: the kind, the
// three results the stage follows (found, caught, put out of action), the
// start of the search when the thief enters the stage, and the two points the
// thief's bone throw uses on a dog. The search, patrol, visuals and body
// trigger that raise those events are not in yet.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/watchers/TypeCreature.h"

namespace Game::Watchers {

class Enemy : public Engine::Component {
 public:
  // Authoring data.
  ::Game::Watchers::TypeCreature typeCreature = ::Game::Watchers::TypeCreature::People;
  Engine::Ref<Engine::Transform> objectForCatch;  // where a dog catches a thrown bone
  Engine::Ref<Engine::Transform> objectAim;       // what the thief aims the bone at

  // Each is raised with this watcher's kind.
  Engine::Event<::Game::Watchers::TypeCreature> OnFindPlayer;       // the thief was found
  Engine::Event<::Game::Watchers::TypeCreature> OnReadyKillPlayer;  // the thief is caught (may repeat on the strike)
  Engine::Event<> OnDead;                                           // put out of action by the thief

  ::Game::Watchers::TypeCreature TypeCreature() const { return typeCreature; }
  Engine::Transform* ObjectForCatch() const { return objectForCatch.Get(); }
  Engine::Transform* ObjectAim() const { return objectAim.Get(); }

  // The watcher's stage has started: from now on it searches and acts on a touch.
  virtual void StartSearch();

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  bool _isActive = false;  // the stage runs and the watcher has not yet acted on a touch
};

}  // namespace Game::Watchers
