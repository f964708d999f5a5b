/*
 * Stores a line's points and answers what the drawing code asks: world positions, and width and
 * colour at a fraction of its length. Enabling the component enters it in its runtime's FxSystem,
 * and disabling it takes it out.
 */
#include "engine/fx/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxSystem.h"
#include "engine/math/Mathf.h"

namespace Engine {

void LineRenderer::OnEnabled() {
  // A scene without a runtime has no FxSystem to join, so the line stays plain data.
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) FxSystem::Of(*rt).Add(*this);
}

void LineRenderer::OnDisabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) FxSystem::Of(*rt).Remove(*this);
}

// A negative count empties the line.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < PositionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  // Converted at each call, so the line follows its object's current pose.
  for (const Vector3& p : positions_) out.push_back(GetTransform().TransformPoint(p));
  return out;
}

// With widths 1 and 3, a fraction of 0.5 gives 2.
float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

void LineRenderer::VisitFields(FieldVisitor& v) {
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("loop", loop);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("positions", positions_);
}

}  // namespace Engine
