#pragma once
// DebugDraw: coloured world-space lines drawn over the scene for this frame,
// when the debug view is on (`--debug-draw`). Any module may feed it:
//  - a source registered once (AddSource) is called every frame at
//    FramePoint::DrawLists while the view is on, and adds its lines then
//    (the physics world draws its colliders this way);
//  - code may also add lines directly at any point of the frame before
//    FramePoint::Render; lines added while the view is off are dropped, so
//    check Enabled() first to skip the work of making them.
// The list is emptied when a new frame adds to it. The GL backend draws it
// after the world, unlit, without fog and without depth testing (lines show
// through walls), in the window and in screenshots.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderBatcher.h"

namespace Engine {

class Runtime;

class DebugDraw {
 public:
  using Source = std::function<void(DebugDraw&)>;

  static DebugDraw& Of(Runtime& runtime);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  // Returns a token for RemoveSource. Sources run in the order added.
  int AddSource(Source source);
  void RemoveSource(int token);

  void AddLine(Vector3 a, Vector3 b, Color color);
  // Segments between consecutive points; `closed` joins the last to the first.
  void AddPolyline(const std::vector<Vector3>& points, Color color, bool closed = false);
  // The outline of a triangle.
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color);
  // The 12 edges of a box turned by `rotation` about its centre.
  void AddBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation, Color color);
  // A circle in the plane through `centre` square to `normal`.
  void AddCircle(Vector3 centre, Vector3 normal, float radius, Color color, int segments = 24);
  // Three great circles (about the x, y and z axes).
  void AddSphere(Vector3 centre, float radius, Color color);
  // A cross of three short lines marking a point.
  void AddPoint(Vector3 p, float size, Color color);

  // This frame's lines, two vertices each (sources have run once the frame
  // reached FramePoint::DrawLists).
  const std::vector<RenderVertex>& LineVertices() const;
  size_t LineCount() const { return LineVertices().size() / 2; }

 private:
  struct Entry {
    int token;
    Source source;
  };
  bool Current() const;
  void Begin();
  void RunSources();

  Runtime* runtime_ = nullptr;
  bool installed_ = false;
  bool enabled_ = false;
  int nextToken_ = 1;
  uint64_t frame_ = 0;
  std::vector<Entry> sources_;
  std::vector<RenderVertex> vertices_;
};

}  // namespace Engine
