#pragma once
#include <cstdint>
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/tween/TweenBinding.h"

namespace Engine {

// How a rotation's Euler change is formed: Fast wraps each component of
// end - start into [-180, 180] (exactly 180 is kept); FullTurn keeps it raw.
enum class RotateMode : uint8_t { Fast, FullTurn };

// Wraps one Euler difference (degrees) into [-180, 180], keeping +-180.
float WrapEulerDelta(float degrees);

// A rotation tweened on Euler angles (degrees) through a quaternion getter and
// setter: start = the Euler angles as read (0..360), each write sets the
// rotation from start + change x ease.
class EulerBinding : public TweenBinding {
 public:
  EulerBinding(std::function<Quaternion()> get, std::function<void(Quaternion)> set, RotateMode mode)
      : get_(std::move(get)), set_(std::move(set)), mode_(mode) {}
  int Size() const override { return 3; }
  void Read(float* out) override;
  void Write(const float* value) override;
  void MakeChange(const float* requested, const float* start, float* change) override;

 protected:
  void EulerChange(const float* endEuler, const float* start, float* change) const;

 private:
  std::function<Quaternion()> get_;
  std::function<void(Quaternion)> set_;
  RotateMode mode_;
};

}  // namespace Engine
