/*
 * Creates unit quaternions from axes, Euler angles, directions and matrices, combines and
 * interpolates them, and reads Euler angles back. Constructors that could lose unit length finish
 * with Normalized, which rotating a vector and converting to a matrix rely on. LookRotation goes
 * through FromMatrix, and RotateTowards through Angle and SlerpUnclamped. Since q and -q are the
 * same rotation, the interpolation and angle code deals with the sign explicitly.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // An axis with no direction yields no rotation.
  if (n.SqrMagnitude() == 0.0f) return Identity();
  float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {
// AngleAxis about the unit axis `axis` (0 x, 1 y, 2 z) without normalising
// it: a unit axis normalises to itself, so the components come out as the
// same products, 1 x s and 0 x s (a zero keeps the sign of s).
Quaternion AboutUnitAxis(float angleDeg, int axis) {
  float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  float v[3] = {0.0f * s, 0.0f * s, 0.0f * s};
  v[axis] = 1.0f * s;
  return {v[0], v[1], v[2], std::cos(half)};
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = AboutUnitAxis(xDeg, 0);
  Quaternion qy = AboutUnitAxis(yDeg, 1);
  Quaternion qz = AboutUnitAxis(zDeg, 2);
  return qy * qx * qz;
}

// Not commutative, and the result is not renormalised, so rounding builds up over long chains of
// products.
Quaternion Quaternion::operator*(Quaternion b) const {
  return {w * b.x + x * b.w + y * b.z - z * b.y,
          w * b.y - x * b.z + y * b.w + z * b.x,
          w * b.z + x * b.y - y * b.x + z * b.w,
          w * b.w - x * b.x - y * b.y - z * b.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
  Vector3 u{x, y, z};
  // With the doubled cross product t, the formula becomes v + w t + u x t. For 90 degrees about Y
  // and v = (0, 0, 1), t is (1.414, 0, 0), w t is (1, 0, 0) and u x t is (0, 0, -1), giving (1, 0,
  // 0). Holds for unit quaternions only.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  // Too short to carry a direction; dividing would give noise or NaN.
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

static float WrapDegrees(float deg) {
  float a = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input, so -90 becomes 270 here.
  if (a < 0.0f) a += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself; snapping to 0 keeps the result
  // below 360.
  if (360.0f - a < 1e-4f) a = 0.0f;
  return a;
}

// Forms the needed entries of the matrix Ry * Rx * Rz, where r12 is -sin x. As asin covers
// -90..90, other x angles return as an equivalent triple: (100, 0, 0) reads back as about (80,
// 180, 180).
Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  float r02 = 2.0f * (q.x * q.z + q.w * q.y);
  float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float r10 = 2.0f * (q.x * q.y + q.w * q.z);
  float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float r12 = 2.0f * (q.y * q.z - q.w * q.x);
  float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  float r20 = 2.0f * (q.x * q.z - q.w * q.y);
  // Rounding can push the sine just past 1, where asin returns NaN.
  float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) > 0.99999f) {
    // At the pole only y + z (or y - z) is defined: report it all as y.
    ez = 0.0f;
    // With z taken as 0, r20 is -sin y and r00 is cos y. Euler(90, 30, 10) therefore reads back as
    // about (90, 20, 0).
    ey = std::atan2(-r20, r00);
  } else {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

// Reads the upper 3x3 part, which must be a pure rotation without scale. Each branch takes a
// square root for a component well away from zero, and s is four times it, so the divisions stay
// stable. A half turn about X has trace -1 and m00 = 1, so s = 4 and x = 1.
Quaternion Quaternion::FromMatrix(const Matrix4x4& m) {
  float m00 = m.Get(0, 0), m11 = m.Get(1, 1), m22 = m.Get(2, 2);
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q.w = 0.25f * s;
    q.x = (m.Get(2, 1) - m.Get(1, 2)) / s;
    q.y = (m.Get(0, 2) - m.Get(2, 0)) / s;
    q.z = (m.Get(1, 0) - m.Get(0, 1)) / s;
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q.w = (m.Get(2, 1) - m.Get(1, 2)) / s;
    q.x = 0.25f * s;
    q.y = (m.Get(0, 1) + m.Get(1, 0)) / s;
    q.z = (m.Get(0, 2) + m.Get(2, 0)) / s;
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q.w = (m.Get(0, 2) - m.Get(2, 0)) / s;
    q.x = (m.Get(0, 1) + m.Get(1, 0)) / s;
    q.y = 0.25f * s;
    q.z = (m.Get(1, 2) + m.Get(2, 1)) / s;
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q.w = (m.Get(1, 0) - m.Get(0, 1)) / s;
    q.x = (m.Get(0, 2) + m.Get(2, 0)) / s;
    q.y = (m.Get(1, 2) + m.Get(2, 1)) / s;
    q.z = 0.25f * s;
  }
  return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 z = forward.Normalized();
  if (z.SqrMagnitude() == 0.0f) return Identity();
  Vector3 x = Vector3::Cross(up, z);
  // The cross product also vanishes for a zero up.
  if (x.SqrMagnitude() < 1e-12f) {
    // Forward is parallel to up: any perpendicular right axis will do.
    x = Vector3::Cross(std::fabs(z.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), z);
  }
  x = x.Normalized();
  // Already unit length, as z and x are perpendicular unit vectors.
  Vector3 y = Vector3::Cross(z, x);
  Matrix4x4 m = Matrix4x4::Identity();
  m.Set(0, 0, x.x); m.Set(1, 0, x.y); m.Set(2, 0, x.z);
  m.Set(0, 1, y.x); m.Set(1, 1, y.y); m.Set(2, 1, y.z);
  m.Set(0, 2, z.x); m.Set(1, 2, z.y); m.Set(2, 2, z.z);
  return FromMatrix(m);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return Identity();
  // For opposite directions the cross product and 1 + d both approach zero, so a half turn about
  // some perpendicular axis is used; Up replaces Right when a lies along X.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // (sin, 1 + cos) of the full angle points the same way as (sin, cos) of half of it, so
  // normalising avoids trigonometry. X to Y gives (0, 0, 1, 1), then (0, 0, 0.707, 0.707).
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {
    // Negating b keeps its rotation but takes the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near-equal inputs make sin(theta) almost zero, and the weights below divide by it.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Does not clamp t, unlike Slerp, and SlerpUnclamped depends on that. The turning speed is not
// quite even across t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as 0 degrees apart.
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  // Rotations closer than about 0.16 degrees report exactly 0, which RotateTowards treats as
  // arrived.
  return d > 0.999999f ? 0.0f : std::acos(std::fmin(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Capping at 1 prevents overshoot: 30 of 90 degrees gives t = 1/3, while 120 of 90 lands on the
  // target.
  return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

}  // namespace Engine
