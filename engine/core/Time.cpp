/*
 * Answers each time query from the TimeState of whichever runtime is current at the call, keeping
 * no state here.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace Engine {

static TimeState& T() { return Runtime::Current().GetTime(); }

float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
// A negative scale is stored as 0, so scaled time can be stopped but not reversed this way.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
double Time::TimeSinceStart() { return T().time; }
double Time::UnscaledTimeSinceStart() { return T().unscaledTime; }
uint64_t Time::FrameCount() { return T().frameCount; }
bool Time::InFixedStep() { return T().inFixedStep; }

}  // namespace Engine
