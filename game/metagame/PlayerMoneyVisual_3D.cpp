/*
 * Animates one world coin in two stages: a burst around the payer, then a flight to the balance.
 * Init starts the burst and the spin, and the end of the burst calls StartEndFly. The share is
 * reported between the stages, so the balance rises before the coin visibly lands.
 */
#include "game/metagame/PlayerMoneyVisual_3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/common/Extansions.h"

void PlayerMoneyVisual_3D::VisitFields(Engine::FieldVisitor& v) {
  v.Field("startScale", startScale);
  v.Field("flyTime", flyTime);
  v.Field("scale", scale);
  v.Field("endFlyTime", endFlyTime);
  v.Field("endScale", endScale);
  v.Field("endScaleEase", endScaleEase);
}

void PlayerMoneyVisual_3D::Init(Engine::Vector3 startArea, int moneyCount, Engine::Transform* endPosition) {
  _moneyCount = moneyCount;
  _endPosition = endPosition;
  Engine::Transform& t = GetTransform();
  t.SetLocalPosition(Engine::Vector3::Zero());
  t.SetLocalScale(startScale);

  // The local position was just set to zero, so the spread box is centred on the start transform.
  Engine::Vector3 burst = Extansions::GetRandomPositionInside(t.LocalPosition(), startArea);
  float burstTime = flyTime.RandomValue();
  float size = scale.RandomValue();
  burstSequence_ = Engine::Tweens().NewSequence();
  burstSequence_.Then(Engine::LocalMoveTo(t, burst, burstTime))
      .WithPrevious(Engine::ScaleTo(t, size, burstTime).WithEase(Engine::Ease::OutBounce));
  burstSequence_.OwnedBy(*this).WhenCompleted([this] { StartEndFly(); });

  float angle = static_cast<float>(Engine::Random::Range(-180, 180));
  float speed = static_cast<float>(Engine::Random::Range(30, 180));  // degrees per second
  _rotateTween = Engine::LocalRotateTo(t, Engine::Vector3{0, 0, angle}, speed)
                     .BySpeed()
                     .WithEase(Engine::Ease::Linear)
                     .WithLoops(Engine::kEndlessLoops, Engine::LoopMode::Incremental);
}

void PlayerMoneyVisual_3D::StartEndFly() {
  Engine::Transform& t = GetTransform();
  // Reparenting must come before the move below, whose local zero then means the balance's origin.
  // Keeping the world position avoids a visible jump.
  if (Engine::Transform* end = _endPosition.Get()) t.SetParent(end, true);
  Extansions::SafeKill(_rotateTween);
  OnComplete.Invoke(this, _moneyCount);
  Engine::LocalMoveTo(t, Engine::Vector3::Zero(), endFlyTime);
  Engine::ScaleTo(t, endScale, endFlyTime).WithEase(endScaleEase);
  // The 0.5 s count from the start of the flight, so endFlyTime has to stay below that for the
  // coin to arrive; the default 0.3 does.
  Engine::Destroy(&GetGameObject(), 0.5f);
}
