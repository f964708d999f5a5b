#pragma once
// Camera: a plain component every layer can read (interface canvases, the
// virtual camera director, the renderer). It looks along its transform's +Z.
// Screen points are in pixels with (0, 0) at the bottom left; viewport
// points are 0..1.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.49f, 0.74f, 0.93f, 1.0f};
  int32_t depth = 0;  // cameras render in increasing depth

  // The enabled, active camera tagged "MainCamera" (the first one), or null.
  static Camera* Main();

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;
  // Screen point (pixels, z = distance along the view axis) of a world point.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // World point at screen pixel (x, y) and distance z in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
