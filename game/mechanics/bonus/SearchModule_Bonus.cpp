/*
 * Slides a single aim point by tween, so the head's gaze travels at an even pace instead of
 * jumping. Both calls stop the running slide, change the point's parent and only then start a new
 * slide, so the latest call wins.
 */
#include "game/mechanics/bonus/SearchModule_Bonus.h"

#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"

namespace Game::Bonus {
namespace {
void NoAim() {
  DebugX::ColorMessage("the bonus thief's head has no aim point or home (SearchModule_Bonus.aim / startTarget)",
                       DebugX::ErrorColor);
}
}  // namespace

void SearchModule_Bonus::VisitFields(Engine::FieldVisitor& v) {
  v.Field("startTarget", startTarget);
  v.Field("aim", aim);
  v.Field("lookAtDuration", lookAtDuration);
}

void SearchModule_Bonus::LookAt(Engine::Vector3 position) {
  Engine::Transform* point = aim.Get();
  if (!point) return NoAim();
  // A slide still running would pull the point back toward its old goal.
  Engine::Tweens().KillTarget(*point);
  // Without a parent the point stays on its world goal while the thief walks on.
  point->SetParent(nullptr, true);
  Engine::MoveTo(*point, position, lookAtDuration).WithEase(Engine::Ease::Linear);
}

void SearchModule_Bonus::ResetTarget() {
  Engine::Transform* point = aim.Get();
  Engine::Transform* home = startTarget.Get();
  if (!point || !home) return NoAim();
  Engine::Tweens().KillTarget(*point);
  point->SetParent(home, true);
  // The goal is local, so the point still ends on its home if the home moves during the slide.
  Engine::LocalMoveTo(*point, Engine::Vector3::Zero(), lookAtDuration).WithEase(Engine::Ease::Linear);
}

}  // namespace Game::Bonus
