#pragma once
// TutorialMechanic: the first-run mechanic with a single level. What the
// life-cycle relies on is here: its preference keys, the light rotation it
// wants while the skin choice is on screen, and OnStart with the light's
// return time when its level starts. The skin choice (canvas wiring and the
// selectable characters) is not built yet: it arrives with the tutorial's
// characters and canvas.
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/flow/BaseMechanic.h"

namespace Game::Tutorial {

class TutorialMechanic : public Game::LifeCycle::BaseMechanic {
 public:
  Engine::Vector3 newRotationLight;  // Euler degrees of the light during the skin choice
  float rotateLightDuration = 1;     // seconds for the light to turn back

  Engine::Event<float> OnStart;  // the tutorial level started; the light's turning time

  Engine::Vector3 NewRotationLight() const { return newRotationLight; }

  void VisitFields(Engine::FieldVisitor& v) override;

 protected:
  void OnAwake(std::string& groupKey, std::string& levelKey) override;
  void OnSpawnLevel(Game::LifeCycle::BaseMechanicLevel*, bool) override {}
  void OnStartGame() override;
  void OnEndGame(bool) override {}
  void OnUnLoadMechanic() override {}
  void OnUnLoadLevel() override {}
  void OnReloadMechanic() override {}

  int _selectedPlayerIndex = -1;
};

}  // namespace Game::Tutorial
