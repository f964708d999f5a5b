#include "engine/render/ScreenDrawList.h"

#include "engine/core/Runtime.h"

namespace Engine {

ScreenDrawList& ScreenDrawList::Of(Runtime& runtime) {
  ScreenDrawList& list = runtime.Get<ScreenDrawList>();
  list.runtime_ = &runtime;
  return list;
}

bool ScreenDrawList::Current() const { return runtime_ && frame_ == runtime_->FrameCount(); }

void ScreenDrawList::Add(ScreenQuad q) {
  // The first push of a frame starts the frame's list.
  if (!Current()) {
    quads_.clear();
    frame_ = runtime_ ? runtime_->FrameCount() : 0;
  }
  quads_.push_back(std::move(q));
}

const std::vector<ScreenQuad>& ScreenDrawList::Quads() const {
  static const std::vector<ScreenQuad> none;
  return Current() ? quads_ : none;
}

}  // namespace Engine
