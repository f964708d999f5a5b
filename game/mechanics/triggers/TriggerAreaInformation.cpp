/*
 * Builds the information an area publishes and combines two of them, choosing factor and
 * instruction independently, so a result can take one from each side.
 */
#include "game/mechanics/triggers/TriggerAreaInformation.h"

#include <cmath>
#include <utility>

namespace Game::InfoStruct {

TriggerAreaInformation::TriggerAreaInformation(float accelerate, Instruction finishInstruction)
    : accelerate_(accelerate), finishInstruction_(std::move(finishInstruction)) {}

TriggerAreaInformation operator+(const TriggerAreaInformation& a, const TriggerAreaInformation& b) {
  constexpr float kNoChange = 1e-6f;
  // Factors within 1e-6 of 1 count as no change. They are chosen, not multiplied: 1.0 + 1.5 gives
  // 1.5, and 2.0 + 1.5 gives 2.0.
  float accelerate = std::abs(a.accelerate_ - 1.0f) <= kNoChange ? b.accelerate_ : a.accelerate_;
  return TriggerAreaInformation(accelerate, a.finishInstruction_ ? a.finishInstruction_ : b.finishInstruction_);
}

}  // namespace Game::InfoStruct
