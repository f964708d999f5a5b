#pragma once
// BaseLifeCycleModule: decides which mechanic is on stage, creates and
// destroys mechanics, and turns a mechanic's events into the three events the
// global game controller listens to. A plain record kept inside the global
// game controller; the controller hands it its owner (lifetime of the
// subscriptions it makes) before Init.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/FirstLoadedCheck.h"
#include "game/gamedata/BoolPlayerPrefsHandler.h"

namespace Game::LifeCycle {

class BaseMechanic;

class BaseLifeCycleModule {
 public:
  virtual ~BaseLifeCycleModule() = default;

  Engine::Event<bool> OnLoaded;      // a level has loaded; the first-launch flag
  Engine::Event<> OnStartGame;       // the player has started the level
  Engine::Event<bool> OnFinishGame;  // the level has ended; true for a win

  virtual void VisitFields(Engine::FieldVisitor& v);

  // The component the module lives in; set before Init.
  void SetOwner(Engine::Component& owner) { owner_ = &owner; }
  // Called once by the global game controller on its first frame.
  void Init();
  void LoadNext() { OnLoadNext(); }
  void SetOptions(FirstLoadedCheck checkFirstLaunchMode) { _checkFirstLaunchMode = checkFirstLaunchMode; }

  virtual int GetLevelCount() = 0;
  virtual int GetCurrentLevelIndex() = 0;

 protected:
  virtual void OnInit(bool isFirstInit) = 0;
  virtual void OnFinishState(bool isWin) = 0;
  virtual void OnLoadNext() = 0;

  // Wires a mechanic's events to the module.
  void SetMechanic(BaseMechanic* mechanic);
  Engine::Component* Owner() const { return owner_.Get(); }

  Engine::Ref<Engine::Transform> baseMechanicPosition;

 private:
  void MechanicLoaded(bool mechanicFirstRun);
  void SetFinishState(bool isWin);

  FirstLoadedCheck _checkFirstLaunchMode = FirstLoadedCheck::FromLifeCycle;
  std::unique_ptr<Orlix::GameData::PPSave::BoolPlayerPrefsHandler> _isFirstLaunch;
  Engine::Ref<Engine::Component> owner_;
};

}  // namespace Game::LifeCycle
