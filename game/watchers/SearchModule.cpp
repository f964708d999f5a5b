/*
 * Turns the view volume's repeated sightings into a check, a find or a call-off, and steers the
 * rotating part to match. FindPlayer maps each report to a status; only a change of status starts
 * or kills the single `_checkTimer`, whose end leads to TobiPizda and the catch event. The
 * rotating part is driven either by the scanning clip or by a tween, and `_isPlayAnimation`,
 * `_isFind` and `_isTurnAway` decide which may take over. Init must come first, since the routines
 * and rotation tweens need the master it stores.
 */
#include "game/watchers/SearchModule.h"

#include <charconv>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"
#include "game/mechanics/disguise/PlayerHandler.h"

namespace Game::Watchers {
namespace {

using Game::Disguise::PlayerStatus;
using Game::Player::PlayerHandler;

constexpr const char* kAlarmPulse = "RedLightPulse";

// The trace lines of the rotating part, indented as the team reads them.
void Trace(int indent, std::string_view text) {
  // A buffer kept per thread: the watcher traces every turn.
  thread_local std::string line;
  // `indent` must not be negative: the cast would turn it into a huge length. assign() reuses the
  // buffer's storage from earlier lines.
  line.assign(static_cast<size_t>(indent), ' ');
  line.append(text);
  Engine::Log::Info(line);
}

// to_chars writes the shortest text that reads back as the same float (12.5 gives "12.5") and no
// terminator, so the string is built from the range up to `end`.
std::string NumberText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// `master` may be null, as when StartOnMaster reports a missing owner; the message then carries no
// object name.
void Complain(const Engine::Component* master, const std::string& text) {
  DebugX::ColorMessage("search module" + (master ? " of " + master->GetGameObject().Name() : std::string()) + ": " + text,
                       DebugX::ErrorColor);
}

}  // namespace

void SearchModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("rotateTargetAnimation", rotateTargetAnimation);
  v.Field("alarmAnimation", alarmAnimation);
  v.Field("baseTarget", baseTarget);
  v.Field("target", target);
  v.Field("checkPlayerTime", checkPlayerTime);
  v.Field("killPlayerDelay", killPlayerDelay);
  v.Field("lookAtSpeed", lookAtSpeed);
  v.Field("startTurnAwaySpeed", startTurnAwaySpeed);
  v.Field("endTurnAwaySpeed", endTurnAwaySpeed);
  v.Field("turnAwayTime", turnAwayTime);
}

// ---- life cycle ----

void SearchModule::Init(Engine::Component* master, EnemyVisualModule* visualModule) {
  _master = master;
  _isFind = false;
  if (fieldOfView) fieldOfView->SetActive(true);
  enemyVisualModule = visualModule;
  // The scanning clip is taken to be running from the start, so the first pause takes effect and a
  // play before it changes nothing.
  _isPlayAnimation = true;
  _currentAnimationName = rotateTargetAnimation ? rotateTargetAnimation->DefaultClipName() : std::string();
  _oldRotation.reset();

  // A template fault must not stop the level: report it once here; every
  // operation below skips what is missing.
  if (!fieldOfView) Complain(master, "fieldOfView is not set: the watcher sees nothing");
  if (!rotateTargetAnimation) Complain(master, "rotateTargetAnimation is not set: no scanning clip");
  if (!alarmAnimation) Complain(master, "alarmAnimation is not set: no alarm light");
  if (!baseTarget) Complain(master, "baseTarget is not set: the watcher does not turn");
  if (turnAwayTime < 0) {
    Complain(master, "turnAwayTime is not set: the turn-away ends at once");
    turnAwayTime = 0;
  }
}

void SearchModule::StartSearch() {
  if (fieldOfView) fieldOfView->OnFindPlayer.Subscribe(this, &SearchModule::FindPlayer, _master.Get());
}

void SearchModule::StopSearch() {
  if (!fieldOfView) return;
  fieldOfView->OnFindPlayer.Unsubscribe(this, &SearchModule::FindPlayer);
  fieldOfView->Disable();
}

