#pragma once
// SnapshotBuffer<T>: walks a copy of a list that the walk may change (a
// callback enables, disables or destroys others), in a buffer kept between
// walks, so a walk in every frame allocates nothing once the buffer has
// grown. A nested walk through the same buffer (a callback that walks the
// list again) gets a copy of its own.
#include <vector>

namespace Engine {

template <class T>
class SnapshotBuffer {
 public:
  template <class F>
  void ForEach(const std::vector<T>& list, F&& f) {
    if (busy_) {
      const std::vector<T> copy = list;
      for (const T& item : copy) f(item);
      return;
    }
    struct Release {
      SnapshotBuffer& self;
      ~Release() {
        self.buffer_.clear();
        self.busy_ = false;
      }
    } release{*this};
    busy_ = true;
    buffer_.assign(list.begin(), list.end());
    for (const T& item : buffer_) f(item);
  }

 private:
  std::vector<T> buffer_;
  bool busy_ = false;
};

}  // namespace Engine
