#pragma once
// PointerInput: the raw pointer samples of one runtime (mouse or touch), in
// screen pixels with (0, 0) at the bottom left. The window (or a test, or the
// automation driver) pushes samples; the interface layer drains them in the
// input phase of the frame and turns them into clicks and drags.
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

struct PointerSample {
  enum class Phase : int32_t { Press, Move, Release };
  Phase phase = Phase::Press;
  Vector2 position;
  int32_t pointerId = 0;
};

class PointerInput {
 public:
  void Press(Vector2 p, int32_t id = 0) { samples_.push_back({PointerSample::Phase::Press, p, id}); }
  void Move(Vector2 p, int32_t id = 0) { samples_.push_back({PointerSample::Phase::Move, p, id}); }
  void Release(Vector2 p, int32_t id = 0) { samples_.push_back({PointerSample::Phase::Release, p, id}); }
  void Push(const PointerSample& s) { samples_.push_back(s); }

  // Takes every sample pushed since the last call, oldest first.
  std::vector<PointerSample> Drain() {
    std::vector<PointerSample> out;
    out.swap(samples_);
    return out;
  }
  bool Empty() const { return samples_.empty(); }

 private:
  std::vector<PointerSample> samples_;
};

}  // namespace Engine