// Does not reset the status. A turn-away in progress is closed rather than dropped, so its
// listeners still get OnEndTurnAway; its timer is killed too, or StartTurnAwayComplete would turn
// the part later.
void SearchModule::CompletelyDisable() {
  StopSearch();
  Extansions::SafeKill(_checkTimer);
  KillRotateTweener();
  EndTurnAwayComplete();
  Extansions::SafeKill(_turnAwaySequence);
  Extansions::SafeAnimationPlay(alarmAnimation.Get());
}

// ---- detection ----

bool SearchModule::SetNewStatusSearch(StatusSearch status) {
  const bool changed = _statusSearch != status;
  _statusSearch = status;
  return changed;
}

// The null test here covers CheckPlayer, AlmostTobiPizda and LookAtPlayer, which use `player`
// without a test of their own.
void SearchModule::FindPlayer(PlayerHandler* player) {
  if (!player) return;
  switch (player->PlayerStatus()) {
    case PlayerStatus::Visible:
      AlmostTobiPizda(player);
      break;
    case PlayerStatus::Controversial:
      CheckPlayer(player);
      break;
    case PlayerStatus::Invisible:
      ContinueSearch();
      // Also when nothing was going on: the indicators never outlast an
      // Invisible report.
      if (enemyVisualModule) enemyVisualModule->StopAllPS();
      break;
  }
}

void SearchModule::CheckPlayer(PlayerHandler* player) {
  // Repeated reports stop here, so the check is timed from the first one. A thief already found
  // who becomes Controversial does pass: the catch timer is replaced by a full check of
  // checkPlayerTime.
  if (!SetNewStatusSearch(StatusSearch::FoundSmth)) return;
  Extansions::SafeAnimationPlay(alarmAnimation.Get(), kAlarmPulse);
  _findedIsPlayer = false;
  // Set before LookAtPlayer, which may end a turn-away; with the flag still down, that would
  // restart the scanning clip under the look-at.
  _isFind = true;
  Extansions::SafeKill(_checkTimer);
  OnStartCheck.Invoke();
  LookAtPlayer(player);
  Engine::Ref<PlayerHandler> suspect(player);
  // Physics time: the check lasts as many physics steps whatever the frame rate.
  _checkTimer = Timer(checkPlayerTime, Engine::TweenPass::Fixed, [this, suspect] { TimeOutControversial(suspect.Get()); });
}

void SearchModule::AlmostTobiPizda(PlayerHandler* player) {
  if (!SetNewStatusSearch(StatusSearch::FoundPlayer)) {
    // A first sighting leaves `_findedIsPlayer` false. A thief whose IsPlayer() is true therefore
    // raises OnFindNewPlayer on the first Visible report and again on the second, then not until
    // the form changes. The catch timer is untouched here.
    if (player->IsPlayer() != _findedIsPlayer) {
      _findedIsPlayer = player->IsPlayer();
      OnFindNewPlayer.Invoke();
    }
    return;
  }
  Extansions::SafeAnimationPlay(alarmAnimation.Get(), kAlarmPulse);
  Extansions::SafeKill(_checkTimer);
  Extansions::SafeKill(_turnAwaySequence);
  // Coming from None, `_isFind` is still false, so ending a turn-away starts the scanning clip;
  // LookAtPlayer below pauses it again.
  EndTurnAwayComplete();
  OnFindPlayer.Invoke(player);
  OnFindNewPlayer.Invoke();
  _isFind = true;
  LookAtPlayer(player);
  Engine::Ref<PlayerHandler> suspect(player);
  _checkTimer = Timer(killPlayerDelay, Engine::TweenPass::Normal, [this, suspect] { TimeOutVisible(suspect.Get()); });
}

