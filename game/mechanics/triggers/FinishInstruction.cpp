/*
 * Turns the link's two argument-less events into one event carrying a bool; both handlers capture
 * this, so they hold only while the object stays at its address.
 */
#include "game/mechanics/triggers/FinishInstruction.h"

namespace Game::TriggerArea::Instruction {

FinishInstruction::FinishInstruction(Engine::Transform* finishGirlPosition, Engine::Transform* finishBoyPosition)
    : finishGirlPosition_(finishGirlPosition), finishBoyPosition_(finishBoyPosition) {
  logicLink_.OnComplete.Subscribe([this] { OnComplete.Invoke(true); });
  logicLink_.OnFail.Subscribe([this] { OnComplete.Invoke(false); });
}

}  // namespace Game::TriggerArea::Instruction
