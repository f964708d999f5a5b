#pragma once
// ProccessLevel_v2: the route bar at the top of a level screen. A start
// marker with the current level number, a fill bar and an end marker with the
// next level number. On Init / Reset the start marker fills, then the bar
// follows the thief's straight-line approach to the end point and never moves
// back; Finish completes the bar and fills the end marker.
//
// Idle -> Reset (start marker filling, bar at 0) -> following -> Finish, or
// another Reset (which starts again from an empty bar).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Disguise {

class ProccessLevel_v2 : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::Image> startImg;  // filled image
  Engine::Ref<Engine::Text> currLevelText;
  float startFillTime = 0.5f;           // seconds
  Engine::Ref<Engine::Image> fill;      // filled image, 0..1
  Engine::Ref<Engine::Image> endImg;    // filled image
  Engine::Ref<Engine::Text> nextLevelText;
  float endFillTime = 0.5f;             // seconds

  void VisitFields(Engine::FieldVisitor& v) override;

  // Follows `player` toward `endPoint` from where it stands now.
  void Init(Engine::Transform* player, Engine::Transform* endPoint);
  void Reset();
  void Finish();

  float PathLength() const { return _pathLenght; }
  bool IsFollowing() const { return _isFollowing; }

  // Share of the way done when `distance` is left of `pathLength`, in 0..1.
  // An empty path (the thief started at the end) stays at 0.
  static float Progress(float pathLength, float distance);

 private:
  Engine::Routine ProgressRoutine();
  void StartFollowing();
  void ShowLevelNumbers();
  float DistanceLeft() const;

  float _pathLenght = 0;
  Engine::Ref<Engine::Transform> _player;
  Engine::Ref<Engine::Transform> _endPoint;
  Engine::Tween _startFill;
  Engine::Tween _endFill;
  bool _isFollowing = false;
};

}  // namespace Game::Disguise
