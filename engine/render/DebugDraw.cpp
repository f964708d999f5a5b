/*
 * Collects line vertices for one frame at a time and hands them out as pairs. Lines come from
 * direct calls or from sources run at the DrawLists point, and the shapes all reduce to AddLine.
 * The stored frame number ties the list to its frame: the first Begin of a new frame empties it,
 * and later ones in that frame keep what is there. While disabled, nothing is added and readers
 * get an empty list.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace Engine {

DebugDraw& DebugDraw::Of(Runtime& runtime) {
  DebugDraw& d = runtime.Get<DebugDraw>();
  // Installs the callback once per runtime; a second one would run each source twice a frame.
  if (!d.installed_) {
    d.installed_ = true;
    d.runtime_ = &runtime;
    DebugDraw* self = &d;
    runtime.AtPoint(FramePoint::DrawLists, [self](float) { self->RunSources(); });
  }
  return d;
}

int DebugDraw::AddSource(Source source) {
  int token = nextToken_++;
  sources_.push_back({token, std::move(source)});
  return token;
}

void DebugDraw::RemoveSource(int token) {
  std::erase_if(sources_, [token](const Entry& e) { return e.token == token; });
}

void DebugDraw::RunSources() {
  if (!enabled_) return;
  Begin();  // a frame with no line yet still empties last frame's
  // A copy, so a source may add or remove sources while it runs.
  std::vector<Entry> sources = sources_;
  for (Entry& e : sources) e.source(*this);
}

bool DebugDraw::Current() const { return runtime_ && frame_ == runtime_->FrameCount(); }

void DebugDraw::Begin() {
  // Lines added directly before DrawLists survive here, since RunSources calls Begin again in the
  // same frame.
  if (Current()) return;
  vertices_.clear();
  frame_ = runtime_ ? runtime_->FrameCount() : 0;
}

const std::vector<RenderVertex>& DebugDraw::LineVertices() const {
  // The function returns a reference, so the empty result needs storage that outlives the call.
  static const std::vector<RenderVertex> none;
  // The frame check hides lines left from an earlier frame when nothing has called Begin since.
  return enabled_ && Current() ? vertices_ : none;
}

void DebugDraw::AddLine(Vector3 a, Vector3 b, Color color) {
  if (!enabled_) return;
  Begin();
  RenderVertex v{};
  v.color[0] = Color::ToByte(color.r);
  v.color[1] = Color::ToByte(color.g);
  v.color[2] = Color::ToByte(color.b);
  v.color[3] = Color::ToByte(color.a);
  v.position = a;
  vertices_.push_back(v);
  v.position = b;
  vertices_.push_back(v);
}

void DebugDraw::AddPolyline(const std::vector<Vector3>& points, Color color, bool closed) {
  for (size_t i = 1; i < points.size(); ++i) AddLine(points[i - 1], points[i], color);
  // Two points already share their only segment, so closing starts at three.
  if (closed && points.size() > 2) AddLine(points.back(), points.front(), color);
}

void DebugDraw::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color) { AddPolyline({a, b, c}, color, true); }

void DebugDraw::AddBox(Vector3 centre, Vector3 h, Quaternion rotation, Color color) {
  if (!enabled_) return;
  Vector3 corner[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 gives (+x, -y, +z).
    Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    corner[i] = centre + rotation * local;
  }
  // Corners differing in one bit share an edge.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) AddLine(corner[i], corner[i | bit], color);
}

void DebugDraw::AddCircle(Vector3 centre, Vector3 normal, float radius, Color color, int segments) {
  if (!enabled_ || segments < 3) return;
  Vector3 n = normal.Normalized();
  // A zero normal defines no plane, so nothing is drawn.
  if (n.SqrMagnitude() < 1e-8f) return;
  // Any axis not parallel to the normal gives the circle's plane.
  Vector3 helper = std::fabs(n.y) < 0.9f ? Vector3::Up() : Vector3{1, 0, 0};
  Vector3 u = Vector3::Cross(n, helper).Normalized() * radius;
  // n has unit length and is square to u, so w already has length radius.
  Vector3 w = Vector3::Cross(n, u);
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(centre + u * std::cos(a) + w * std::sin(a));
  }
  AddPolyline(points, color, true);
}

void DebugDraw::AddSphere(Vector3 centre, float radius, Color color) {
  AddCircle(centre, {1, 0, 0}, radius, color);
  AddCircle(centre, {0, 1, 0}, radius, color);
  AddCircle(centre, {0, 0, 1}, radius, color);
}

void DebugDraw::AddPoint(Vector3 p, float size, Color color) {
  float h = size * 0.5f;
  AddLine(p - Vector3{h, 0, 0}, p + Vector3{h, 0, 0}, color);
  AddLine(p - Vector3{0, h, 0}, p + Vector3{0, h, 0}, color);
  AddLine(p - Vector3{0, 0, h}, p + Vector3{0, 0, h}, color);
}

}  // namespace Engine
