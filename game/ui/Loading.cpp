/*
 * Animates a ring of images with one endless routine and an alpha tween per image. OnCreated
 * checks the timings, sets the starting alphas and starts Animate, which on each step sends the
 * circles toward dark and then the head toward full. Both fades work on the same images, so the
 * tween already on an image is killed before a new one begins.
 */
#include "game/ui/Loading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"

namespace Game::UI::Indicator {
namespace {
Engine::Tween FadeTo(Engine::Image& image, float alpha, float duration) {
  // The callbacks hold a Ref instead of the plain reference, so they can test whether the image
  // still exists.
  Engine::Ref<Engine::Image> ref(&image);
  return Engine::Tweens()
      .Float([ref] { return ref ? ref->Alpha() : 0.0f; },
             [ref](float a) {
               if (ref) ref->SetAlpha(a);
             },
             alpha, duration)
      .BoundTo(image)
      .WithEase(Engine::Ease::Linear);
}
}  // namespace

void Loading::VisitFields(Engine::FieldVisitor& v) {
  v.Field("circleImages", circleImages);
  v.Field("period", period);
  v.Field("attenuationTime", attenuationTime);
}

float Loading::InitialAlpha(int index, int count, float period, float attenuationTime) {
  // With 8 circles, period 1 and attenuationTime 0.5, the trail is 4, so indices 0 to 4 start at
  // 1, 0.75, 0.5, 0.25 and 0, and later ones are clamped to 0.
  double trail = static_cast<double>(attenuationTime) / period * count;
  // Truncated to a whole number of circles; a trail beyond the int range
  // lights every circle just the same.
  int k = trail >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(trail);
  if (k <= 0) return index == 0 ? 1.0f : 0.0f;  // no trail: only the head is lit
  return 1.0f - std::clamp(static_cast<float>(index) / static_cast<float>(k), 0.0f, 1.0f);
}

void Loading::OnCreated() {
  const int count = static_cast<int>(circleImages.size());
  if (count == 0) return;
  // Written as negated comparisons so that NaN is rejected too.
  if (!(period > 0.0f) || !(attenuationTime >= 0.0f)) {
    DebugX::ColorMessage("loading indicator \"" + GetGameObject().Name() +
                             "\": period must be above 0 and attenuationTime not below 0",
                         DebugX::ErrorColor);
    return;
  }
  for (int i = 0; i < count; ++i)
    if (Engine::Image* image = circleImages[i].Get()) image->SetAlpha(InitialAlpha(i, count, period, attenuationTime));
  _animationCoroutine = StartRoutine(Animate());
}

Engine::Routine Loading::Animate() {
  const int count = static_cast<int>(circleImages.size());
  // OnCreated starts this routine only for a ring with circles, so count is not zero here.
  const float step = period / static_cast<float>(count);
  // The starting alphas already show circle 0 as the head, so the first step lights the last
  // circle.
  int head = count - 1;
  for (;;) {
    // Each fade lasts in proportion to the alpha left, so all circles lose
    // brightness at the same rate.
    for (const auto& ref : circleImages) {
      Engine::Image* image = ref.Get();
      if (!image) continue;
      Engine::Tweens().KillTarget(*image);
      FadeTo(*image, 0.0f, image->Alpha() * attenuationTime).InPass(Engine::TweenPass::Fixed);
    }
    if (Engine::Image* lit = circleImages[head].Get()) {
      // The loop above has just given this circle a fade to 0, which would compete with the fade
      // to 1.
      Engine::Tweens().KillTarget(*lit);
      FadeTo(*lit, 1.0f, step);
    }
    co_await Engine::Wait::Seconds{step};
    head = head == 0 ? count - 1 : head - 1;
  }
}

void Loading::KillCircleTweens() {
  for (const auto& ref : circleImages)
    if (Engine::Image* image = ref.Get()) Engine::Tweens().KillTarget(*image);
}

void Loading::KillAnimation() {
  // The tweens run apart from the routine, so stopping the routine alone would let the current
  // fades go on.
  KillCircleTweens();
  StopRoutine(_animationCoroutine);
}

}  // namespace Game::UI::Indicator
