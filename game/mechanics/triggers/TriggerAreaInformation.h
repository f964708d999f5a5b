#pragma once
// TriggerAreaInformation: what a trigger area publishes for route logic: a
// speed factor (1 = no change) and an optional finish instruction. Areas
// fold their modules' information with operator+: the first factor other
// than 1 wins, and so does the first instruction.
#include <memory>

#include "game/mechanics/triggers/FinishInstruction.h"

namespace Game::InfoStruct {

class TriggerAreaInformation {
 public:
  using Instruction = std::shared_ptr<TriggerArea::Instruction::FinishInstruction>;

  TriggerAreaInformation() = default;
  TriggerAreaInformation(float accelerate, Instruction finishInstruction);

  // Factor 1 and no instruction.
  static TriggerAreaInformation Empty() { return TriggerAreaInformation(); }

  float Accelerate() const { return accelerate_; }
  // Null when there is none.
  const Instruction& FinishInstruction() const { return finishInstruction_; }
  bool IsFinishState() const { return finishInstruction_ != nullptr; }

  friend TriggerAreaInformation operator+(const TriggerAreaInformation& a, const TriggerAreaInformation& b);

 private:
  float accelerate_ = 1.0f;
  Instruction finishInstruction_;
};

}  // namespace Game::InfoStruct
