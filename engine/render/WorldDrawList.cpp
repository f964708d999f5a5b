/*
 * Collects coloured world-space triangles for one frame and hands them out only while that frame
 * lasts. Adding goes through Begin, which drops an older frame's vertices on the first triangle of
 * a new one, and readers compare the stored frame number with the runtime's, so nothing has to
 * clear the list between frames.
 */
#include "engine/render/WorldDrawList.h"

#include "engine/core/Runtime.h"

namespace Engine {

WorldDrawList& WorldDrawList::Of(Runtime& runtime) {
  WorldDrawList& list = runtime.Get<WorldDrawList>();
  list.runtime_ = &runtime;
  return list;
}

bool WorldDrawList::Current() const { return runtime_ && frame_ == runtime_->FrameCount(); }

void WorldDrawList::Begin() {
  if (Current()) return;
  vertices_.clear();
  frame_ = runtime_ ? runtime_->FrameCount() : 0;
}

const std::vector<RenderVertex>& WorldDrawList::Vertices() const {
  // The static empty vector outlives the call, so the returned reference stays valid.
  static const std::vector<RenderVertex> none;
  return Current() ? vertices_ : none;
}

void WorldDrawList::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
  Begin();
  RenderVertex v{};
  v.color[0] = Color::ToByte(color.r);
  v.color[1] = Color::ToByte(color.g);
  v.color[2] = Color::ToByte(color.b);
  v.color[3] = Color::ToByte(color.a);
  for (Vector3 p : {a, b, c}) {
    v.position = p;
    vertices_.push_back(v);
  }
}

void WorldDrawList::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
  AddTriangle(a, b, c, color);
  AddTriangle(a, c, d, color);
}

}  // namespace Engine
