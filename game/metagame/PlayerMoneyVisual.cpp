/*
 * Animates one interface coin from the payer to the balance and reports its share on landing. Init
 * fixes all random values up front and starts two independent animations: a finite move sequence
 * and an endless spin. The end of the move sequence drives everything that follows, through
 * CompleteMove.
 */
#include "game/metagame/PlayerMoneyVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/common/Extansions.h"

namespace Game::Metagame {

void PlayerMoneyVisual::VisitFields(Engine::FieldVisitor& v) {
  v.Field("flyTime", flyTime);
  v.Field("scale", scale);
  v.Field("endFlyTime", endFlyTime);
  v.Field("endMoveTaptic", endMoveTaptic);
}

void PlayerMoneyVisual::Init(Engine::Transform* startLocation, Engine::Vector3 startArea, int moneyCount,
                             Engine::Vector3 endLocalPosition) {
  _moneyCount = moneyCount;
  Engine::Transform& t = GetTransform();
  if (startLocation) t.SetPosition(startLocation->Position());
  t.SetLocalScale(Engine::Vector3::Zero());

  // The draws in this order: burst point (x, y, z), burst time, size, spin.
  Engine::Vector3 burst = Extansions::GetRandomPositionInside(t.LocalPosition(), startArea);
  float burstTime = flyTime.RandomValue();
  float size = scale.RandomValue();
  moveSequence_ = Engine::Tweens().NewSequence();
  // Each WithPrevious runs beside the move before it, so the steps form two phases. A burst draw
  // of 0.5 s plus the default endFlyTime of 0.3 s lands the coin after 0.8 s.
  moveSequence_.Then(Engine::LocalMoveTo(t, burst, burstTime))
      .WithPrevious(Engine::ScaleTo(t, size, burstTime).WithEase(Engine::Ease::OutBounce))
      .Then(Engine::LocalMoveTo(t, endLocalPosition, endFlyTime))
      .WithPrevious(Engine::ScaleTo(t, 0.0f, endFlyTime).WithEase(Engine::Ease::InExpo));
  moveSequence_.OwnedBy(*this).WhenCompleted([this] { CompleteMove(); });

  float angle = static_cast<float>(Engine::Random::Range(-180, 180));
  float speed = static_cast<float>(Engine::Random::Range(30, 180));  // degrees per second
  // Incremental loops add the angle each round: 90 degrees at speed 45 takes 2 s per loop,
  // reaching 90, 180, 270.
  rotateTween_ = Engine::LocalRotateTo(t, Engine::Vector3{0, 0, angle}, speed)
                     .BySpeed()
                     .WithEase(Engine::Ease::Linear)
                     .WithLoops(Engine::kEndlessLoops, Engine::LoopMode::Incremental);
}

void PlayerMoneyVisual::CompleteMove() {
  // The spin loops endlessly and would not end by itself.
  Extansions::SafeKill(rotateTween_);
  OnComplete.Invoke(this, _moneyCount);
  endMoveTaptic.Tap();
  Engine::Destroy(&GetGameObject(), 0.5f);
}

}  // namespace Game::Metagame
