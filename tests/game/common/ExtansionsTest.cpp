/*
 * Checks the Extansions helpers one by one with small worked inputs: angles, tolerances, ranges,
 * projections, planes, mesh volume, number text, random positions, components and empty
 * containers. Most cases are pure calls; the random and component tests first create a Runtime,
 * and the volume tests share the Cube builder.
 */
#include "game/common/Extansions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

// The interval runs from left to left + 360 with both ends allowed, and whole turns are added or
// taken only until the angle is inside. So 720 stops at 360, while -720 stops at 0.
TEST(Extansions, ToNormalCoordinatesBringsAnglesIntoTheClosedInterval) {
  const struct {
    float angle, left, expected;
  } cases[] = {
      {-30, 0, 330}, {720, 0, 360}, {360, 0, 360}, {0, 0, 0},     {725, 0, 5},
      {-720, 0, 0},  {-30, -180, -30}, {190, -180, -170}, {45.5f, 0, 45.5f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Extansions::ToNormalCoordinates(c.angle, c.left), c.expected) << c.angle << " from " << c.left;
  EXPECT_EQ(Extansions::ToNormalRotation({-30, 720, 10}, 0), Vector3(330, 360, 10));
}

// At 1e30 a step of 360 is lost in float rounding, so turning step by step would not end; the
// result need only lie in range. Infinity and NaN come back as they are.
TEST(Extansions, ToNormalCoordinatesReturnsForAnglesNoTurnCanReach) {
  float far = Extansions::ToNormalCoordinates(1e30f, 0);
  EXPECT_TRUE(far >= 0 && far <= 360) << far;
  float many = Extansions::ToNormalCoordinates(-3600000.5f, 0);
  EXPECT_NEAR(many, 359.5f, 0.01f);
  EXPECT_EQ(Extansions::ToNormalCoordinates(INFINITY, 0), INFINITY);
  EXPECT_TRUE(std::isnan(Extansions::ToNormalCoordinates(std::nanf(""), 0)));
}

// CompareVector3 compares axis by axis, not by distance: the equal pair differs by 0.5 on both x
// and y, about 0.71 apart, yet passes with a tolerance of 0.5.
TEST(Extansions, ToleranceComparisonsCountTheEdgeAsEqual) {
  EXPECT_TRUE(Extansions::IsEqFloat(1, 1.5f, 0.5f));
  EXPECT_FALSE(Extansions::IsEqFloat(1, 1.51f, 0.5f));
  EXPECT_TRUE(Extansions::IsEqZero(-0.25f, 0.25f));
  EXPECT_FALSE(Extansions::IsEqZero(0.3f, 0.25f));
  EXPECT_TRUE(Extansions::CompareVector3({1, 2, 3}, {1.5f, 1.5f, 3}, 0.5f));
  EXPECT_FALSE(Extansions::CompareVector3({1, 2, 3}, {1, 2, 3.6f}, 0.5f));
}

TEST(Extansions, RangeAndClampHelpers) {
  EXPECT_EQ(Extansions::ClampVector({-1, 5, 0.5f}, {0, 0, 0}, {1, 1, 1}), Vector3(0, 1, 0.5f));
  EXPECT_FLOAT_EQ(Extansions::PercentFromSize(15, 10, 20), 0.5f);
  EXPECT_FLOAT_EQ(Extansions::SizeFromPercent(0.25f, 10, 20), 12.5f);
  EXPECT_FLOAT_EQ(Extansions::ProjectSize(5, 0, 10, 100, 200), 150);
  // The target range may run downwards: 12 is 0.2 of the way from 10 to 20, and 0.2 of the way
  // from 1 to 0 is 0.8.
  EXPECT_FLOAT_EQ(Extansions::ProjectSize(12, 10, 20, 1, 0), 0.8f);
  EXPECT_EQ(Extansions::ClampMax(5, 3), 3);
  EXPECT_EQ(Extansions::ClampMax(2, 3), 2);
  EXPECT_EQ(Extansions::ClampMin(-5, 0), 0);
  EXPECT_EQ(Extansions::ClampMin(4, 0), 4);
  EXPECT_EQ(Extansions::DistanceTo(-2, 3), 5);
  // Equal bounds are not guarded: floating-point rules apply.
  EXPECT_TRUE(std::isnan(Extansions::PercentFromSize(1, 1, 1)));
  // (0 - 1) / (1 - 1) is -1 / 0, hence minus infinity, where 0 / 0 above gives NaN.
  EXPECT_EQ(Extansions::PercentFromSize(0, 1, 1), -INFINITY);
}

// The result is the sum of the projected vector's components, not its length: (0.5, 0.5, 0) gives
// 1 and not 0.71. A zero direction gives 0 instead of a division by zero.
TEST(Extansions, ProjectDragSumsTheProjectionOnADirection) {
  EXPECT_FLOAT_EQ(Extansions::ProjectDrag(Vector3(1, 2, 3), Vector3(0, 2, 0)), 2);
  EXPECT_FLOAT_EQ(Extansions::ProjectDrag(Vector3(1, 0, 0), Vector3(1, 1, 0)), 1);  // (0.5, 0.5, 0)
  EXPECT_FLOAT_EQ(Extansions::ProjectDrag(Vector3(1, 2, 3), Vector3(0, 0, 0)), 0);
  EXPECT_FLOAT_EQ(Extansions::ProjectDrag(Vector2(3, 4), Vector2(1, 1)), 7);  // (3.5, 3.5)
}

// The last coefficient is minus the dot product of point and normal, here -(2 x 2) = -4.
TEST(Extansions, PlaneCoefficientsAndDistance) {
  auto coef = Extansions::coefPloskost({0, 2, 0}, {0, 2, 0});
  EXPECT_EQ(coef, (std::array<float, 4>{0, 2, 0, -4}));
  // The normal need not have unit length: (2 x 5 - 4) / 2 = 3.
  EXPECT_FLOAT_EQ(Extansions::Distance({3, 5, 1}, {0, 2, 0}, {0, 2, 0}), 3);
  // Fixes the argument order as point on the plane, then normal. The plane is y = 2, so y = -1 is
  // 3 away; with the two swapped the answer would be 2.
  EXPECT_FLOAT_EQ(Extansions::Distance({0, -1, 0}, {0, 2, 0}, {0, 1, 0}), 3);
}

// A cube of side 1 at `origin`, 12 triangles, outward winding unless flipped.
Engine::Mesh Cube(Vector3 origin, bool flip) {
  Engine::Mesh m;
  m.name = "cube";
  // The three low bits of i are the x, y and z offsets: i = 6, binary 110, gives (0, 1, 1).
  for (int i = 0; i < 8; ++i)
    m.positions.push_back(origin + Vector3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)));
  std::vector<uint32_t> quads[] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  m.submeshes.emplace_back();
  for (auto& q : quads) {
    // Each face lists its corners in order around the edge, so splitting it along the diagonal
    // q[0] to q[2] gives two triangles with the same winding.
    std::vector<uint32_t> tris = {q[0], q[1], q[2], q[0], q[2], q[3]};
    // Swapping two corners of a triangle reverses its winding, which negates its signed volume.
    if (flip) {
      std::swap(tris[1], tris[2]);
      std::swap(tris[4], tris[5]);
    }
    m.submeshes[0].insert(m.submeshes[0].end(), tris.begin(), tris.end());
  }
  return m;
}

