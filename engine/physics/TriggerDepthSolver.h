#pragma once
// TriggerDepthSolver: the penetration depth solver of Bullet's convex pair
// test. For solid pairs it is Bullet's own (GJK, then EPA for the depth).
// While a trigger pair is tested (SetTriggerTest(true)) a pair whose cores
// overlap is answered "overlapping" without EPA: a trigger only needs to know
// whether it overlaps, and cores that overlap always do. Every other case
// (cores apart, or GJK undecided) still goes to Bullet's solver.
// The answer's depth is not EPA's, so it must not decide between points: the
// caller re-tests with EPA whenever a pair made more than one point.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

namespace Engine {

class TriggerDepthSolver : public btConvexPenetrationDepthSolver {
 public:
  bool calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* convexA, const btConvexShape* convexB,
                    const btTransform& transA, const btTransform& transB, btVector3& v, btVector3& pa, btVector3& pb,
                    btIDebugDraw* debugDraw) override;

  void SetTriggerTest(bool on) { triggerTest_ = on; }
  // Answers given without EPA since the last reset.
  int Shortcuts() const { return shortcuts_; }
  void ResetShortcuts() { shortcuts_ = 0; }

 private:
  btGjkEpaPenetrationDepthSolver epa_;
  bool triggerTest_ = false;
  int shortcuts_ = 0;
};

}  // namespace Engine
