/*
 * Turns pulse kinds into rumble on a real device and holds the process-wide plug-in that plays
 * them. SdlHaptics::OpenDevice picks one output, a game controller if one opens and a haptic
 * device otherwise, and Pulse sends it the strength and length that RumbleOf gives for the kind.
 * The installed plug-in pointer is never null, so Haptics::Plugin can hand out a reference.
 */
#include "engine/platform/HapticPlugin.h"

#include <SDL.h>

#include "engine/platform/Sdl.h"

namespace Engine::Platform {
namespace {
std::shared_ptr<IHapticPlugin>& installed() {
  static std::shared_ptr<IHapticPlugin> p = std::make_shared<RecordingHaptics>();
  return p;
}

struct Rumble {
  // From 0 to 1, as SDL_HapticRumblePlay takes it.
  float strength;
  uint32_t ms;
};

Rumble RumbleOf(HapticPulse pulse) {
  switch (pulse) {
    case HapticPulse::Warning: return {0.6f, 120};
    case HapticPulse::Failure: return {0.9f, 250};
    case HapticPulse::Success: return {0.5f, 150};
    case HapticPulse::LightImpact: return {0.25f, 40};
    case HapticPulse::MediumImpact: return {0.5f, 50};
    case HapticPulse::HeavyImpact: return {1.0f, 60};
    case HapticPulse::DefaultVibration: return {0.8f, 400};
    case HapticPulse::Vibrate: return {0.8f, 400};
    case HapticPulse::Selection: return {0.15f, 20};
  }
  // Reached only by a value outside the enum.
  return {0, 0};
}
}  // namespace

const char* HapticPulseName(HapticPulse pulse) {
  switch (pulse) {
    case HapticPulse::Warning: return "Warning";
    case HapticPulse::Failure: return "Failure";
    case HapticPulse::Success: return "Success";
    case HapticPulse::LightImpact: return "LightImpact";
    case HapticPulse::MediumImpact: return "MediumImpact";
    case HapticPulse::HeavyImpact: return "HeavyImpact";
    case HapticPulse::DefaultVibration: return "DefaultVibration";
    case HapticPulse::Vibrate: return "Vibrate";
    case HapticPulse::Selection: return "Selection";
  }
  return "Unknown";
}

void SdlHaptics::OpenDevice() {
  if (opened_) return;
  // Set before the search, so one that finds nothing is not repeated either.
  opened_ = true;
  if (!EnsureSdlSubsystems(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) {
      controller_ = SDL_GameControllerOpen(i);
      if (controller_) break;
    }
  if (!controller_ && SDL_NumHaptics() > 0) {
    SDL_Haptic* h = SDL_HapticOpen(0);
    // haptic_ is kept only when rumble is initialised, which SDL_HapticRumblePlay needs; otherwise
    // the device is closed at once.
    if (h && SDL_HapticRumbleInit(h) == 0)
      haptic_ = h;
    else if (h)
      SDL_HapticClose(h);
  }
}

SdlHaptics::~SdlHaptics() {
  if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

void SdlHaptics::Pulse(HapticPulse pulse) {
  Rumble r = RumbleOf(pulse);
  if (controller_) {
    // Scales to SDL's 16-bit motor range, the same for both motors: 0.5 gives 32767.
    auto level = static_cast<Uint16>(r.strength * 0xFFFF);
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), level, level, r.ms);
  } else if (haptic_) {
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), r.strength, r.ms);
  }
}

IHapticPlugin& Haptics::Plugin() { return *installed(); }

// Replacing the plug-in drops this reference to the old one, so a reference from Plugin() should
// not be kept across a call. Null installs a fresh recorder, with no calls and enabled again.
void Haptics::Install(std::shared_ptr<IHapticPlugin> plugin) {
  installed() = plugin ? std::move(plugin) : std::make_shared<RecordingHaptics>();
}

}  // namespace Engine::Platform