// Volume adds up signed tetrahedra from the origin to each triangle. For a closed mesh the parts
// outside it cancel, so position does not matter, and the flipped cube shows that the sign is
// dropped from the sum.
TEST(Extansions, VolumeOfAClosedUnitCubeIsOneInEitherWindingAndAnywhere) {
  EXPECT_FLOAT_EQ(Extansions::SignedVolumeOfTriangle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(Extansions::SignedVolumeOfTriangle({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), -1.0f / 6.0f);
  EXPECT_FLOAT_EQ(Extansions::Volume(Cube({0, 0, 0}, false)), 1);
  EXPECT_FLOAT_EQ(Extansions::Volume(Cube({0, 0, 0}, true)), 1);
  EXPECT_NEAR(Extansions::Volume(Cube({5, -3, 2}, false)), 1, 1e-4);

  Engine::Mesh split = Cube({0, 0, 0}, false);  // the same triangles over two submeshes
  // The cube has 36 indices; the last 18, six triangles, are copied out before the first list is
  // cut to 18. Neither half is closed, so only the sum over both gives 1.
  split.submeshes.emplace_back(split.submeshes[0].begin() + 18, split.submeshes[0].end());
  split.submeshes[0].resize(18);
  EXPECT_FLOAT_EQ(Extansions::Volume(split), 1);
  EXPECT_EQ(Extansions::Volume(Engine::Mesh{}), 0);
}

TEST(Extansions, VolumeSkipsTrianglesThatIndexPastTheVerticesAndSaysWhere) {
  Engine::Mesh m = Cube({0, 0, 0}, false);
  // The cube's own triangles are numbered 0 to 11, so this one is 12. It must add nothing to the
  // volume.
  m.submeshes[0].insert(m.submeshes[0].end(), {0, 1, 99});
  Engine::LogCapture log;
  EXPECT_FLOAT_EQ(Extansions::Volume(m), 1);
  EXPECT_TRUE(log.Contains("mesh \"cube\" submesh 0 triangle 12 indexes past its 8 vertices"));
}

TEST(Extansions, ToFormatStringHasNoGroupSeparators) {
  EXPECT_EQ(Extansions::ToFormatString(1234567), "1234567");
  EXPECT_EQ(Extansions::ToFormatString(-42), "-42");
  EXPECT_EQ(Extansions::ToFormatString(0), "0");
}

// Size is the full edge length, so centre 10 with size 2 gives 9 to 11. Reseeding with the same
// value replays the sequence, so drawing the axes in another order would change the result.
TEST(Extansions, RandomPositionDrawsXThenYThenZInsideTheBox) {
  Engine::Runtime runtime;
  const Vector3 center{10, 0, -4}, size{2, 4, 0};
  Engine::Random::InitState(99);
  Vector3 p = Extansions::GetRandomPositionInside(center, size);
  Engine::Random::InitState(99);
  float x = Engine::Random::Range(9.0f, 11.0f);
  float y = Engine::Random::Range(-2.0f, 2.0f);
  float z = Engine::Random::Range(-4.0f, -4.0f);
  EXPECT_EQ(p, Vector3(x, y, z));
  for (int i = 0; i < 500; ++i) {
    Vector3 q = Extansions::GetRandomPositionInside(center, size);
    ASSERT_TRUE(q.x >= 9 && q.x <= 11 && q.y >= -2 && q.y <= 2 && q.z == -4) << q.x << " " << q.y << " " << q.z;
  }
}

class Probe : public Engine::Component {};

// The second call must return the component already there, not a new one, and a null object gives
// null.
TEST(Extansions, CheckAndAddComponentAddsOnlyWhenMissing) {
  Engine::Runtime runtime;
  Engine::GameObject* go = Engine::GameObject::Create("probe");
  Probe* added = Extansions::CheckAndAddComponent<Probe>(go);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Extansions::CheckAndAddComponent<Probe>(go), added);
  EXPECT_EQ(go->GetComponents<Probe>().size(), 1u);
  EXPECT_EQ(Extansions::CheckAndAddComponent<Probe>(nullptr), nullptr);
}

TEST(Extansions, IsNullOrEmpty) {
  std::vector<int> empty, one{1};
  const std::vector<int>* none = nullptr;
  EXPECT_TRUE(Extansions::IsNullOrEmpty(none));
  EXPECT_TRUE(Extansions::IsNullOrEmpty(&empty));
  EXPECT_FALSE(Extansions::IsNullOrEmpty(&one));
}

}  // namespace
