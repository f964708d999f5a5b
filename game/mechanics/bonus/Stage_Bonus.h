#pragma once
// Stage_Bonus: one stage of a bonus level, on its trigger volume (tag
// "Stage"), with its target and the answer the player gave:
//   target hit          right for a disguised person (OnComplete), wrong for
//                       an innocent object (OnFail), at the moment of the hit
//   target let pass     (the thief leaves the volume without a hit) right for
//                       an innocent object: the smile shows, OnComplete;
//                       wrong for a disguised person: the hidden thief shows
//                       in place of the disguise, OnFail
// OnStartStage comes with the first entry. An answered stage stays answered.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/mechanics/bonus/Enemy_Bonus.h"
#include "game/metagame/PlayerMoneyController.h"

namespace Game::Bonus {

class Stage_Bonus : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> nextStagePosition;  // where the thief walks on to
  Engine::Ref<Enemy_Bonus> enemy;
  Engine::Ref<Engine::GameObject> thief;          // optional: the thief that hid in the disguise
  Engine::Ref<Engine::GameObject> stealthObject;  // the disguise, hidden when the thief shows
  Engine::Ref<Engine::GameObject> smileEmoji;     // optional: shown when an innocent object is let pass

  Engine::Event<> OnComplete;
  Engine::Event<> OnFail;
  Engine::Event<> OnStartStage;

  Engine::Transform* NextStagePosition() const { return nextStagePosition.Get(); }
  Enemy_Bonus* Enemy() const { return enemy.Get(); }
  // True when the target is what it looks like (an innocent object). A stage
  // without a target counts as one.
  bool IsTrueVisual() const;
  // The hit's answer (true: right), empty until the target is hit.
  std::optional<bool> TrueKill() const { return _isTrueKill; }
  bool IsStarted() const { return _isStarted; }

  void Init(Game::Metagame::PlayerMoneyController* playerMoneyController);
  void StartStage();
  // The thief has left the stage.
  void StageComplete();
  void DeadEnemy(bool isTrue);

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  std::optional<bool> _isTrueKill;
  bool _isStarted = false;
  bool _isAnswered = false;  // by a hit or by a pass: a later entry reopens nothing
};

}  // namespace Game::Bonus
