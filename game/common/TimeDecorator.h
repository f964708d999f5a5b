#pragma once
// TimeDecorator: a named stopwatch of the on-screen message log. Start()
// notes the time and plays a timeout sequence (tagged "DontKill", so a change
// of level does not stop it); StopAndReturn() ends the sequence without its
// timeout line and answers the whole time since the start, in milliseconds.
// Left running for its lifetime, the sequence writes "Decorator TAG timeout
// and clear" to the log.
//
// Times are read from a monotonic clock (a change of the system clock does
// not skew a measurement); tests put a clock of their own in with SetClock.
#include <chrono>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"

namespace Orlix::Screen::Component {

class TimeDecorator {
 public:
  using Clock = std::chrono::steady_clock;

  const std::string& Tag() const { return _tag; }
  Engine::Color DecoratorColor() const { return _decoratorColor; }

  // Stores the tag and colour and builds the paused timeout sequence of
  // `lifeTime` seconds; returns it (the caller may add a completion hook).
  Engine::Sequence Init(std::string tag, Engine::Color color, float lifeTime);
  void Start();
  // Milliseconds since Start(); the timeout sequence is completed silently.
  int StopAndReturn();

  // The current runtime's clock of every stopwatch; empty restores the real one.
  static void SetClock(std::function<Clock::time_point()> now);
  static Clock::time_point Now();

 private:
  std::string _tag;
  Engine::Color _decoratorColor;
  Clock::time_point startTime;
  Engine::Sequence _destroyTween;
};

}  // namespace Orlix::Screen::Component
