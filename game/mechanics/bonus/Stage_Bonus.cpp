/*
 * Settles a stage's single answer, which comes from the target's OnDead event or from the thief
 * leaving, whichever is first. Init has to run before play because it subscribes DeadEnemy to the
 * target. StartStage then opens the stage and StageComplete closes it, and _isAnswered, shared by
 * both paths, keeps a second answer from going out.
 */
#include "game/mechanics/bonus/Stage_Bonus.h"

#include "game/common/DebugX.h"

namespace Game::Bonus {

void Stage_Bonus::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("nextStagePosition", nextStagePosition);
  v.Field("enemy", enemy);
  v.Field("thief", thief);
  v.Field("stealthObject", stealthObject);
  v.Field("smileEmoji", smileEmoji);
}

bool Stage_Bonus::IsTrueVisual() const {
  const Enemy_Bonus* target = enemy.Get();
  return !target || target->IsTrueVisual();
}

void Stage_Bonus::Init(Game::Metagame::PlayerMoneyController* playerMoneyController) {
  Enemy_Bonus* target = enemy.Get();
  if (!target) {
    DebugX::ColorMessage("the bonus stage " + GetGameObject().Name() + " has no target (Stage_Bonus.enemy)",
                         DebugX::ErrorColor);
    return;
  }
  target->Init(playerMoneyController);
  target->OnDead.Subscribe(this, &Stage_Bonus::DeadEnemy);
}

void Stage_Bonus::StartStage() {
  if (_isStarted || _isAnswered) return;
  _isStarted = true;
  OnStartStage.Invoke();
}

void Stage_Bonus::DeadEnemy(bool isTrue) {
  // A target hit after the thief let it pass (a press after leaving the
  // stage) changes no answer.
  if (_isAnswered) return;
  _isTrueKill = isTrue;
  // Set before the events, so a subscriber that calls back into the stage finds it answered.
  _isAnswered = true;
  if (isTrue)
    OnComplete.Invoke();
  else
    OnFail.Invoke();
}

void Stage_Bonus::StageComplete() {
  // A repeated exit, or one after re-entering an answered stage, ends here.
  if (!_isStarted) return;
  _isStarted = false;
  if (_isAnswered) return;  // answered by the hit
  _isAnswered = true;
  if (IsTrueVisual()) {
    if (Engine::GameObject* smile = smileEmoji.Get()) smile->SetActive(true);
    OnComplete.Invoke();
    return;
  }
  // Without a thief to show, the disguise stays visible; OnFail is sent either way.
  if (Engine::GameObject* hidden = thief.Get()) {
    hidden->SetActive(true);
    if (Engine::GameObject* disguise = stealthObject.Get()) disguise->SetActive(false);
  }
  OnFail.Invoke();
}

}  // namespace Game::Bonus
