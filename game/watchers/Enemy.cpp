/*
 * Turns what the search, move, visual and body parts report into the watcher's outcome. OnCreated
 * binds the parts, and StartSearch opens the watcher to touches through _isActive. A catch by the
 * search leads through TobiPizda to GoToPlayer, which sets _isCanKillPlayer for guards and dogs.
 * EnterPlayer then reads both flags to pick KillPlayer or Dead, and clears _isActive before either
 * runs. Delayed steps hold the thief through an Engine::Ref and test it again when they fire.
 */
#include "game/watchers/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/TextForm.h"
#include "game/mechanics/disguise/PlayerHandler.h"

namespace Game::Watchers {

using Game::Disguise::PlayerStatus;
using Game::Player::PlayerHandler;

void Enemy::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("triggerModule", triggerModule);
  v.Field("visualModule", visualModule);
  v.Field("searchModule", searchModule);
  v.Field("moveModule", moveModule);
  v.Field("typeCreature", typeCreature);
  v.Field("objectForCatch", objectForCatch);
  v.Field("objectAim", objectAim);
  v.Field("walkDelay", walkDelay);
  v.Field("stikeBlowDelay", stikeBlowDelay);
  v.Field("sirenOffTap", sirenOffTap);
}

void Enemy::Complain(const std::string& text) const {
  DebugX::ColorMessage("watcher " + GetGameObject().Name() + ": " + text, DebugX::ErrorColor);
}

void Enemy::OnCreated() {
  if (EnemyTriggerModule* body = triggerModule.Get())
    body->OnEnterPlayer.Subscribe(this, &Enemy::EnterPlayer);
  else
    Complain("has no body volume (triggerModule): the thief can never touch it");
  _isCanKillPlayer = false;
  searchModule.Init(this, &visualModule);
  WireSearch();
  if (!IsCamera()) WirePatrol();
  // The patrol begun in WirePatrol counts points with its own index, so choosing the turn-away
  // point after it has started disturbs nothing.
  moveModule.SetCurrentMovePoint();
  if (!moveModule.CurrentMovePoint())
    Complain("has no patrol point (moveModule.walkingPoints): no turn-away point to look at");
  _isActive = false;
  if (!IsCamera() && stikeBlowDelay < 0) {
    Complain("stikeBlowDelay is not set: its strike lands at once");
    stikeBlowDelay = 0;
  }
}

void Enemy::WireSearch() {
  searchModule.OnFindPlayer.Subscribe(this, &Enemy::AlmostTobiPizda);
  searchModule.OnFindNewPlayer.Subscribe(this, &Enemy::FindPlayer);
  searchModule.OnReadyKillPlayer.Subscribe(this, &Enemy::TobiPizda);
  searchModule.OnStartCheck.Subscribe(&visualModule, &EnemyVisualModule::SurptiseAnimation, this);
  searchModule.OnEndCheck.Subscribe(&visualModule, &EnemyVisualModule::IdleAnimation, this);
  searchModule.OnEndTurnAway.Subscribe(this, &Enemy::EndTurnAway);
}

void Enemy::WirePatrol() {
  // A check halts the patrol and its end resumes it; both after the
  // animation handlers subscribed above.
  searchModule.OnStartCheck.Subscribe(&moveModule, &EnemyMoveModule::StopWalkInCircles, this);
  searchModule.OnEndCheck.Subscribe(&moveModule, &EnemyMoveModule::WalkInCircles, this);
  // Init has to come before WalkInCircles below, which cannot start a patrol without a master; the
  // handlers are bound in between so that the first leg's event reaches them.
  moveModule.Init(this);
  moveModule.OnWalkInCircles.Subscribe(&visualModule, &EnemyVisualModule::WalkInCirclesAnimation, this);
  moveModule.OnWalkInCircles.Subscribe(&searchModule, &SearchModule::LookForward, this);
  moveModule.OnStop.Subscribe(
      [this](std::string animationName) {
        visualModule.IdleAnimation();
        searchModule.ContinueAnimation(animationName);
      },
      this);
  // The patrol starts now, before the thief reaches the stage.
  moveModule.WalkInCircles();
}

void Enemy::StartSearch() {
  searchModule.StartSearch();
  TurnAway();
  _isActive = true;
}

void Enemy::TurnAway() {
  const MoveData* point = moveModule.CurrentMovePoint();
  // Closing the gate does not halt a leg under way: the patrol walks on, turns and stays its time,
  // then holds until EndTurnAway.
  if (!IsCamera()) moveModule.SetIsCanWalkInCircle(false);
  // Without a patrol point the turn-away still runs its time (keeping its
  // heading), so its end releases the patrol again.
  searchModule.TurnAway(point ? point->NearestPoint(searchModule.Target()) : nullptr);
}

void Enemy::EndTurnAway() {
  if (!IsCamera()) moveModule.SetIsCanWalkInCircle(true);
}

void Enemy::FindPlayer() { OnFindPlayer.Invoke(typeCreature); }