void SearchModule::ContinueSearch() {
  // Invisible reports with nothing going on end here, so they do not cut short a turn-away that no
  // sighting has interrupted.
  if (!SetNewStatusSearch(StatusSearch::None)) return;
  if (alarmAnimation) alarmAnimation->Stop(kAlarmPulse);
  _findedIsPlayer = false;
  // Must precede ContinueAnimation, because PlayRotationAnimation refuses to start the clip while
  // this flag is up.
  _isFind = false;
  Extansions::SafeKill(_checkTimer);
  Extansions::SafeKill(_turnAwaySequence);
  ContinueAnimation("");
  OnEndCheck.Invoke();
}

// Every status change kills `_checkTimer`; the status test also keeps a timer begun in one state
// from catching in another.
void SearchModule::TimeOutControversial(PlayerHandler* player) {
  if (_statusSearch == StatusSearch::FoundSmth) TobiPizda(player);
}

void SearchModule::TimeOutVisible(PlayerHandler* player) {
  if (_statusSearch == StatusSearch::FoundPlayer) TobiPizda(player);
}

void SearchModule::TobiPizda(PlayerHandler* player) {
  // The thief may be gone by the time the timer runs out (level unloading).
  if (!player) return;
  // Listeners hear of the catch before the module stops listening to the view volume. The status
  // and `_isFind` stay as they are, so ending a turn-away below does not restart scanning, and the
  // look-at tween is not killed.
  OnReadyKillPlayer.Invoke(player);
  if (fieldOfView) fieldOfView->OnFindPlayer.Unsubscribe(this, &SearchModule::FindPlayer);
  Extansions::SafeKill(_turnAwaySequence);
  EndTurnAwayComplete();
  Extansions::SafeAnimationPlay(alarmAnimation.Get());
}

// ---- the rotating part ----

float SearchModule::CurrentAngle() const {
  if (!baseTarget) return 0;
  // Local angles may be given as 0 to 360; a yaw of 350 reads as -10 here.
  return Extansions::ToNormalRotation(baseTarget->LocalEulerAngles(), -180).y;
}

void SearchModule::LookAtPlayer(PlayerHandler* player) {
  PauseRotationAnimation();
  Trace(29, "Look at player");
  KillRotateTweener();
  EndTurnAwayComplete();
  // Left alive, this timer would call StartTurnAwayComplete, which kills the look-at and turns the
  // part back.
  Extansions::SafeKill(_turnAwaySequence);
  if (!baseTarget || !_master) return;

  Engine::Ref<Engine::Transform> suspect(&player->GetTransform());
  // AutoKill(false) keeps the tween usable after it arrives, which the refresher's Retarget and
  // Restart depend on.
  Engine::Tween lookAt = Engine::TurnToward(*baseTarget, suspect->Position(), lookAtSpeed, Engine::AxisConstraint::Y)
                             .BySpeed()
                             .WithEase(Engine::Ease::Linear)
                             .AutoKill(false)
                             .OwnedBy(*_master);
  _rotateTweener = lookAt;
  // Keeps the look-at aimed at the thief as it moves, once per interval of
  // the frame time of this moment. A look-at that has arrived is parked by
  // the new end value until restarted: restarting it keeps the head on a
  // thief that moves after being reached.
  _lookAtSequence = Engine::Tweens()
                        .NewSequence()
                        .Wait(Engine::Time::DeltaTime())
                        .ThenCall([lookAt, suspect] {
                          if (!suspect) return;
                          lookAt.Retarget(suspect->Position(), true);
                          lookAt.Restart();
                        })
                        .WithLoops(Engine::kEndlessLoops)
                        .OwnedBy(*_master);
}

