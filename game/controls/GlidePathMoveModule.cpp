/*
 * Combines two motions: a looping tween carries the character's parent along the path, while other
 * tweens shift the character's own local x. Init sets the ranges and prepares the path and the
 * reusable sideways ease, both paused; AllowMove starts the path and opens control. Drags then
 * arrive in OnControl, which keeps the wanted offset in _currentPosition and aims the ease at it.
 * Since several operations write local x, ClampMove, Centralizate and MoveTo pause that ease
 * before starting their own tween, and _isCanControl decides whether drags may restart it.
 */
#include "game/controls/GlidePathMoveModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "game/common/DebugX.h"
#include "game/common/TextForm.h"
#include "game/controls/ControlHandler.h"

namespace Game::Player::Module {

using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;

void GlidePathMoveModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("easeMove", easeMove);
  v.Field("speed", speed);
  v.Field("minSpeed", minSpeed);
  v.Field("maxSpeed", maxSpeed);
  v.Field("maxLocalOffset", maxLocalOffset);
  v.Field("correctSpeed", correctSpeed);
  v.Field("updateType", updateType);
  v.Field("transform", transform);
}

float GlidePathMoveModule::Speed() const { return _forwardMovePath.IsPlaying() ? speed * _timeScale : 0.0f; }

void GlidePathMoveModule::Init(std::vector<Vector3> path, ControlHandler& controlHandler,
                               Engine::Transform& selfTransform, bool isClosePath, int loops,
                               std::optional<Engine::Color> pathColor) {
  // A second Init starts over: the tweens of the first would fight the new ones.
  for (Tween* t :
       {&_forwardMovePath, &_moveTweener, &_speedTweener, &_correctTweener, &_centreTweener, &_moveToTweener})
    Engine::KillIfAlive(*t);
  transform = &selfTransform;
  _pathColor = pathColor;
  controlHandler.OnControl.Subscribe(this, &GlidePathMoveModule::OnControl, &selfTransform);

  // Both ranges start at their full limits: drags may use the whole width and
  // the path may run at any speed between minSpeed and maxSpeed.
  _allowMoveOffset = Orlix::Types::Interval(-maxLocalOffset, maxLocalOffset, false);
  _allowMoveOffset.SetMinValue(-maxLocalOffset);
  _allowMoveOffset.SetMaxValue(maxLocalOffset);
  if (speed > 0) {
    // The range is held as multiples of speed: with speed 5, minSpeed 0 and maxSpeed 35 it runs
    // from 0 to 7. The division is why speed must be above 0 here; otherwise the range is fixed at
    // 1 and StartPath refuses to run the path.
    _allowTimeScale = Orlix::Types::Interval(minSpeed / speed, maxSpeed / speed, false);
    _allowTimeScale.SetMinValue(minSpeed / speed);
    _allowTimeScale.SetMaxValue(maxSpeed / speed);
  } else {
    _allowTimeScale = Orlix::Types::Interval(1, 1, false);
  }
  _timeScale = 1;

  StartPath(std::move(path), isClosePath, loops);

  // Starting from the real local x keeps a character placed off centre from being pulled to 0 by
  // its first drag. AutoKill(false) lets the finished ease be restarted by later drags.
  _currentPosition = LocalX();
  _moveTweener = LocalXTween(_currentPosition, easeMove).AutoKill(false);
  _moveTweener.Pause();
}

void GlidePathMoveModule::StartPath(std::vector<Vector3> path, bool isClosePath, int loops) {
  Engine::Transform* parent = transform ? transform->Parent() : nullptr;
  if (!parent) {
    Engine::Log::Error("GlidePathMoveModule: '" + (transform ? transform->Name() : std::string("?")) +
                       "' has no parent to follow the path; it only moves sideways");
    return;
  }
  if (speed <= 0) {
    Engine::Log::Error("GlidePathMoveModule: speed must be above 0 (units per second); the path does not run");
    return;
  }
  if (path.empty()) {
    Engine::Log::Error("GlidePathMoveModule: the path has no points; it does not run");
    return;
  }
  Engine::PathOptions options;
  options.closed = isClosePath;
  options.orient = true;
  options.samplesPerSegment = 10;
  _forwardMovePath = Engine::FollowPath(*parent, std::move(path), speed, options)
                         .BySpeed()
                         .WithEase(Engine::Ease::Linear)
                         .InPass(updateType)
                         .WithLoops(loops);
  // The callback keeps its own copy of the handle, so it counts the loops of the path it was
  // attached to, even after a later Init replaces _forwardMovePath.
  Tween pathTween = _forwardMovePath;
  _forwardMovePath.WhenLoopEnds([this, pathTween] { OnStepComplete.Invoke(pathTween.LoopsDone()); });
  _forwardMovePath.Pause();
}

float GlidePathMoveModule::LocalX() const { return transform ? transform->LocalPosition().x : 0.0f; }

// Shared by the drag ease, the forced return and the centring. Only x is written and the rest of
// the position is read afresh each time, so changes made elsewhere to y and z survive. A caller
// that adds BySpeed, as ClampMove does, has `duration` taken as units per second.
Tween GlidePathMoveModule::LocalXTween(float end, float duration) {
  Engine::Ref<Engine::Transform> ref = transform;
  Tween t = Tweens()
                .Float([ref] { return ref ? ref->LocalPosition().x : 0.0f; },
                       [ref](float x) {
                         if (!ref) return;
                         Vector3 p = ref->LocalPosition();
                         p.x = x;
                         ref->SetLocalPosition(p);
                       },
                       end, duration)
                .WithEase(Engine::Ease::Linear)
                .InPass(updateType);
  if (transform) t.BoundTo(*transform);
  return t;
}

