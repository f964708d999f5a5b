#pragma once
// TweenBinding: how a tween reads and writes the value it animates. A value
// is 1..4 floats (a float, an int, a 2- or 3-vector, a colour, Euler angles,
// a path parameter). The manager owns the binding for the tween's life.
//
// Contract, in the order the manager calls it:
//   Read(start)                      once at startup (and again on a snapped
//                                    change of end value): the current value
//   MakeChange(requested, start, ch) the change from the start to the end the
//                                    caller asked for (default: requested - start)
//   Distance(ch)                     the distance a speed-based tween covers
//                                    (default: the length of the change vector)
//   Write(value)                     once per update, only while the tween's
//                                    target and owner are alive
//
// Bindings live in the engine's block pool (engine/core/BlockPool.h): make
// them with new / std::make_unique as usual, and creating a tween allocates
// nothing once the pool holds enough blocks.
#include <cstddef>
#include <memory>

namespace Engine {

class TweenBinding {
 public:
  virtual ~TweenBinding() = default;
  static void* operator new(std::size_t size);
  // Sized: the virtual destructor passes the size of the binding's own class.
  static void operator delete(void* block, std::size_t size) noexcept;
  // Number of float components of the value, 1..4.
  virtual int Size() const = 0;
  virtual void Read(float* out) = 0;
  virtual void Write(const float* value) = 0;
  virtual void MakeChange(const float* requested, const float* start, float* change);
  virtual float Distance(const float* change) const;
};

}  // namespace Engine
