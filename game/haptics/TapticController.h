#pragma once
// TapticController: applies the persisted haptics setting once the settings
// file has loaded, maps pulse modes to the haptic plug-in's operations, and
// runs the one repeating pulse loop of the game. The plug-in honours its own
// enabled flag, so pulses fired while haptics are off are not felt.
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "game/haptics/TapticMode.h"

namespace Game::TapticControl {

class TapticController : public Engine::Component {
 public:
  // Waits for the settings file, then sets the plug-in's flag from it.
  void OnFirstFrame() override;

  // Fires one pulse of `type` now (nothing for None or an unknown value).
  static void TriggerTaptic(TapticMode type);
  // The plug-in operation for `type`, or an empty function.
  static std::function<void()> GetVibrateMethod(TapticMode type);
  // Replaces the repeat loop: a pulse at once, then one every `interval` seconds.
  static void StartLongVibrate(TapticMode type, float interval);
  static void StopLongVibrate();
  static void SetTapticEnabled(bool enable);

  // Set once the persisted setting has been applied (per runtime).
  static bool IsInitialize();

 private:
  Engine::Routine ApplySettingWhenLoaded();
};

}  // namespace Game::TapticControl
