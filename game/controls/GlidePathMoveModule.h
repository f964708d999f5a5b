#pragma once
// GlidePathMoveModule: moves a character along a fixed path while drags shift
// it sideways within limits. The character's parent follows the path (a
// Catmull-Rom curve from where the parent stands through the points, at
// `speed` units per second, facing along it); the character itself is moved
// along its local x, at most `maxLocalOffset` either way.
//   - Init builds both tweens paused: nothing moves until AllowMove.
//   - A drag step (OnControl, when control is allowed) adds its delta to the
//     target offset, clamps it into the allowed range and eases local x there
//     over `easeMove` seconds.
//   - BlockMove / ClampMove narrow the allowed range; ClampMove returns a
//     character outside it at `correctSpeed` and allows drags again when back.
//   - Speed is `speed` times the path's time scale while moving, 0 otherwise.
// The module subscribes to the handler with the character's transform as the
// lifetime key: keep it (the component holding it) alive as long as that
// transform, or destroy both together.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/common/Interval.h"
#include "game/common/TweenPassField.h"
#include "game/controls/Side.h"

namespace Game::Player::Module {

class ControlHandler;

class GlidePathMoveModule {
 public:
  // Seconds the path speed takes to reach a new time scale (ChangeSpeed).
  static constexpr float kChangeSpeedTime = 0.2f;

  // Authoring data.
  float easeMove = 0.2f;        // seconds of each sideways ease
  float speed = 5;              // path speed, units per second
  float minSpeed = 0;           // lowest path speed (time-scale range)
  float maxSpeed = 35;          // highest path speed
  float maxLocalOffset = 5;     // largest sideways offset either way
  float correctSpeed = 5;       // units per second of a forced return (ClampMove)
  Engine::TweenPass updateType = Engine::TweenPass::Fixed;
  Engine::Ref<Engine::Transform> transform;  // the character (set by Init)

  // A loop of the path completed; carries the number of completed loops.
  Engine::Event<int> OnStepComplete;

  float Speed() const;
  float MinSpeed() const { return minSpeed; }
  float MaxSpeed() const { return maxSpeed; }
  float MaxLocalOffset() const { return maxLocalOffset; }

  // `path` in world points; `loops` -1 for endless; `pathColor` is kept for
  // whoever draws a preview of the path (PathColor()).
  void Init(std::vector<Engine::Vector3> path, ControlHandler& controlHandler, Engine::Transform& selfTransform,
            bool isClosePath, int loops, std::optional<Engine::Color> pathColor = std::nullopt);
  void OnControl(float delta);
  // Eases the path's time scale to `coef` (clamped into the time-scale range).
  void ChangeSpeed(float coef);
  void BlockMove(Side side);
  // Narrows the sideways range to maxLocalOffset x [leftLimit, rightLimit].
  void ClampMove(float leftLimit, float rightLimit);
  // Pauses the sideways ease and brings local x to 0 over `time` seconds.
  void Centralizate(float time);
  // Stops the path and moves the character to (target x, own y, target z) at
  // `speed`; `onCompleteCallback` runs on arrival.
  void MoveTo(Engine::Transform& target, std::function<void()> onCompleteCallback = {});
  void DenyMove();
  void AllowMove();
  void AllowControl(bool isAllow);

  bool IsCanControl() const { return _isCanControl; }
  float CurrentPosition() const { return _currentPosition; }
  const Orlix::Types::Interval& AllowMoveOffset() const { return _allowMoveOffset; }
  const Orlix::Types::Interval& AllowTimeScale() const { return _allowTimeScale; }
  std::optional<Engine::Color> PathColor() const { return _pathColor; }
  const Engine::Tween& ForwardMovePath() const { return _forwardMovePath; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  float LocalX() const;
  Engine::Tween LocalXTween(float end, float duration);
  void StartPath(std::vector<Engine::Vector3> path, bool isClosePath, int loops);
  void AimEaseAtCurrentX();

  Engine::Tween _forwardMovePath;
  Engine::Tween _moveTweener;     // the sideways ease, kept alive and reused
  Engine::Tween _speedTweener;    // ChangeSpeed
  Engine::Tween _correctTweener;  // ClampMove's return into the allowed range
  Engine::Tween _centreTweener;   // Centralizate
  Engine::Tween _moveToTweener;   // MoveTo
  bool _isCanControl = false;
  float _currentPosition = 0;
  float _timeScale = 1;
  Orlix::Types::Interval _allowTimeScale;
  Orlix::Types::Interval _allowMoveOffset;
  std::optional<Engine::Color> _pathColor;
};

}  // namespace Game::Player::Module
