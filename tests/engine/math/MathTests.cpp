/*
 * Checks the math types by value, with no Runtime. The rotation tests fix the conventions that
 * other code depends on: the order of Euler turns, the left-handed directions and the range of
 * angles read back. Several angle triples can describe one rotation, so some tests turn a vector
 * and compare the results instead of the angles.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

using namespace Engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quaternion, EulerReadBackIsInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{-30, 0, 0}, {330, 0, 0}},
      {{100, 0, 0}, {80, 180, 180}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, 370}, {0, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
    ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out);
  }
}

// Euler builds its three turns without normalising the unit axes: the bits
// must be those of the turns AngleAxis gives, signed zeros included.
TEST(Quaternion, EulerHasTheBitsOfItsAngleAxisTurns) {
  // The table mixes signed zeros, angles beyond a full turn, a tiny one and a huge one, where a
  // different order of operations would most easily change the last bits.
  const float angles[][3] = {{0, 0, 0}, {-0.0f, 0, -0.0f}, {25, 40, 60}, {-5, 0, -8}, {180, -90, 270},
                             {720.5f, -1e-3f, 3}, {1e30f, 0, 0}};
  for (const auto& a : angles) {
    Quaternion want = Quaternion::AngleAxis(a[1], Vector3::Up()) * Quaternion::AngleAxis(a[0], Vector3::Right()) *
                      Quaternion::AngleAxis(a[2], Vector3::Forward());
    Quaternion got = Quaternion::Euler(a[0], a[1], a[2]);
    // The == of floats takes 0.0f and -0.0f as equal; comparing the bytes does not.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << a[0] << " " << a[1] << " " << a[2];
  }
}

TEST(Quaternion, EulerOrderIsZThenXThenY) {
  // R = Ry * Rx * Rz: the same rotation built from single-axis parts.
  Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) * Quaternion::Euler(0, 0, 60);
  Quaternion direct = Quaternion::Euler(25, 40, 60);
  Vector3 v{0.3f, -0.5f, 0.8f};
  ExpectNear(composed * v, direct * v, 1e-4f);
}

TEST(Quaternion, LeftHandedYawTurnsForwardToRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  // Pitch down: +X rotation tilts forward toward -Y.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
}

TEST(Quaternion, GimbalPoleReportsZeroRoll) {
  // At a pitch of 90 yaw and roll turn about the same line, so the split between them is
  // arbitrary. Roll is reported as 0 and yaw carries the whole turn.
  Vector3 e = Quaternion::Euler(90, 30, 0).EulerAngles();
  EXPECT_NEAR(e.x, 90, 1e-2f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  // The rotation it reads back is the same rotation.
  Vector3 v{0.2f, 0.4f, 0.9f};
  ExpectNear(Quaternion::Euler(e) * v, Quaternion::Euler(90, 30, 0) * v, 1e-3f);
}

TEST(Quaternion, LookRotationMapsForwardAndKeepsUpright) {
  Vector3 dir = Vector3{1, 0, 1}.Normalized();
  Quaternion q = Quaternion::LookRotation(dir);
  ExpectNear(q * Vector3::Forward(), dir);
  // A level right vector means that the rotation has no roll.
  EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);
  // A zero vector has no direction to look along, so the result is the identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Matrix4x4, TrsInverseRoundTrips) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  Vector3 p{0.5f, -1, 4};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
  ExpectNear(m.MultiplyPoint3x4(Vector3::Zero()), {1, 2, 3});
}

TEST(Mathf, ScalarHelpers) {
  // The result is the shorter way round with its sign: from 350 to 10 is +20, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // A full step would reach 12, so the move stops at the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1);
  // The fraction is clamped to 1, so 2 gives the end value 10 and not 20.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Color, NamedColoursAndBytes) {
  EXPECT_EQ(Color::ToByte(Color::Yellow().g), 235);
  EXPECT_EQ(Color::ToByte(Color::Yellow().b), 4);
  EXPECT_EQ(Color::ToByte(Color::Gray().r), 127);
  // Values outside 0 to 1 are clamped before they become a byte.
  EXPECT_EQ(Color::ToByte(2.0f), 255);
  EXPECT_EQ(Color::ToByte(-1.0f), 0);
}

TEST(Geometry, BoundsPlaneRect) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate(Vector3{3, 0, 0});
  EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
  // The second argument is the full size, so x first spans -1 to 1. Taking in x = 3 moves the
  // upper side and leaves the lower one at -1.
  EXPECT_FLOAT_EQ(b.Min().x, -1);
  Plane p(Vector3::Up(), Vector3{0, 2, 0});
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 5, 5}), 3);
  float enter = 0;
  // The ray starts at y = 5 and points down at a plane at y = 2, so the distance written to enter
  // is 3.
  EXPECT_TRUE(p.Raycast({{0, 5, 0}, {0, -1, 0}}, enter));
  EXPECT_FLOAT_EQ(enter, 3);
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({9.9f, 4.9f}));
  // The far edge is outside: x = 10 fails in a rectangle 10 wide, while 9.9 is inside.
  EXPECT_FALSE(r.Contains({10, 1}));
}
