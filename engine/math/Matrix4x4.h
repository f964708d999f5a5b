#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// Column-major 4x4 matrix (m[col * 4 + row]), acting on column vectors, as GL
// expects it.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Zero();
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Left-handed perspective projection (camera looks along +Z) into GL clip space.
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float Get(int row, int col) const { return m[col * 4 + row]; }
  void Set(int row, int col, float v) { m[col * 4 + row] = v; }

  Matrix4x4 operator*(const Matrix4x4& b) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;      // with the projective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine only
  Vector3 MultiplyVector(Vector3 v) const;     // no translation
  Matrix4x4 Transposed() const;
  // General inverse; returns the zero matrix when singular.
  Matrix4x4 Inverse() const;
  bool operator==(const Matrix4x4& o) const;
};

}  // namespace Engine
