#pragma once
// LevelIcon: one level's icon in the level strip, with a current mark and a
// success mark (both hidden in the template). Marks are only ever shown: a
// finished level's icon keeps its current mark beside the success mark.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/LevelStatus.h"

namespace Game::UI::UIElements::Progress {

class LevelIcon : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::GameObject> currentImage;
  Engine::Ref<Engine::GameObject> successImage;
  float sizeCoef = 1.0f;  // scale factor of the fly-in

  void VisitFields(Engine::FieldVisitor& v) override;

  // Where a fly-in starts.
  void Init(Engine::Transform* startPosition) { _startPosition = startPosition; }
  // Success shows the success mark, Current the current mark, None nothing.
  // `duration` is kept for a future animated reveal; marks show at once.
  void SetStatusIcon(LevelStatus stageStatus, float duration);

  Engine::Transform* StartPosition() const { return _startPosition.Get(); }

 private:
  void ChangeSizeEnable(Engine::GameObject* icon, float duration);
  // A fly-in from the start position back to the mark's own place, growing
  // by sizeCoef on the way (the strip does not use it).
  void MoveAndEnable(Engine::GameObject* icon, float duration);

  Engine::Ref<Engine::Transform> _startPosition;
};

}  // namespace Game::UI::UIElements::Progress
