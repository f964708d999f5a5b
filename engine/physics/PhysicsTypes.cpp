/*
 * Ties each physics component class to a string name through one RegisterType call per class.
 * Authoring data refers to these strings, so renaming a class is harmless while changing its
 * string breaks data that uses the old one. Registration has to happen before such data is read.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/ExplosionPulse.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/physics/PoseReport.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RagdollDrop.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMeshCollider.h"
#include "engine/physics/TriggerLog.h"

namespace Engine {

void RegisterPhysicsTypes() {
  RegisterType<Rigidbody>("Rigidbody");
  RegisterType<Collider>("Collider");
  RegisterType<BoxCollider>("BoxCollider");
  RegisterType<SphereCollider>("SphereCollider");
  RegisterType<CapsuleCollider>("CapsuleCollider");
  RegisterType<ConvexMeshCollider>("ConvexMeshCollider");
  RegisterType<TriangleMeshCollider>("TriangleMeshCollider");
  // Joint leaves CreateConstraint pure virtual, so no plain Joint can be created; the hinge, cone
  // twist and fixed kinds are the ones to instantiate.
  RegisterType<Joint>("Joint");
  RegisterType<HingeJoint>("HingeJoint");
  RegisterType<ConeTwistJoint>("ConeTwistJoint");
  RegisterType<FixedJoint>("FixedJoint");
  RegisterType<Ragdoll>("Ragdoll");
  // Playground pieces.
  RegisterType<TriggerLog>("TriggerLog");
  RegisterType<KinematicWalker>("KinematicWalker");
  RegisterType<ExplosionPulse>("ExplosionPulse");
  RegisterType<RagdollDrop>("RagdollDrop");
  RegisterType<PoseReport>("PoseReport");
}

}  // namespace Engine
