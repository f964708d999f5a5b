#pragma once
// TutorialPlayerController: one of the two characters of the tutorial.
//   Select(true/false)  walks to its selection spot or back to where it
//                       stood (a pending walk is finished at once first;
//                       the walk back waits deselectedDelay)
//   Init, StartGame     when its skin is applied: listens to its trigger
//                       module, flies the camera in along the dolly track
//                       and, after startGameTime, walks 50 units ahead while
//                       drifting onto the centre line x = 0
//   the stage's steps   1 stop; 2 turn into the object; 4 back to human,
//                       walk, stop, turn to the guard, hit, turn back, walk
//   speed zones         the walk's time scale is current speed / speed
//   the finish          stops, dances and raises OnLevelComplete(true)
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/math/Vector3.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "game/haptics/TapticModule.h"
#include "game/mechanics/disguise/SpeedUpTrigger.h"
#include "game/mechanics/tutorial/TutorialTriggerModule.h"

namespace Game::Tutorial {

class TutorialStage;

class TutorialPlayerController : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<TutorialTriggerModule> triggerModule;
  Engine::Ref<Engine::Transform> selectedPosition;
  float selectedAnimationSpeed = 2;  // "Speed" while walking to the spot (negated walking back)
  float deselectedDelay = 0.3f;      // seconds before walking back
  float speed = 5;                   // units per second
  Engine::Ref<Engine::Animator> selfAnimator;
  Engine::Ref<Engine::ParticleEffect> particlesOnChangeVisualState;
  Engine::Ref<Engine::GameObject> mainVisualObject;
  Engine::Ref<Engine::GameObject> transformationVisualObject;
  Engine::Ref<Engine::VirtualCamera> virtualCamera;  // the walking camera
  Engine::Ref<Engine::VirtualCamera> firstCamera;    // the skin choice's camera, on a dolly track
  float endDollyPosition = 4.1f;  // path units
  float endDollytime = 1;         // seconds
  float startGameTime = 1;        // seconds
  Engine::Ref<Engine::Transform> baseRigTarget;
  float angleRotation = 0;   // degrees toward the guard
  float rotateDuration = 0;  // seconds per turn
  float hitTime = 0;         // seconds
  float hitDelay = 0;        // seconds
  TapticControl::Module::TapticModule transformationTap{TapticControl::TapticMode::Medium};

  Engine::Event<bool> OnLevelComplete;  // true at the finish

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

  void Select(bool select);
  void Init();
  void StartGame();
  void Walk();
  void Idle();

  float CurrentSpeed() const { return _currentSpeed; }

 private:
  void StageEnter(TutorialStage& stage);
  void SetProccessStep(int step);
  void SpeedUpEnter(Game::Player::SpeedUpTrigger& zone);
  void SpeedUpExit(float oldSpeed);
  void EnterFinish();
  void ChangeVisual(bool toHuman);
  void WalkAtFinish();
  void RatateAtEnemy();
  void ResetRotation();
  void Rotate(float angle);
  void Hit();
  void SetSpeed(float value);
  void UpdateTimeScale();
  void FlyCameraIn();
  void StartWalking();
  void SetAnimatorSpeed(float value);
  void Trigger(const char* name);
  void Complain(const std::string& text) const;

  Engine::Tween _moveTween;
  Engine::Vector3 _startPosition;
  float _currentSpeed = 5;
};

}  // namespace Game::Tutorial
