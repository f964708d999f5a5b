#pragma once
// VisualModule: shows the thief's current form — the human body or one of
// the stage's disguises — and reports the form's visibility status; plays
// the body's animator triggers; wears the male or female skin stored in
// "IsMaleSkin" (read once, on creation); and runs the death visuals: stars
// at once, the ragdoll after deathDelay.
//
// At each stage entry the stage's disguises are copied under
// stageVisualsParent, hidden, and kept until Clear (the level's unload).
// Exactly one form shows at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Sequence.h"
#include "game/gamedata/BoolPlayerPrefsHandler.h"
#include "game/mechanics/disguise/PlayerStatus.h"
#include "game/mechanics/disguise/StageHandler.h"
#include "game/mechanics/disguise/StageObject.h"

namespace Game::Player {

class VisualModule : public Engine::Component {
 public:
  // Authoring data.
  Game::Disguise::StageObject baseHumanVisual;         // the body object and its status (Visible)
  Engine::Ref<Engine::Transform> stageVisualsParent;   // where disguises are made and shown
  Engine::Ref<Engine::ParticleEffect> particlesOnChangeVisualState;  // optional
  Engine::Ref<Engine::Animator> selfAnimator;          // the body's animator
  Engine::Ref<Engine::GameObject> starsBaseObject;     // the knock-out stars
  std::vector<Engine::Ref<Engine::Rigidbody>> ragdoll;  // the body's bones
  float deathDelay = 1;                                // seconds from death to ragdoll
  std::vector<Engine::Ref<Engine::GameObject>> manVisualObjects;
  std::vector<Engine::Ref<Engine::GameObject>> womanVisualObjects;

  // The new form's status, and whether it is the human form.
  Engine::Event<Game::Disguise::PlayerStatus, bool> OnChangeVisualState;

  static constexpr const char* kIsMaleSkinKey = "IsMaleSkin";

  void OnCreated() override;
  void OnFirstFrame() override;

  void SetSkin(bool isMale);
  void SetMaleClothes() { SetSkin(true); }
  void SetFemaleClothes() { SetSkin(false); }
  static void SetActivePart(const std::vector<Engine::Ref<Engine::GameObject>>& peopleParts, bool isActive);

  void InitStageVisuals(Game::Disguise::StageHandler& stageHandler);
  // -1: the human form; otherwise the stage's disguise of that index.
  void SetPlayerVisual(int32_t visualIndex);
  // Hides the current form, shows `visual` (at the disguise parent when
  // `snapToStartPosition`) and makes it current.
  void VisualSetActive(const Game::Disguise::StageObject& visual, bool snapToStartPosition);

  void WalkAnimation();
  void IdleAnimation();
  void HitAnimation();
  void ThrowAnimation();
  void DanceAnimation();
  // Back to the human body where the thief stands.
  void HandUpAnimation();
  void DeathAnimation();
  // Limbs go limp (bodies dynamic, colliders on, animator off) or back under
  // the animator (kinematic, colliders off).
  void SetRagdoll(bool isRagdoll);
  // The level is unloaded: human body, no stars, no disguise copies, no ragdoll.
  void Clear();

  const Game::Disguise::StageObject& CurrentVisual() const { return _currentVisual; }
  const std::vector<Game::Disguise::StageObject>& CurrentStageObjects() const { return _currentStageObjects; }

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  void Trigger(const char* name);
  void SetBoneColliders(bool enabled);

  std::unique_ptr<Orlix::GameData::PPSave::BoolPlayerPrefsHandler> isMaleDataHandler;
  Game::Disguise::StageObject _currentVisual;
  std::vector<Game::Disguise::StageObject> _currentStageObjects;  // this stage's copies, in option order
  std::vector<Game::Disguise::StageObject> _allStageObjects;      // every copy of this level
  Engine::Sequence _ragdollDelay;                                  // pending after a death
};

}  // namespace Game::Player
