#pragma once
// Easing curves: map a loop's progress p in 0..1 to the share of the change
// applied. Single-precision arithmetic. The default ease of a tween is
// OutQuad; the default ease of a sequence is Linear.
#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Count
};

// The eased share for progress p (0..1). Back and Elastic leave 0..1 on
// purpose; every curve gives 0 at p = 0 and 1 at p = 1.
float EaseValue(Ease ease, float p);

// The name as written in authoring data ("OutQuad"), or "" for an unknown value.
const char* EaseName(Ease ease);

}  // namespace Engine
