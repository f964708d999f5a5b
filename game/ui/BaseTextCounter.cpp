/*
 * Shows an integer as text and rolls it to new values with a tween that updates _lastMoneyValue
 * and passes each step to the subclass's SetText. Setting or rolling a value first kills the
 * running tween, so two rolls never write to one counter. The tween reaches the counter through a
 * weak view of alive_, which expires with the object.
 */
#include "game/ui/BaseTextCounter.h"

#include <cstdlib>

#include "engine/tween/TweenManager.h"
#include "game/common/Extansions.h"

namespace Game::UI::UIElements::Counter {

BaseTextCounter::BaseTextCounter() : alive_(std::make_shared<BaseTextCounter*>(this)) {}

// The copy makes its own alive_. If it shared the source's, that pointer would outlive the source,
// and a roll still running would write through a dangling address.
BaseTextCounter::BaseTextCounter(const BaseTextCounter& other)
    : _lastMoneyValue(other._lastMoneyValue),
      _changeTextTime(other._changeTextTime),
      alive_(std::make_shared<BaseTextCounter*>(this)) {}

BaseTextCounter& BaseTextCounter::operator=(const BaseTextCounter& other) {
  if (this == &other) return *this;
  // A roll still running would overwrite the value assigned below. The text is not redrawn here,
  // and alive_ stays because it already points to this object.
  Engine::KillIfAlive(textTween);
  _lastMoneyValue = other._lastMoneyValue;
  _changeTextTime = other._changeTextTime;
  return *this;
}

void BaseTextCounter::Init(int startMoney, float changeTextTime) {
  _lastMoneyValue = startMoney;
  _changeTextTime = changeTextTime;
  ForceChangeTextValue(startMoney);
  OnInit();
}

void BaseTextCounter::ForceChangeTextValue(int newValue) {
  Engine::KillIfAlive(textTween);
  // The value shown is where the next roll starts, so it is remembered too.
  _lastMoneyValue = newValue;
  SetText(TextFormat(newValue));
}

void BaseTextCounter::ChangeTextValue(int newValue) { ChangeTextValue(newValue, _changeTextTime); }

void BaseTextCounter::ChangeTextValue(int newValue, float time) {
  Engine::KillIfAlive(textTween);
  std::weak_ptr<BaseTextCounter*> weak = alive_;
  textTween = Engine::Tweens().Int(
      [weak] {
        auto self = weak.lock();
        // The start is read from the counter itself, so a roll from 0 to 100 that is replaced at
        // 40 continues from 40.
        return self ? (*self)->_lastMoneyValue : 0;
      },
      [weak](int step) {
        auto self = weak.lock();
        if (!self) return;
        BaseTextCounter* counter = *self;
        counter->_lastMoneyValue = step;
        counter->SetText(counter->TextFormat(step));
      },
      newValue, time);
}

std::string BaseTextCounter::TextFormat(int currentMoney) const {
  // The magnitude as a wider integer: the most negative int has no positive twin.
  long long magnitude = std::llabs(static_cast<long long>(currentMoney));
  // The formatter takes a 32-bit value. Just the most negative int, with magnitude 2147483648,
  // exceeds that and is written as plain digits.
  std::string digits = magnitude > INT32_MAX ? std::to_string(magnitude)
                                             : Extansions::ToFormatString(static_cast<int32_t>(magnitude));
  return currentMoney < 0 ? "-" + digits : digits;
}

}  // namespace Game::UI::UIElements::Counter
