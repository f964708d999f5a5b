/*
 * Walks the transform tree from each root and turns every object with a Rigidbody into one line of
 * text, parents before children. OnDestroyed sends those lines to the log, and only when the
 * runtime itself is going down.
 */
#include "engine/physics/PoseReport.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

void Collect(const Transform& t, std::vector<std::string>& lines) {
  const GameObject& go = t.GetGameObject();
  if (go.GetComponent<Rigidbody>()) {
    Vector3 p = t.Position();
    char buffer[128];
    // "-0.000" and "0.000" are the same pose: print zero without its sign.
    auto clean = [](float v) { return (v > -0.0005f && v < 0.0005f) ? 0.0f : v; };
    // snprintf cuts the text at the buffer's end, so a huge coordinate can shorten a line but not
    // overrun it.
    std::snprintf(buffer, sizeof buffer, " %.3f %.3f %.3f", clean(p.x), clean(p.y), clean(p.z));
    lines.push_back("final pose " + go.Name() + buffer);
  }
  for (const Transform* child : t.Children()) Collect(*child, lines);
}

}  // namespace

std::vector<std::string> PoseReport::Lines(const Scene& scene) {
  std::vector<std::string> lines;
  for (const Transform* root : scene.Roots()) Collect(*root, lines);
  return lines;
}

void PoseReport::OnDestroyed() {
  Runtime& rt = Runtime::Current();
  if (!rt.IsTearingDown()) return;  // removed before the end: nothing to report
  for (const std::string& line : Lines(rt.GetScene())) Log::Info(line);
}

}  // namespace Engine
