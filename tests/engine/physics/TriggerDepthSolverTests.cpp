// The trigger depth solver answers "overlapping or not" exactly as Bullet's
// EPA solver does for a trigger (deepest point within 1 mm), and leaves
// solid tests to Bullet untouched.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <memory>
#include <string>

#include "engine/physics/TriggerDepthSolver.h"

using Engine::TriggerDepthSolver;

namespace {

constexpr btScalar kTouch = btScalar(0.001);

struct Answer {
  bool hasPoint;
  btScalar distance;
};

// Runs one closest-point query in which the depth solver is the only thing that differs between
// calls. The simplex and the detector are built anew each time, so no cached state from an earlier
// pair can upset the bit-for-bit comparisons.
Answer PairTest(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
            btConvexPenetrationDepthSolver& solver) {
  btVoronoiSimplexSolver simplex;
  btGjkPairDetector gjk(&a, &b, &simplex, &solver);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  // Bullet takes the limit as a squared distance. A pair farther apart than both margins plus 0.02
  // yields no point, and hasPoint stays false.
  btScalar reach = a.getMargin() + b.getMargin() + btScalar(0.02);
  input.m_maximumDistanceSquared = reach * reach;
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  return {out.m_hasResult, out.m_distance};
}

// Penetration gives a negative distance, so deep overlaps pass this test as well as gaps of up to
// kTouch.
bool Overlaps(const Answer& r) { return r.hasPoint && r.distance <= kTouch; }

// The bits of i pick the corner: bit 0 for x, bit 1 for y, bit 2 for z, so i = 5 gives (0.6, -0.5,
// 0.3). The box is off centre in x and z, unlike the other shapes.
std::unique_ptr<btConvexShape> Hull() {
  auto hull = std::make_unique<btConvexHullShape>();
  for (int i = 0; i < 8; ++i)
    hull->addPoint(btVector3(i & 1 ? 0.6f : -0.4f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.3f : -0.7f), false);
  // The points were added with the bounds update turned off, so the bounds must be computed once
  // here before the hull is used.
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace

TEST(TriggerDepthSolver, OverlapIsEpasAnswerFromDeepInsideToApart) {
  std::unique_ptr<btConvexShape> shapes[] = {std::make_unique<btBoxShape>(btVector3(1.0f, 0.5f, 2.0f)),
                                             std::make_unique<btCapsuleShape>(0.35f, 1.1f),
                                             std::make_unique<btSphereShape>(0.3f), Hull()};
  btGjkEpaPenetrationDepthSolver epa;
  TriggerDepthSolver trigger;
  // All three have length 1 (0.36 + 0.2304 + 0.4096 = 1 for the last), so the offset used below is
  // the true distance between the origins, from 0 to 240 * 0.0125 = 3 m.
  const btVector3 directions[] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0.6f, 0.48f, 0.64f)};
  int shortcuts = 0, overlaps = 0, apart = 0;
  for (auto& a : shapes)
    for (auto& b : shapes)
      for (const btVector3& dir : directions) {
        // From deep inside to well apart, in steps finer than the margins.
        btTransform ta(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0, 0, 0));
        for (int step = 0; step <= 240; ++step) {
          btScalar along = btScalar(0.0125) * step;
          btTransform tb(btQuaternion(btVector3(1, 0, 0), 0.2f), dir * along);
          Answer full = PairTest(*a, ta, *b, tb, epa);
          trigger.SetTriggerTest(true);
          // Cleared before each query, so the count read afterwards belongs to this pair and
          // position alone and can decide whether the exact comparison applies.
          trigger.ResetShortcuts();
          Answer quick = PairTest(*a, ta, *b, tb, trigger);
          shortcuts += trigger.Shortcuts();
          trigger.SetTriggerTest(false);
          SCOPED_TRACE(std::to_string(a->getShapeType()) + " vs " + std::to_string(b->getShapeType()) + " at " +
                       std::to_string(along));
          ASSERT_EQ(Overlaps(quick), Overlaps(full));
          // Where no shortcut is taken the answer is Bullet's to the bit.
          if (trigger.Shortcuts() == 0) {
            EXPECT_EQ(quick.hasPoint, full.hasPoint);
            if (full.hasPoint) {
              // Exact equality of floats is meant here: without a shortcut both solvers must have
              // done the same arithmetic.
              EXPECT_EQ(quick.distance, full.distance);
            }
          }
          (Overlaps(full) ? overlaps : apart)++;
          // Solid tests (trigger mode off) are Bullet's own.
          Answer solid = PairTest(*a, ta, *b, tb, trigger);
          EXPECT_EQ(solid.hasPoint, full.hasPoint);
          if (full.hasPoint) {
            EXPECT_EQ(solid.distance, full.distance);
          }
        }
      }
  // The table must reach both sides and the shortcut itself.
  EXPECT_GT(overlaps, 0);
  EXPECT_GT(apart, 0);
  EXPECT_GT(shortcuts, 0);
}
