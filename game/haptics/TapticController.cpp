/*
 * Turns pulse modes into haptic plug-in calls and applies the saved haptics setting at startup. On
 * the first frame a routine waits for the settings to load, passes their flag to the plug-in and
 * then marks the controller initialized. Single pulses and the repeating loop both get their
 * operation from GetVibrateMethod, where an empty function means no pulse. The loop's handle and
 * the initialized flag are per-runtime state, so the static methods work without an instance.
 */
#include "game/haptics/TapticController.h"

#include "engine/core/Runtime.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/tween/Tweens.h"
#include "game/gamedata/DataLoader.h"

namespace Game::TapticControl {
namespace {
using Engine::Platform::HapticPulse;

struct State {
  bool isInitialize = false;
  Engine::Sequence longVibrateTween;
};
State& state() { return Engine::PerRuntime<State>(); }

std::function<void()> PulseOf(HapticPulse pulse) {
  // Captures only the pulse and asks for the plug-in at each call, so the function can be kept and
  // called repeatedly, as the loop does.
  return [pulse] { Engine::Platform::Haptics::Plugin().Play(pulse); };
}
}  // namespace

std::string TapticModeName(TapticMode mode) {
  // A value outside the list has no name and falls back to its number: 42 gives "42".
  const char* name = Engine::EnumInfoOf<TapticMode>().NameOf(static_cast<int32_t>(mode));
  return name ? name : std::to_string(static_cast<int32_t>(mode));
}

void TapticController::OnFirstFrame() { StartRoutine(ApplySettingWhenLoaded()); }

Engine::Routine TapticController::ApplySettingWhenLoaded() {
  using Orlix::GameData::Loader::DataLoader;
  // Checked by waiting rather than once, so it does not matter whether the loader or this
  // component starts first.
  co_await Engine::Wait::Until{[] { return DataLoader::Loaded(); }};
  if (auto* handler = DataLoader::SettingDataHandler(); handler && handler->Value())
    SetTapticEnabled(handler->Value()->EnableTaptic);
  // Set even when there was no handler or value to apply, so code waiting for it is not held up.
  state().isInitialize = true;
}

bool TapticController::IsInitialize() { return state().isInitialize; }

std::function<void()> TapticController::GetVibrateMethod(TapticMode type) {
  switch (type) {
    case TapticMode::Warning: return PulseOf(HapticPulse::Warning);
    case TapticMode::Failure: return PulseOf(HapticPulse::Failure);
    case TapticMode::Success: return PulseOf(HapticPulse::Success);
    case TapticMode::Light: return PulseOf(HapticPulse::LightImpact);
    case TapticMode::Medium: return PulseOf(HapticPulse::MediumImpact);
    case TapticMode::Heavy: return PulseOf(HapticPulse::HeavyImpact);
    case TapticMode::Default: return PulseOf(HapticPulse::DefaultVibration);
    case TapticMode::Vibrate: return PulseOf(HapticPulse::Vibrate);
    case TapticMode::Selection: return PulseOf(HapticPulse::Selection);
    // Covers None as well as values outside the list; callers have to test the function before
    // calling it.
    default: return {};
  }
}

void TapticController::TriggerTaptic(TapticMode type) {
  if (auto method = GetVibrateMethod(type)) method();
}

void TapticController::StartLongVibrate(TapticMode type, float interval) {
  // Comes before the mode is checked, so starting with None ends a running loop and leaves none in
  // its place.
  StopLongVibrate();
  auto method = GetVibrateMethod(type);
  if (!method) return;
  Engine::KillIfAlive(state().longVibrateTween);
  Engine::Sequence loop = Engine::Tweens().NewSequence();
  // The call precedes the wait, so an interval of 0.5 pulses at 0, 0.5 and 1 second; -1 repeats
  // until the sequence is killed.
  loop.ThenCall(method).Wait(interval).WithLoops(-1);
  state().longVibrateTween = loop;
}

void TapticController::StopLongVibrate() { Engine::KillIfAlive(state().longVibrateTween); }

void TapticController::SetTapticEnabled(bool enable) { Engine::Platform::Haptics::Plugin().SetEnabled(enable); }

}  // namespace Game::TapticControl
