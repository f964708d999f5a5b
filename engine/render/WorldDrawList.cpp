#include "engine/render/WorldDrawList.h"

#include "engine/core/Runtime.h"

namespace Engine {

WorldDrawList& WorldDrawList::Of(Runtime& runtime) {
  WorldDrawList& list = runtime.Get<WorldDrawList>();
  if (!list.installed_) {
    list.installed_ = true;
    runtime.AtPoint(FramePoint::ImmediateGui, [&list](float) { list.Clear(); });
  }
  return list;
}

void WorldDrawList::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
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