void SearchModule::TurnAway(Engine::Transform* point) {
  _isTurnAway = true;
  Trace(41, "TurnAway");
  // Saved before anything turns the part, so the way back leads to the heading it had when the
  // turn-away began.
  SetOldRotation();
  PauseRotationAnimation();
  KillRotateTweener();
  // Without a point the timer below still runs, so the turn-away ends and raises its event like
  // any other.
  if (!point) Complain(_master.Get(), "no turn-away point: the watcher keeps its heading");
  if (baseTarget && point && _master) {
    Engine::Ref<Engine::Transform> lookPoint(point);
    Engine::Tween chase = Engine::TurnToward(*baseTarget, point->Position(), startTurnAwaySpeed, Engine::AxisConstraint::Y)
                              .BySpeed()
                              .WithEase(Engine::Ease::Linear)
                              .AutoKill(false)
                              .OwnedBy(*_master);
    // Chases the point: every update starts over from where the part stands.
    chase.WhenUpdated([chase, lookPoint] {
      if (!lookPoint) return;
      chase.Retarget(lookPoint->Position(), true);
      chase.Restart();
    });
    _rotateTweener = chase;
  }
  // Counted from the start of the turn, not from its end.
  _turnAwaySequence = Timer(turnAwayTime, Engine::TweenPass::Normal, [this] { StartTurnAwayComplete(); });
}

// Second half of a turn-away: the chase never ends by itself, so it is killed here and replaced by
// a turn to the saved rotation. With turnAwayTime 3 and 100 degrees to go back at the default 50
// per second, OnEndTurnAway comes about 5 seconds after the start.
void SearchModule::StartTurnAwayComplete() {
  const Engine::Vector3 old = GetOldRotation();
  Trace(0, NumberText(old.y));
  Trace(0, "StartTurnAwayComplete");
  KillRotateTweener();
  if (!baseTarget || !_master) {
    EndTurnAwayComplete();
    return;
  }
  _rotateTweener =
      RotateBaseTo(old, endTurnAwaySpeed).WithEase(Engine::Ease::Linear).WhenCompleted([this] { EndTurnAwayComplete(); });
}

void SearchModule::EndTurnAwayComplete() {
  if (!_isTurnAway) return;
  // Cleared before PlayRotationAnimation, which calls this method again; with the flag still up
  // the two would recurse without end.
  _isTurnAway = false;
  PlayRotationAnimation();
  OnEndTurnAway.Invoke();
}

void SearchModule::SetOldRotation() {
  // A rotation not yet used is kept. If 20 degrees is stored and another turn-away starts at 75,
  // the part still returns to 20.
  if (_oldRotation || !baseTarget) return;
  Trace(13, "set");
  _oldRotation = baseTarget->LocalEulerAngles();
}

Engine::Vector3 SearchModule::GetOldRotation() {
  Trace(13, "get");
  // Every caller checks first; an empty store reads as the current rotation.
  Engine::Vector3 old = _oldRotation.value_or(baseTarget ? baseTarget->LocalEulerAngles() : Engine::Vector3{});
  // Reading empties the store, so the next turn-away saves a fresh rotation.
  _oldRotation.reset();
  return old;
}

void SearchModule::LookForward() {
  StopRotateAnimation();
  KillRotateTweener();
  Trace(28, "look forward");
  if (!baseTarget || !_master) return;
  // Zero local angles are straight ahead relative to the parent. From a yaw of 30 at the default 5
  // degrees per second this takes 6 seconds.
  _rotateTweener = RotateBaseTo(Engine::Vector3{}, lookAtSpeed).WithEase(Engine::Ease::Linear).WhenCompleted([this] {
    EndTurnAwayComplete();
  });
}

void SearchModule::ContinueAnimation(const std::string& animationName) {
  if (_isTurnAway) return;
  const std::string name = animationName.empty() ? _currentAnimationName : animationName;
  // Stops the old clip while `_currentAnimationName` still names it, and clears
  // `_isPlayAnimation`; otherwise PlayRotationRoutine would return early and the new clip would
  // not start. With an unchanged name a running scan goes on undisturbed.
  if (name != _currentAnimationName) StopRotateAnimation();
  _currentAnimationName = name;
  if (!_oldRotation) {
    PlayRotationAnimation();
    return;
  }
  // A sighting cut a turn-away short and left its rotation stored: the part first turns back
  // there, and scanning resumes on arrival.
  KillRotateTweener();
  const Engine::Vector3 old = GetOldRotation();
  if (!baseTarget || !_master) {
    PlayRotationAnimation();
    return;
  }
  // No ease of its own: the library's default.
  _rotateTweener = RotateBaseTo(old, lookAtSpeed).WhenCompleted([this] { PlayRotationAnimation(); });
}

