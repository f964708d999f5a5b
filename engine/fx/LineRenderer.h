#pragma once
// LineRenderer: a polyline as data for the renderer: points (world space, or
// the object's space when useWorldSpace is off), a width and a colour that
// run from start to end along the line, optionally closed into a loop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class LineRenderer : public Component {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1.0f, endWidth = 1.0f;
  Color startColor = Color::White(), endColor = Color::White();

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with zero points or drops points from the end.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (set) or read as zero (get).
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  const std::vector<Vector3>& Positions() const { return positions_; }
  // The points in world space.
  std::vector<Vector3> WorldPositions() const;

  // Width and colour at a fraction 0..1 of the line.
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  // Enabled lines are drawn by the runtime's FxSystem.
  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace Engine
