#include "engine/render/ScreenDrawList.h"

#include "engine/core/Runtime.h"

namespace Engine {

ScreenDrawList& ScreenDrawList::Of(Runtime& runtime) {
  ScreenDrawList& list = runtime.Get<ScreenDrawList>();
  if (!list.installed_) {
    list.installed_ = true;
    // Emptied after the render point in every run, windowed or headless.
    runtime.AtPoint(FramePoint::ImmediateGui, [&list](float) { list.Clear(); });
  }
  return list;
}

}  // namespace Engine
