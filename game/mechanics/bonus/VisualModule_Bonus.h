#pragma once
// VisualModule_Bonus: the bonus thief's animator triggers. Walk and idle are
// only set on a change between walking and standing, so repeated moves do
// not restart the walk; hit and dance are set every time.
#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"

namespace Game::Bonus {

class VisualModule_Bonus {
 public:
  // Authoring data: the thief's animator (required).
  Engine::Ref<Engine::Animator> selfAnimator;

  void WalkAnimation();
  void IdleAnimation();
  void HitAnimation();
  void DanceAnimation();
  void Clear() {}

  bool IsWalk() const { return _isWalk; }

  void VisitFields(Engine::FieldVisitor& v) { v.Field("selfAnimator", selfAnimator); }

 private:
  void Trigger(const char* name);

  bool _isWalk = false;
};

}  // namespace Game::Bonus
