/*
 * Measures named spans of time and pairs each with a timeout sequence. Init must come first, since
 * it builds the sequence that Start plays and StopAndReturn ends. Both ends of a measurement are
 * read through Now, which prefers a clock set for the current runtime.
 */
#include "game/common/TimeDecorator.h"

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"

namespace Orlix::Screen::Component {
namespace {
struct StopwatchClock {
  std::function<TimeDecorator::Clock::time_point()> now;
};
}  // namespace

void TimeDecorator::SetClock(std::function<Clock::time_point()> now) {
  Engine::PerRuntime<StopwatchClock>().now = std::move(now);
}

TimeDecorator::Clock::time_point TimeDecorator::Now() {
  Engine::Runtime* rt = Engine::Runtime::TryCurrent();
  StopwatchClock* clock = rt ? rt->Find<StopwatchClock>() : nullptr;
  // Falls back to the steady clock when there is no runtime, no clock was set, or the one set is
  // empty.
  return clock && clock->now ? clock->now() : Clock::now();
}

Engine::Sequence TimeDecorator::Init(std::string tag, Engine::Color color, float lifeTime) {
  _tag = std::move(tag);
  _decoratorColor = color;
  // Built here and captured by value, so the timeout callback needs nothing from the decorator
  // itself.
  const std::string timeout = "Decorator " + _tag + " timeout and clear";
  // Left paused so that the lifetime runs from Start and not from Init.
  _destroyTween = Engine::Tweens().NewSequence();
  _destroyTween.Wait(lifeTime)
      .ThenCall([timeout, color] { DebugX::ColorMessage(timeout, color); })
      .Tagged("DontKill")
      .Pause();
  return _destroyTween;
}

void TimeDecorator::Start() {
  startTime = Now();
  _destroyTween.Play();
}

int TimeDecorator::StopAndReturn() {
  _destroyTween.Kill(true);
  // Whole milliseconds, with the fraction dropped: 1.9 ms counts as 1.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - startTime).count();
  // A stopwatch left for weeks would overflow the int the log reports.
  if (elapsed > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(elapsed);
}

}  // namespace Orlix::Screen::Component
