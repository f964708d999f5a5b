#pragma once
// Small value types shared by the tween library's headers.
#include <cstdint>

namespace Engine {

// A generation-checked reference to a tween or sequence. The generation is
// unique in the process, so a handle of a dead tween (or of a torn-down
// runtime) never matches a live one.
struct TweenId {
  uint32_t slot = 0;  // 0: no tween
  uint32_t generation = 0;
  constexpr bool IsNull() const { return slot == 0; }
  constexpr bool operator==(const TweenId&) const = default;
};

// Restart replays start -> end each loop; Yoyo mirrors the odd loops;
// Incremental starts loop k at start + k x change.
enum class LoopMode : uint8_t { Restart, Yoyo, Incremental };

// Which manager pass advances a tween: Normal after the per-frame hooks, Late
// after the late hooks, Fixed in every physics step (by the fixed step).
enum class TweenPass : uint8_t { Normal, Late, Fixed };
inline constexpr int kTweenPassCount = 3;

// Endless loop count.
inline constexpr int kEndlessLoops = -1;

}  // namespace Engine
