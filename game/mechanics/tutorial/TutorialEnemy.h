#pragma once
// TutorialEnemy: the tutorial's guard, driven by the scripted stage's steps
// (each logged as 23 spaces + "proccessStep <n>"):
//   1  it stops looking around and turns its head to one side
//   2  it looks ahead, walks to playerPosition (beside the transformed
//      thief), waits there, then walks to endPosition and is IsOnPlace
//   4  after enableRagdollDelay it falls as a ragdoll with stars
// With the defaults IsOnPlace turns true 4 s after step 2 begins.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/haptics/TapticModule.h"

namespace Game::Tutorial {

class TutorialStage;

class TutorialEnemy : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::Animator> selfAnimator;
  std::vector<Engine::Ref<Engine::Rigidbody>> ragdoll;  // kinematic until the fall
  Engine::Ref<Engine::Transform> playerPosition;
  float timeToPlayer = 2;  // seconds
  float timeToStay = 1;    // seconds
  Engine::Ref<Engine::Transform> endPosition;
  float timeToAway = 1;    // seconds
  Engine::Ref<Engine::Transform> baseRotateHead;
  Engine::Ref<Engine::ClipPlayer> headAnimation;  // looking around, until step 1
  float stopRotateDuration = 0;  // seconds per head turn
  float angleRotate = 0;         // degrees; its sign flips with the head's side
  float enableRagdollDelay = 0;  // seconds from step 4 to the fall
  Engine::Ref<Engine::GameObject> stars;
  TapticControl::Module::TapticModule deadTap{TapticControl::TapticMode::Heavy};

  void VisitFields(Engine::FieldVisitor& v) override;

  // Follows the stage's steps.
  void Init(TutorialStage& stage);
  // True once the guard has walked back to endPosition.
  bool IsOnPlace() const { return _isOnPlace; }

 private:
  void SetProccessState(int step);
  void StopHeadRotate();
  void LookForward();
  // Walks to `position` (its x and z, at the guard's own height) in `time`
  // seconds, then calls `callback`; a new move cancels the old one and its callback.
  void MoveTo(Engine::Transform* position, float time, void (TutorialEnemy::*callback)());
  void MoveOut();
  void EndMoveOut();
  void EnableRagdoll();
  void Fall();
  void Trigger(const char* name);
  void Complain(const std::string& text) const;

  bool _isOnPlace = false;
  Engine::Tween _moveTween;
};

}  // namespace Game::Tutorial
