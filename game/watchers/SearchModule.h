#pragma once
// SearchModule: the detection state machine of one watcher (guard, dog or
// camera), and the control of its rotating part (a head, a camera swivel).
//
// It listens to the watcher's view volume, which reports the thief every
// physics step while the thief stands inside, and judges the thief's current
// visibility each time:
//   Invisible      the thief passes; a running check or find is called off
//   Controversial  the thief is checked; caught after checkPlayerTime of
//                  physics time unless it turns Invisible first
//   Visible        the thief is found; caught after killPlayerDelay
// Every handler is safe to repeat: a report that changes nothing does
// nothing (apart from the form rule of a repeated Visible report).
//
// The rotating part sweeps with a looping scanning clip; it turns away to a
// point at the start of a stage and back after turnAwayTime; it follows a
// suspect with a look-at tween kept aimed by a refresher; it turns back to
// the saved rotation or to straight ahead. Every rotation tween is speed
// based (degrees per second).
//
// A plain record inside the watcher component (the master given to Init):
// its routines, tweens and subscriptions live and die with the master. It
// raises events the owner turns into animations, movement and stage results.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/watchers/EnemyFieldOfView.h"
#include "game/watchers/EnemyVisualModule.h"

namespace Game::Player {
class PlayerHandler;
}

namespace Game::Watchers {

class SearchModule {
 public:
  enum class StatusSearch : int32_t { None = 0, FoundSmth = 1, FoundPlayer = 2 };

  // Authoring data.
  Engine::Ref<EnemyFieldOfView> fieldOfView;
  Engine::Ref<Engine::ClipPlayer> rotateTargetAnimation;  // scanning clips; its default clip is the first
  Engine::Ref<Engine::ClipPlayer> alarmAnimation;         // "RedLightPulse" while checking or found; default clip on a catch or disable
  Engine::Ref<Engine::Transform> baseTarget;              // the rotating part
  Engine::Ref<Engine::Transform> target;                  // picks the turn-away point (the nearest to it)
  EnemyVisualModule* enemyVisualModule = nullptr;         // set by Init; may be null (a camera of its own)
  float checkPlayerTime = 3;                              // seconds a Controversial thief is checked
  float killPlayerDelay = 1;                              // seconds from finding a Visible thief to the catch
  float lookAtSpeed = 5;                                  // degrees per second: looking at, forward, back
  float startTurnAwaySpeed = 80;                          // degrees per second toward the turn-away point
  float endTurnAwaySpeed = 50;                            // degrees per second turning back
  // Seconds from the start of a turn-away to the turn back. No default: each
  // watcher template sets it (left negative, Init reports it and uses 0).
  float turnAwayTime = kUnsetTurnAwayTime;

  Engine::Event<Game::Player::PlayerHandler*> OnFindPlayer;       // a Visible thief, first sighting
  Engine::Event<Game::Player::PlayerHandler*> OnReadyKillPlayer;  // the thief is caught
  Engine::Event<> OnFindNewPlayer;  // first sighting, or the found thief changed form
  Engine::Event<> OnStartCheck;     // a check began
  Engine::Event<> OnEndCheck;       // a check or find was called off (Invisible report)
  Engine::Event<> OnEndTurnAway;    // the turn-away ended (once per turn-away)

  // Once, when the owner is created, before any other call.
  void Init(Engine::Component* master, EnemyVisualModule* enemyVisualModule);
  // The stage begins: the view volume's reports are heard from now on.
  void StartSearch();
  // Reports are no longer heard and the view volume is switched off.
  void StopSearch();
  // The watcher is out of action: everything stops.
  void CompletelyDisable();
  // Turns the rotating part toward `point` for turnAwayTime, then back.
  void TurnAway(Engine::Transform* point);
  // The watcher starts walking: scanning stops, the part turns straight ahead.
  void LookForward();
  // The watcher stands: scanning resumes, with `animationName` when it is
  // not empty. Nothing happens during a turn-away.
  void ContinueAnimation(const std::string& animationName);
  // One report of the view volume.
  void FindPlayer(Game::Player::PlayerHandler* player);

  // Local yaw of the rotating part, in [-180, 180] degrees.
  float CurrentAngle() const;
  Engine::Transform* Target() const { return target.Get(); }
  StatusSearch Status() const { return _statusSearch; }
  bool IsTurnAway() const { return _isTurnAway; }

  void VisitFields(Engine::FieldVisitor& v);

  static constexpr float kUnsetTurnAwayTime = -1;

 private:
  // Stores `status`; true when it differs from the previous one.
  bool SetNewStatusSearch(StatusSearch status);
  void CheckPlayer(Game::Player::PlayerHandler* player);
  void AlmostTobiPizda(Game::Player::PlayerHandler* player);
  void ContinueSearch();
  void TimeOutControversial(Game::Player::PlayerHandler* player);
  void TimeOutVisible(Game::Player::PlayerHandler* player);
  void TobiPizda(Game::Player::PlayerHandler* player);
  void LookAtPlayer(Game::Player::PlayerHandler* player);
  void SetOldRotation();
  Engine::Vector3 GetOldRotation();
  void StartTurnAwayComplete();
  void EndTurnAwayComplete();
  void KillRotateTweener();
  void PauseRotationAnimation();
  void PlayRotationAnimation();
  void StopRotateAnimation();

  Engine::Routine PauseRotationRoutine();
  Engine::Routine PlayRotationRoutine();
  void StartOnMaster(Engine::Routine routine);
  // A catch timer: `onTime` after `seconds`, on the given pass.
  Engine::Sequence Timer(float seconds, Engine::TweenPass pass, std::function<void()> onTime);
  // A local rotation of baseTarget to `euler`, the shortest way, at `speed`.
  Engine::Tween RotateBaseTo(Engine::Vector3 euler, float speed);

  StatusSearch _statusSearch = StatusSearch::None;
  bool _findedIsPlayer = false;  // the thief's form as last recorded by a repeated Visible report
  Engine::Sequence _checkTimer;
  Engine::Tween _rotateTweener;
  Engine::Sequence _lookAtSequence;
  Engine::Sequence _turnAwaySequence;
  std::optional<Engine::Vector3> _oldRotation;  // local Euler angles saved by a turn-away
  bool _isFind = false;                         // a suspect is looked at; scanning is not restarted
  bool _isPlayAnimation = false;                // the scanning clip is running
  bool _isTurnAway = false;
  std::string _currentAnimationName;
  Engine::Ref<Engine::Component> _master;
};

}  // namespace Game::Watchers