// Both go together: the refresher in `_lookAtSequence` restarts the look-at tween, so it must not
// outlive it.
void SearchModule::KillRotateTweener() {
  Extansions::SafeKill(_rotateTweener);
  Extansions::SafeKill(_lookAtSequence);
}

// ---- the scanning clip ----
// Each routine does its first half at once and the second at the end of the
// frame, so a pause and a play in one frame settle in the order they began.

void SearchModule::PauseRotationAnimation() { StartOnMaster(PauseRotationRoutine()); }

Engine::Routine SearchModule::PauseRotationRoutine() {
  if (!_isPlayAnimation) co_return;
  // Set before the wait, so a second pause in the same frame returns at the test above.
  _isPlayAnimation = false;
  if (rotateTargetAnimation && !_currentAnimationName.empty()) rotateTargetAnimation->SetSpeed(_currentAnimationName, 0);
  co_await Engine::Wait::EndOfFrame{};
  if (rotateTargetAnimation) rotateTargetAnimation->SetEnabled(false);
}

void SearchModule::PlayRotationAnimation() {
  // Does nothing when EndTurnAwayComplete is itself the caller, as the flag is already down.
  EndTurnAwayComplete();
  if (_isFind) return;
  StartOnMaster(PlayRotationRoutine());
}

Engine::Routine SearchModule::PlayRotationRoutine() {
  if (_isPlayAnimation) co_return;
  _isPlayAnimation = true;
  // The clip and a tween would both write the part's rotation, so any tween ends before the clip
  // plays.
  KillRotateTweener();
  if (rotateTargetAnimation) {
    rotateTargetAnimation->SetEnabled(true);
    if (!_currentAnimationName.empty()) rotateTargetAnimation->Play(_currentAnimationName);
  }
  co_await Engine::Wait::EndOfFrame{};
  // Undoes the speed of 0 left by a pause. The name is read after the wait, so the clip current by
  // then gets the speed.
  if (rotateTargetAnimation && !_currentAnimationName.empty()) rotateTargetAnimation->SetSpeed(_currentAnimationName, 1);
}

// Works at once, without the end-of-frame wait of a pause. The cleared flag lets the next
// PlayRotationRoutine start the clip.
void SearchModule::StopRotateAnimation() {
  if (rotateTargetAnimation) {
    if (!_currentAnimationName.empty()) rotateTargetAnimation->Stop(_currentAnimationName);
    rotateTargetAnimation->SetEnabled(false);
  }
  _isPlayAnimation = false;
}

// ---- helpers ----

void SearchModule::StartOnMaster(Engine::Routine routine) {
  if (!_master) {
    Complain(nullptr, "used before Init: no owner to run on");
    return;
  }
  _master->StartRoutine(std::move(routine));
}

// Callers keep the returned sequence, since killing it is how a pending timeout is called off.
Engine::Sequence SearchModule::Timer(float seconds, Engine::TweenPass pass, std::function<void()> onTime) {
  Engine::Sequence timer = Engine::Tweens().NewSequence().Wait(seconds).ThenCall(std::move(onTime)).InPass(pass);
  if (_master) timer.OwnedBy(*_master);
  return timer;
}

// Both `baseTarget` and `_master` must be set, as they are dereferenced here; each caller tests
// them first. BySpeed makes `speed` degrees per second instead of a duration.
Engine::Tween SearchModule::RotateBaseTo(Engine::Vector3 euler, float speed) {
  return Engine::LocalRotateTo(*baseTarget, euler, speed, Engine::RotateMode::Fast).BySpeed().OwnedBy(*_master);
}

}  // namespace Game::Watchers
