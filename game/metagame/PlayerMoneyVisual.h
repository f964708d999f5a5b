#pragma once
// PlayerMoneyVisual: an interface coin (the component on the coin template).
// Init puts it at the payer's position at scale zero; it bursts to a random
// point of the spread box over a flyTime draw while growing to a scale draw
// (OutBounce), then flies to endLocalPosition under its parent over
// endFlyTime while shrinking to zero (InExpo), spinning all the while. On
// arrival it stops spinning, raises OnComplete(this, coins), pulses
// endMoveTaptic and is destroyed 0.5 s later. Its tweens carry no id.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/common/Interval.h"
#include "game/haptics/TapticModule.h"

namespace Game::Metagame {

class PlayerMoneyVisual : public Engine::Component {
 public:
  Orlix::Types::Interval flyTime{0.03f, 0.8f, true};  // seconds
  Orlix::Types::Interval scale{0.8f, 1.3f, true};
  float endFlyTime = 0.3f;  // seconds
  TapticControl::Module::TapticModule endMoveTaptic{TapticControl::TapticMode::Light};

  Engine::Event<PlayerMoneyVisual*, int> OnComplete;

  void VisitFields(Engine::FieldVisitor& v) override;

  // startLocation may be null (the coin starts where it was created);
  // startArea is the spread box size; endLocalPosition is under the parent.
  void Init(Engine::Transform* startLocation, Engine::Vector3 startArea, int moneyCount,
            Engine::Vector3 endLocalPosition);

  int MoneyCount() const { return _moneyCount; }
  const Engine::Tween& RotateTween() const { return rotateTween_; }

 private:
  void CompleteMove();

  int _moneyCount = 0;
  Engine::Tween rotateTween_;
  Engine::Sequence moveSequence_;
};

}  // namespace Game::Metagame
