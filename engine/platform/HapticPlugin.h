#pragma once
// The haptic feedback plug-in: nine pulse kinds and a global enabled flag
// that the plug-in honours itself (no pulse while it is off). Two
// implementations: RecordingHaptics (tests, headless runs) and SdlHaptics,
// which rumbles a game controller or haptic device when one is attached.
#include <memory>
#include <string>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

enum class HapticPulse : int32_t {
  Warning,
  Failure,
  Success,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  DefaultVibration,
  Vibrate,
  Selection,
};

const char* HapticPulseName(HapticPulse pulse);

class IHapticPlugin {
 public:
  virtual ~IHapticPlugin() = default;
  // Fires one pulse, unless the plug-in is disabled.
  void Play(HapticPulse pulse) {
    if (enabled_) Pulse(pulse);
  }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 protected:
  virtual void Pulse(HapticPulse pulse) = 0;

 private:
  bool enabled_ = true;  // the plug-in's own default
};

// Records each pulse that would have been felt ("Success", "HeavyImpact"...).
class RecordingHaptics final : public IHapticPlugin {
 public:
  CallRecorder& Recorder() { return recorder_; }

 protected:
  void Pulse(HapticPulse pulse) override { recorder_.Record(HapticPulseName(pulse)); }

 private:
  CallRecorder recorder_{"haptics"};
};

// Rumbles the first game controller or haptic device, if any; silent without
// one, and until OpenDevice() has looked for it (SDL's device scan takes a
// few milliseconds that a window run spends after its first frame).
class SdlHaptics final : public IHapticPlugin {
 public:
  SdlHaptics() = default;
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  // Looks for the device once; later calls do nothing.
  void OpenDevice();

 protected:
  void Pulse(HapticPulse pulse) override;

 private:
  void* haptic_ = nullptr;      // SDL_Haptic*
  void* controller_ = nullptr;  // SDL_GameController*
  bool opened_ = false;
};

class Haptics {
 public:
  static IHapticPlugin& Plugin();
  // Process-wide; until one is installed a RecordingHaptics answers.
  static void Install(std::shared_ptr<IHapticPlugin> plugin);
};

}  // namespace Engine::Platform
