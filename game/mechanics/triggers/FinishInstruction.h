#pragma once
// FinishInstruction: what a finish area hands to route logic: where the two
// figures stand at the finish, and a link whose outcome is re-raised as
// OnComplete(true) on success and OnComplete(false) on failure.
// It subscribes to its own link, so it stays where it was made (shared_ptr).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/mechanics/triggers/LogicLink.h"

namespace Game::TriggerArea::Instruction {

class FinishInstruction {
 public:
  FinishInstruction(Engine::Transform* finishGirlPosition, Engine::Transform* finishBoyPosition);
  FinishInstruction(const FinishInstruction&) = delete;
  FinishInstruction& operator=(const FinishInstruction&) = delete;

  Instruction::LogicLink& LogicLink() { return logicLink_; }
  Engine::Event<bool> OnComplete;

  // Null when not given or gone.
  Engine::Transform* FinishGirlPosition() const { return finishGirlPosition_.Get(); }
  Engine::Transform* FinishBoyPosition() const { return finishBoyPosition_.Get(); }

 private:
  Instruction::LogicLink logicLink_;
  Engine::Ref<Engine::Transform> finishGirlPosition_;
  Engine::Ref<Engine::Transform> finishBoyPosition_;
};

}  // namespace Game::TriggerArea::Instruction
