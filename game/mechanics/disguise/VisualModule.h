#pragma once
// VisualModule: shows the thief's current form (the human body or one of the
// stage's disguises), reports the form's visibility status, and plays the
// human body's animations.
//
// STAND-IN until the thief's visuals are built. What is real: the stage's
// disguise statuses taken at stage entry, the subscription to the handler's
// selections (after the controller's), and OnChangeVisualState with the
// status of the chosen form (the human body's for -1). Not yet: no disguise
// copies are made or shown, no animator triggers, particles, stars, ragdoll
// or skins. Every call is noted in StandInCalls() so the thief's side can be
// checked meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/mechanics/disguise/PlayerStatus.h"
#include "game/mechanics/disguise/StageHandler.h"
#include "game/mechanics/disguise/StageObject.h"

namespace Game::Player {

class VisualModule : public Engine::Component {
 public:
  // Authoring data: the human body and the status it gives (Visible).
  Game::Disguise::StageObject baseHumanVisual;

  // The new form's status, and whether it is the human form.
  Engine::Event<Game::Disguise::PlayerStatus, bool> OnChangeVisualState;

  void InitStageVisuals(Game::Disguise::StageHandler& stageHandler);
  // -1: the human form; otherwise the stage's disguise of that index.
  void SetPlayerVisual(int32_t visualIndex);

  void WalkAnimation();
  void IdleAnimation();
  void HitAnimation();
  void ThrowAnimation();
  void DanceAnimation();
  // Back to the human body where the thief stands.
  void HandUpAnimation();
  void DeathAnimation();
  void Clear();

  // Stand-in only: the calls made so far, in order ("walk", "visual 2", ...).
  const std::vector<std::string>& StandInCalls() const { return _standInCalls; }

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  void Note(std::string call) { _standInCalls.push_back(std::move(call)); }

  std::vector<Game::Disguise::PlayerStatus> _currentStageStatuses;  // the stage's disguises, in option order
  std::vector<std::string> _standInCalls;
};

}  // namespace Game::Player
