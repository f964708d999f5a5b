#pragma once
// TutorialMechanic: the first-run mechanic with a single level. It gives its
// preference keys, the light rotation it wants while the skin choice is on
// screen, and raises OnStart with the light's return time when its level
// starts. On creation it wires its TutorialCanvas: a skin choice is
// remembered in _selectedPlayerIndex and applying it starts the level. The
// selectable characters themselves (walking forward and back, the scripted
// run) are not built yet.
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
  int SelectedPlayerIndex() const { return _selectedPlayerIndex; }  // -1 while none is chosen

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

 private:
  void WireCanvas();
  void SelectSkin(int selectedIndex);
};

}  // namespace Game::Tutorial