void GlidePathMoveModule::OnControl(float delta) {
  if (!_isCanControl) return;
  // The range's ends are not ordered against each other: an upper end below
  // the lower one counts as the lower one.
  const float low = _allowMoveOffset.MinValue(), high = std::max(low, _allowMoveOffset.MaxValue());
  // Deltas add to the target and not to the present x, so quick steps are not lost while the ease
  // is still under way. Movement past a limit is not stored: at 4.5 with a limit of 5, a delta of
  // 1 gives 5, and a following -0.5 takes effect at once, giving 4.5.
  _currentPosition = std::clamp(_currentPosition + delta, low, high);
  _moveTweener.Retarget(_currentPosition, true);
  _moveTweener.Restart();
}

void GlidePathMoveModule::ChangeSpeed(float coef) {
  // With a range of 0 to 7, a coef of 10 becomes 7. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp does not allow.
  float target = std::clamp(coef, _allowTimeScale.MinValue(),
                            std::max(_allowTimeScale.MinValue(), _allowTimeScale.MaxValue()));
  Engine::KillIfAlive(_speedTweener);
  Tween path = _forwardMovePath;
  // The getter reads _timeScale, so a change made halfway through an earlier one continues from
  // the scale reached so far.
  _speedTweener = Tweens()
                      .Float([this] { return _timeScale; },
                             [this, path](float scale) mutable {
                               _timeScale = scale;
                               path.WithTimeScale(scale);
                             },
                             target, kChangeSpeedTime)
                      .InPass(updateType);
  if (transform) _speedTweener.OwnedBy(*transform);
}

// The character stops drifting where it is; later drags start from there.
void GlidePathMoveModule::AimEaseAtCurrentX() {
  _currentPosition = LocalX();
  _moveTweener.Retarget(_currentPosition, true);
  _moveTweener.Restart();
}

void GlidePathMoveModule::BlockMove(Side side) {
  // The ease is stopped at the present x first; otherwise it would go on towards a target that the
  // new limit may exclude.
  AimEaseAtCurrentX();
  const float x = LocalX();
  switch (side) {
    // Left and Right each move only their own end of the range. At x 2 with a full range of -5 to
    // 5, blocking Left leaves 2 to 5, and blocking Right there as well leaves no room.
    case Side::Left: _allowMoveOffset.SetMinValue(x); break;
    case Side::Right: _allowMoveOffset.SetMaxValue(x); break;
    case Side::Both:
      _allowMoveOffset.SetMinValue(x);
      _allowMoveOffset.SetMaxValue(x);
      break;
    case Side::None:
      _allowMoveOffset.SetMinValue(-maxLocalOffset);
      _allowMoveOffset.SetMaxValue(maxLocalOffset);
      break;
  }
}

void GlidePathMoveModule::ClampMove(float leftLimit, float rightLimit) {
  // The limits are fractions of maxLocalOffset: with 5, the limits -0.2 and 0.6 allow -1 to 3. A
  // character at x 4 is then sent back to 3, which takes 0.2 seconds at a correctSpeed of 5.
  _allowMoveOffset.SetMinValue(maxLocalOffset * leftLimit);
  _allowMoveOffset.SetMaxValue(maxLocalOffset * rightLimit);
  const float x = LocalX();
  const float low = maxLocalOffset * leftLimit, high = maxLocalOffset * rightLimit;
  if (x > low && x < high) return;

  const float a = std::clamp(x, low, std::max(low, high));
  DebugX::ColorMessage("Corret position to (" + TextForm::Of(a) + ")!", Engine::Color::Magenta());
  // A drag during the return would restart the sideways ease and compete for x, so control stays
  // off until the tween completes.
  _isCanControl = false;
  _currentPosition = a;
  // The sideways ease would pull the other way meanwhile.
  _moveTweener.Pause();
  Engine::KillIfAlive(_correctTweener);
  _correctTweener = LocalXTween(a, correctSpeed).BySpeed().WhenCompleted([this] { _isCanControl = true; });
}

void GlidePathMoveModule::Centralizate(float time) {
  _moveTweener.Pause();
  // The next drag counts from the centre and not from the offset held before.
  _currentPosition = 0;
  Engine::KillIfAlive(_centreTweener);
  _centreTweener = LocalXTween(0.0f, time);
}

void GlidePathMoveModule::MoveTo(Engine::Transform& target, std::function<void()> onCompleteCallback) {
  // The path has to stop first, because a moving parent would carry the character away from the
  // world position it is heading for. Control stays off after arrival until AllowMove or
  // AllowControl turns it on.
  DenyMove();
  // Without a character the callback is not called either.
  if (!transform) return;
  Vector3 end(target.Position().x, transform->Position().y, target.Position().z);
  Engine::KillIfAlive(_moveToTweener);
  _moveToTweener = Engine::MoveTo(*transform, end, speed)
                       .BySpeed()
                       .WithEase(Engine::Ease::Linear)
                       .InPass(updateType)
                       .WhenCompleted([callback = std::move(onCompleteCallback)] {
                         if (callback) callback();
                       });
}

void GlidePathMoveModule::DenyMove() {
  _isCanControl = false;
  _moveTweener.Pause();
  // Pausing keeps the progress along the path, so AllowMove continues from the same place.
  _forwardMovePath.Pause();
}

void GlidePathMoveModule::AllowMove() {
  // The sideways ease is not resumed here; the next accepted drag step restarts it.
  _forwardMovePath.Play();
  _isCanControl = true;
}

void GlidePathMoveModule::AllowControl(bool isAllow) { _isCanControl = isAllow; }

}  // namespace Game::Player::Module
