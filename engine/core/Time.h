#pragma once
// Frame time. Read through the static accessors, which answer for the
// current runtime. Units: seconds.
#include <cstdint>

namespace Engine {

struct TimeState {
  double time = 0;            // scaled seconds since start
  double unscaledTime = 0;
  float deltaTime = 0;        // scaled frame time (capped), or the fixed step during physics
  float unscaledDeltaTime = 0;
  float frameDeltaTime = 0;   // scaled frame time, kept while the physics phase runs
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 0.333f;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double TimeSinceStart();
  static double UnscaledTimeSinceStart();
  static uint64_t FrameCount();
  static bool InFixedStep();
};

}  // namespace Engine
