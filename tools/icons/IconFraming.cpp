#include "tools/icons/IconFraming.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace Tools {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// A prop smaller than this (a single point) is framed as if it were this big.
constexpr float kSmallestHalfSize = 0.01f;

// A point in the camera's axes: across (right), up, and along the view.
struct ViewPoint {
  float x, y, z;
};

struct Extent {
  float minX = std::numeric_limits<float>::max(), maxX = -std::numeric_limits<float>::max();
  float minY = std::numeric_limits<float>::max(), maxY = -std::numeric_limits<float>::max();
  void Add(float x, float y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  float MidX() const { return 0.5f * (minX + maxX); }
  float MidY() const { return 0.5f * (minY + maxY); }
};

// The view-axis position of a camera at (cx, cy) across from which every
// point lies within the frame: depth d = z - z0 must satisfy
// max(|x - cx|, |y - cy|) <= halfWidth * d.
float CameraDepth(const std::vector<ViewPoint>& points, float cx, float cy, float halfWidth) {
  float z0 = std::numeric_limits<float>::max();
  for (const ViewPoint& p : points) {
    float off = std::max({std::fabs(p.x - cx), std::fabs(p.y - cy), kSmallestHalfSize});
    z0 = std::min(z0, p.z - off / halfWidth);
  }
  return z0;
}

}  // namespace

Quaternion IconFraming::ThreeQuarterView() {
  const float yaw = 35.0f * kDegToRad, pitch = 28.0f * kDegToRad;
  // From the prop toward the camera; the camera looks back along it.
  Vector3 toCamera{std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  return Quaternion::LookRotation(-toCamera, Vector3::Up());
}

IconPose IconFraming::Fit(const std::vector<Vector3>& points, Quaternion view, float fieldOfView, float fill) {
  assert(!points.empty());
  const Vector3 right = view * Vector3::Right(), up = view * Vector3::Up(), forward = view * Vector3::Forward();
  const float tanHalf = std::tan(0.5f * fieldOfView * kDegToRad);
  const float halfWidth = tanHalf * fill;

  std::vector<ViewPoint> inView;
  inView.reserve(points.size());
  Extent flat;
  float minZ = std::numeric_limits<float>::max(), maxZ = -std::numeric_limits<float>::max();
  for (Vector3 p : points) {
    ViewPoint v{Vector3::Dot(p, right), Vector3::Dot(p, up), Vector3::Dot(p, forward)};
    inView.push_back(v);
    flat.Add(v.x, v.y);
    minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
  }

  // Start centred on the flat (orthographic) extent, then move across until
  // the perspective extent is centred too: near parts look bigger.
  float cx = flat.MidX(), cy = flat.MidY();
  float z0 = CameraDepth(inView, cx, cy, halfWidth);
  for (int pass = 0; pass < 6; ++pass) {
    Extent projected;
    for (const ViewPoint& p : inView) {
      float d = p.z - z0;
      projected.Add((p.x - cx) / d, (p.y - cy) / d);
    }
    const float depth = 0.5f * (minZ + maxZ) - z0;
    cx += projected.MidX() * depth;
    cy += projected.MidY() * depth;
    z0 = CameraDepth(inView, cx, cy, halfWidth);
  }

  IconPose pose;
  pose.position = right * cx + up * cy + forward * z0;
  pose.rotation = view;
  pose.nearClip = std::max(0.01f, 0.5f * (minZ - z0));
  pose.farClip = 2.0f * (maxZ - z0) + 1.0f;
  return pose;
}

}  // namespace Tools
