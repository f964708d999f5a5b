/*
 * Fires a module's configured pulse, either as one tap or as a repeating vibration. The repeating
 * kind tracks its state in isVibrating, so a second start or stop only logs a message.
 */
#include "game/haptics/TapticModule.h"

#include "engine/math/Color.h"
#include "game/common/DebugX.h"
#include "game/haptics/TapticController.h"

namespace Game::TapticControl::Module {

void TapticModule::Tap() const {
  TapticController::TriggerTaptic(tapticMode);
  DebugX::ColorMessage("tap " + TapticModeName(tapticMode), Engine::Color::White());
}

void LongTapticModule::StartVibrate() {
  if (isVibrating) {
    DebugX::ColorMessage("Уже вибрирует блять", Engine::Color::Green());
    return;
  }
  isVibrating = true;
  TapticController::StartLongVibrate(tapticMode, taptickInterval);
}

void LongTapticModule::StopVibrate() {
  if (!isVibrating) {
    DebugX::ColorMessage("Ты дебил? Зачем дважды отменять вибрацию?", Engine::Color::Green());
    return;
  }
  isVibrating = false;
  TapticController::StopLongVibrate();
}

void LongTapticModule::ChangeInterval(float newInterval) {
  // Stored before the restart because StartVibrate passes it to the new loop; a loop already
  // running keeps the interval it was built with.
  taptickInterval = newInterval;
  StopVibrate();
  StartVibrate();
}

}  // namespace Game::TapticControl::Module