void Enemy::AlmostTobiPizda(PlayerHandler* player) {
  (void)player;
  visualModule.PlayAlarmPS();
  if (!IsCamera()) AngerToPlayer();
}

void Enemy::AngerToPlayer() {
  // Goes before the anger trigger because ending a walked leg raises OnStop, whose handler calls
  // IdleAnimation and would otherwise come after it.
  moveModule.StopWalkInCircles();
  visualModule.AngerAnimation();
  if (!IsCamera()) moveModule.StopMove();
}

void Enemy::TobiPizda(PlayerHandler* player) {
  OnReadyKillPlayer.Invoke(typeCreature);
  if (!IsCamera()) GoToPlayer(player);
}

void Enemy::GoToPlayer(PlayerHandler* player) {
  // Set before the delay starts, so a touch during walkDelay already counts as a kill, even if the
  // thief is Invisible or not in human form.
  _isCanKillPlayer = true;
  visualModule.WalkAnimation();
  if (!IsCamera()) moveModule.StopMove();
  Engine::Ref<PlayerHandler> target(player);
  // Where the thief stands when the delay is over, taken once: the watcher
  // does not follow a thief that moves on.
  Engine::Tweens().NewSequence().OwnedBy(*this).Wait(walkDelay).ThenCall([this, target] {
    if (PlayerHandler* thief = target.Get()) Move(thief->GetTransform().Position());
  });
}

void Enemy::Move(Engine::Vector3 point) {
  if (IsCamera()) return;
  // Halts the agent, so it must precede moveModule.Move, which releases the agent again; for a
  // patrolling watcher it also switches to `speed`.
  moveModule.StopWalkInCircles();
  moveModule.Move(point);
}

// Runs on a touch and again on the thief's status changes. Before a catch, a touching thief with
// IsPlayer() true and not Invisible leads to Dead, while one in another form is ignored until that
// form changes; after a catch the form no longer matters and the touch leads to KillPlayer.
void Enemy::EnterPlayer(PlayerHandler* player) {
  if (!player) return;
  if (!_isCheckPlayerStatus) {
    // Every later change of the thief's form re-runs this touch test.
    Engine::Ref<PlayerHandler> watched(player);
    player->OnSetStatus.Subscribe(
        [this, watched] {
          if (PlayerHandler* thief = watched.Get()) EnterPlayer(thief);
        },
        this);
    _isCheckPlayerStatus = true;
  }
  const bool invisible = player->PlayerStatus() == PlayerStatus::Invisible;
  // Read afresh, since a status change can arrive after the thief has left the volume.
  const bool touching = triggerModule && triggerModule->IsOnPlayer();
  Engine::Log::Info(TextForm::Of(!_isActive) + "                 " + TextForm::Of(invisible) + "                  " +
                    TextForm::Of(!touching) + "     (" + TextForm::Of(!_isCanKillPlayer) + " && " +
                    TextForm::Of(!player->IsPlayer()) + ")");
  if (!_isActive) return;
  if (invisible && !_isCanKillPlayer) return;
  if (!touching) return;
  if (!_isCanKillPlayer && !player->IsPlayer()) return;

  // Cleared before the consequences, because a status change they cause would re-enter this method
  // and must return early.
  _isActive = false;  // the watcher acts once
  searchModule.StopSearch();
  if (!IsCamera()) moveModule.StopMove();
  if (_isCanKillPlayer)
    KillPlayer(player);
  else if (player->IsPlayer())
    Dead(player);
}

void Enemy::KillPlayer(PlayerHandler* player) {
  OnReadyKillPlayer.Invoke(typeCreature);
  visualModule.HitAnimation();
  Engine::Ref<PlayerHandler> target(player);
  Engine::Tweens().NewSequence().OwnedBy(*this).Wait(stikeBlowDelay).ThenCall([target] {
    if (PlayerHandler* thief = target.Get()) thief->Death();
  });
}

void Enemy::Dead(PlayerHandler* player) {
  Engine::Ref<PlayerHandler> target(player);
  OnDead.Invoke();
  searchModule.CompletelyDisable();
  switch (typeCreature) {
    case ::Game::Watchers::TypeCreature::Camera:
      sirenOffTap.Tap();
      break;
    case ::Game::Watchers::TypeCreature::People:
      // StopWalkInCircles returns early for a watcher without a patrol, so StopMove is what halts
      // its agent; both come before the animation so that an idle from OnStop cannot follow it.
      moveModule.StopWalkInCircles();
      moveModule.StopMove();
      visualModule.DeadAnimation();
      break;
    case ::Game::Watchers::TypeCreature::Dog:
      moveModule.StopWalkInCircles();
      moveModule.StopMove();
      visualModule.CatchAnimation();
      break;
  }
  // Held by reference: a handler above may have ended the thief.
  if (PlayerHandler* thief = target.Get()) thief->KillEneny(this);
}

}  // namespace Game::Watchers
