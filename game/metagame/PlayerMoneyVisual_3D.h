#pragma once
// PlayerMoneyVisual_3D: a world coin (the component on the world-coin
// template), created under the payer's start transform. Init puts it at the
// start's local origin at startScale; it bursts to a random point of the
// spread box over a flyTime draw while growing to a scale draw (OutBounce).
// Then it moves under the end transform (keeping its world position), is
// credited at once (spin stopped, OnComplete(this, coins)), flies to the end
// transform's origin over endFlyTime while scaling to endScale with
// endScaleEase, and is destroyed 0.5 s after that flight began.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/common/EaseField.h"
#include "game/common/Interval.h"

class PlayerMoneyVisual_3D : public Engine::Component {
 public:
  Engine::Vector3 startScale{0.1f, 0.1f, 0.1f};
  Orlix::Types::Interval flyTime{0.03f, 0.8f, true};  // seconds
  Orlix::Types::Interval scale{0.8f, 1.3f, true};
  float endFlyTime = 0.3f;  // seconds
  Engine::Vector3 endScale{100.0f, 100.0f, 100.0f};
  Engine::Ease endScaleEase = Engine::Ease::InExpo;

  Engine::Event<PlayerMoneyVisual_3D*, int> OnComplete;

  void VisitFields(Engine::FieldVisitor& v) override;

  // startArea: spread box size; endPosition: where the coin lands (the
  // balance component's transform); without one the coin stays under its start.
  void Init(Engine::Vector3 startArea, int moneyCount, Engine::Transform* endPosition);

  int MoneyCount() const { return _moneyCount; }

 private:
  void StartEndFly();

  int _moneyCount = 0;
  Engine::Tween _rotateTween;
  Engine::Ref<Engine::Transform> _endPosition;
  Engine::Sequence burstSequence_;
};
