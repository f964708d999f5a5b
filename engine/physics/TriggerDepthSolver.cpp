#include "engine/physics/TriggerDepthSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine {

bool TriggerDepthSolver::calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* convexA,
                                      const btConvexShape* convexB, const btTransform& transA,
                                      const btTransform& transB, btVector3& v, btVector3& pa, btVector3& pb,
                                      btIDebugDraw* debugDraw) {
  if (triggerTest_) {
    // GJK on the cores alone (no margins): "inside" means the cores overlap.
    btGjkEpaSolver2::sResults r;
    btVector3 guess = transB.getOrigin() - transA.getOrigin();
    if (!btGjkEpaSolver2::Distance(convexA, transA, convexB, transB, guess, r) &&
        r.status == btGjkEpaSolver2::sResults::Penetrating) {
      ++shortcuts_;
      // One point, a margin deep along the line between the centres.
      btVector3 n = guess.fuzzyZero() ? btVector3(0, 1, 0) : guess.normalized();
      pa = transA.getOrigin();
      pb = pa - n * (convexA->getMargin() + convexB->getMargin() + btScalar(0.01));
      v = n;
      return true;
    }
  }
  return epa_.calcPenDepth(simplexSolver, convexA, convexB, transA, transB, v, pa, pb, debugDraw);
}

}  // namespace Engine
