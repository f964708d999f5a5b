#pragma once
// TutorialMechanic: the first-run mechanic with a single level. It gives its
// preference keys, the light rotation it wants while the skin choice is on
// screen, and raises OnStart with the light's return time when its level
// starts. On creation it wires its TutorialCanvas: a skin choice walks the
// chosen character (playerControllers[index], 0 the male one) to its spot
// and the one chosen before back; applying it starts the level, and with it
// the chosen character alone, whose arrival at the finish wins the level.
// Skin taps after that are ignored.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/flow/BaseMechanic.h"
#include "game/mechanics/tutorial/TutorialPlayerController.h"

namespace Game::Tutorial {

class TutorialMechanic : public Game::LifeCycle::BaseMechanic {
 public:
  std::vector<Engine::Ref<TutorialPlayerController>> playerControllers;  // by skin index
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
  bool _isStarted = false;  // applied: later skin taps are ignored

 private:
  void WireCanvas();
  void SelectSkin(int selectedIndex);
  // The character at `index`, or null (logged) when there is none.
  TutorialPlayerController* Character(int index) const;
};

}  // namespace Game::Tutorial
