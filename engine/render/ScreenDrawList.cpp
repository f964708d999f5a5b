/*
 * Holds one frame's screen quads by comparing a stored frame number with the runtime's counter, so
 * no call is needed to empty the list when a frame ends. Adding to an outdated list clears it
 * first; reading one gives an empty list and leaves the stored quads alone.
 */
#include "engine/render/ScreenDrawList.h"

#include <algorithm>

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

void ScreenDrawList::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                             std::shared_ptr<const Texture2D> texture, Color color) {
  ScreenQuad q;
  // Both bounds start at a corner, not at zero, which would stretch the box to the origin.
  Vector2 lo = corners[0], hi = corners[0];
  for (Vector2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  q.rect = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
  q.color = color;
  q.texture = std::move(texture);
  q.free = true;
  q.corners = corners;
  q.cornerUvs = uvs;
  Add(std::move(q));
}

const std::vector<ScreenQuad>& ScreenDrawList::Quads() const {
  static const std::vector<ScreenQuad> none;
  return Current() ? quads_ : none;
}

}  // namespace Engine
