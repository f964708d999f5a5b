#pragma once
// BaseTextCounter: an integer shown as text that rolls to a new value with a
// short integer tween instead of jumping. A serialisable record owned by an
// interface component; subclasses decide where the text goes.
//  - Init shows a value at once and sets the default roll time (seconds).
//  - A new roll replaces the running one and starts from the value on screen.
//  - Init and ForceChangeTextValue end a running roll at once (not completed).
//  - Rolls carry no tween id: a kill of all tweens stops a roll where it is.
// Negative values show with a leading "-". Main thread only.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace Game::UI::UIElements::Counter {

class BaseTextCounter {
 public:
  BaseTextCounter();
  // Copies keep the shown value and roll time, not the running roll.
  BaseTextCounter(const BaseTextCounter& other);
  BaseTextCounter& operator=(const BaseTextCounter& other);
  virtual ~BaseTextCounter() = default;

  void Init(int startMoney, float changeTextTime);
  void ForceChangeTextValue(int newValue);
  void ChangeTextValue(int newValue);
  void ChangeTextValue(int newValue, float time);

  // The value on screen, also in the middle of a roll.
  int LastMoneyValue() const { return _lastMoneyValue; }
  // The roll time used when none is given, in seconds.
  float ChangeTextTime() const { return _changeTextTime; }
  bool IsRolling() const { return textTween.IsAlive(); }

 protected:
  virtual void OnInit() = 0;

 public:
  virtual void SetColor(Engine::Color newColor) = 0;

 protected:
  // Shows an already formatted value.
  virtual void SetText(const std::string& newText) = 0;
  std::string TextFormat(int currentMoney) const;

 private:
  Engine::Tween textTween;
  int _lastMoneyValue = 0;
  float _changeTextTime = 0;
  // The roll's callbacks hold a weak view of this, so a roll that outlives
  // its record (its owner destroyed) writes nothing.
  std::shared_ptr<BaseTextCounter*> alive_;
};

}  // namespace Game::UI::UIElements::Counter
