#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMeshCollider.h"

namespace Engine {

void RegisterPhysicsTypes() {
  RegisterType<Rigidbody>("Rigidbody");
  RegisterType<Collider>("Collider");
  RegisterType<BoxCollider>("BoxCollider");
  RegisterType<SphereCollider>("SphereCollider");
  RegisterType<CapsuleCollider>("CapsuleCollider");
  RegisterType<ConvexMeshCollider>("ConvexMeshCollider");
  RegisterType<TriangleMeshCollider>("TriangleMeshCollider");
  RegisterType<Joint>("Joint");
  RegisterType<HingeJoint>("HingeJoint");
  RegisterType<ConeTwistJoint>("ConeTwistJoint");
  RegisterType<FixedJoint>("FixedJoint");
  RegisterType<Ragdoll>("Ragdoll");
}

}  // namespace Engine
