#pragma once
// Loading: a loading indicator, a ring of circle images in which a lit head
// circles the ring (one turn per `period` seconds, moving from the last
// circle toward the first) and the circles behind it fade out (a fully lit
// circle in `attenuationTime` seconds). It starts by itself when created and
// runs until KillAnimation() or until its object goes away.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace Game::UI::Indicator {

class Loading : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::Image>> circleImages;  // in ring order
  float period = 1.0f;           // seconds per turn of the head
  float attenuationTime = 0.5f;  // seconds for a lit circle to fade out

  void OnCreated() override;
  void VisitFields(Engine::FieldVisitor& v) override;

  // Stops the animation; the circles keep the alpha they have.
  void KillAnimation();

  // The alpha circle `index` of `count` starts with: the head (0) lit, the
  // next k - 1 less and less, the rest dark, k = attenuationTime / period x count.
  static float InitialAlpha(int index, int count, float period, float attenuationTime);

 private:
  Engine::Routine Animate();
  void KillCircleTweens();

  Engine::RoutineHandle _animationCoroutine;
};

}  // namespace Game::UI::Indicator
