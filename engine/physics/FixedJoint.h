#pragma once
// FixedJoint: holds the two bodies in the relative pose the joint was made in.
#include "engine/physics/Joint.h"

namespace Engine {

class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) override;
};

}  // namespace Engine
