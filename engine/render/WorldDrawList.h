#pragma once
// WorldDrawList: unlit, alpha-blended triangles in world space for this frame
// (particles, line renderers, debug shapes). Producers fill it during the
// frame, before FramePoint::Render; the backend draws it after the opaque and
// blended meshes, depth-tested but not depth-writing, with fog; it is emptied
// at FramePoint::ImmediateGui.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderBatcher.h"

namespace Engine {

class Runtime;

class WorldDrawList {
 public:
  static WorldDrawList& Of(Runtime& runtime);

  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color);
  // Corners in order around the quad.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);
  // This frame's triangles, three vertices each.
  const std::vector<RenderVertex>& Vertices() const;

 private:
  bool Current() const;
  void Begin();
  Runtime* runtime_ = nullptr;
  uint64_t frame_ = 0;
  std::vector<RenderVertex> vertices_;
};

}  // namespace Engine
