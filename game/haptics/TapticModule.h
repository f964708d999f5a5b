#pragma once
// TapticModule: one haptic pulse of an authoring-chosen mode, held by the
// component whose moment it marks. Tap() fires it and logs "tap <Mode>".
#include "engine/core/Reflection.h"
#include "game/haptics/TapticMode.h"

namespace Game::TapticControl::Module {

class TapticModule {
 public:
  TapticMode tapticMode = TapticMode::None;

  TapticModule() = default;
  explicit TapticModule(TapticMode mode) : tapticMode(mode) {}

  void VisitFields(Engine::FieldVisitor& v) { v.Field("tapticMode", tapticMode); }
  void Tap() const;
};

// LongTapticModule: a repeating pulse through the controller's one loop.
class LongTapticModule {
 public:
  TapticMode tapticMode = TapticMode::None;
  float taptickInterval = 0.05f;  // seconds between pulses
  bool isVibrating = false;

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("tapticMode", tapticMode);
    v.Field("taptickInterval", taptickInterval);
    v.Field("isVibrating", isVibrating);
  }
  float Interval() const { return taptickInterval; }
  void StartVibrate();
  void StopVibrate();
  void ChangeInterval(float newInterval);
};

}  // namespace Game::TapticControl::Module
