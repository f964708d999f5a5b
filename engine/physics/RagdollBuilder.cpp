/*
 * Assembles a jointed figure as a tree of objects: each bone is a kinematic body parented to the
 * one it hangs from, and gets a collider and then, except for the pelvis, a joint to that parent.
 * Bones come before joints because the joint helpers look up the parent's Rigidbody. The Ragdoll
 * component goes on last and puts all bodies in the requested mode.
 */
#include "engine/physics/RagdollBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {
namespace {

GameObject* Bone(const std::string& name, Transform& parent, Vector3 local, float mass) {
  GameObject* go = GameObject::Create(name, &parent);
  go->GetTransform().SetLocalPosition(local);
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  rb->SetMass(mass);
  rb->SetDrag(0.05f);
  rb->SetAngularDrag(0.3f);
  return go;
}

void Box(GameObject* go, Vector3 size) { go->AddComponent<BoxCollider>()->size = size; }

void Capsule(GameObject* go, float radius, float height, int32_t axis) {
  auto* c = go->AddComponent<CapsuleCollider>();
  c->radius = radius;
  c->height = height;
  c->direction = axis;
}

// The anchor is in the child's own space, and one swing value fills both spans, so the cone opens
// equally both ways.
void Cone(GameObject* child, GameObject* parent, Vector3 anchor, Vector3 axis, float swing, float twist) {
  auto* j = child->AddComponent<ConeTwistJoint>();
  j->connectedBody = parent->GetComponent<Rigidbody>();
  j->anchor = anchor;
  j->axis = axis;
  j->swingSpan1 = j->swingSpan2 = swing;
  j->twistSpan = twist;
}

void Hinge(GameObject* child, GameObject* parent, Vector3 anchor, float min, float max) {
  auto* j = child->AddComponent<HingeJoint>();
  j->connectedBody = parent->GetComponent<Rigidbody>();
  j->anchor = anchor;
  j->axis = Vector3::Right();
  j->useLimits = true;
  j->minAngle = min;
  j->maxAngle = max;
}

}  // namespace

GameObject* RagdollBuilder::Build(const std::string& name, Vector3 feet, bool simulated) {
  GameObject* root = GameObject::Create(name);
  root->GetTransform().SetPosition(feet);
  Transform& r = root->GetTransform();
  GameObject* pelvis = Bone("Pelvis", r, {0, 1.0f, 0}, 10);
  Box(pelvis, {0.35f, 0.2f, 0.2f});
  // Offsets are relative to the parent bone and add up: the head ends 1.0 + 0.33 + 0.36 = 1.69
  // above the feet.
  GameObject* torso = Bone("Torso", pelvis->GetTransform(), {0, 0.33f, 0}, 15);
  Box(torso, {0.35f, 0.45f, 0.2f});
  GameObject* head = Bone("Head", torso->GetTransform(), {0, 0.36f, 0}, 4);
  head->AddComponent<SphereCollider>()->radius = 0.12f;
  GameObject* armL = Bone("ArmL", torso->GetTransform(), {-0.44f, 0.15f, 0}, 2);
  Capsule(armL, 0.06f, 0.5f, 0);
  GameObject* armR = Bone("ArmR", torso->GetTransform(), {0.44f, 0.15f, 0}, 2);
  Capsule(armR, 0.06f, 0.5f, 0);
  GameObject* legL = Bone("LegL", pelvis->GetTransform(), {-0.1f, -0.52f, 0}, 5);
  Capsule(legL, 0.08f, 0.8f, 1);
  GameObject* legR = Bone("LegR", pelvis->GetTransform(), {0.1f, -0.52f, 0}, 5);
  Capsule(legR, 0.08f, 0.8f, 1);

  Cone(torso, pelvis, {0, -0.22f, 0}, Vector3::Up(), 30, 20);
  Cone(head, torso, {0, -0.13f, 0}, Vector3::Up(), 40, 40);
  Cone(armL, torso, {0.25f, 0, 0}, Vector3::Left(), 70, 30);
  Cone(armR, torso, {-0.25f, 0, 0}, Vector3::Right(), 70, 30);
  // The hip anchors lie 1.0 - 0.52 + 0.42 = 0.9 up, level with the underside of the 0.2 high
  // pelvis box.
  Hinge(legL, pelvis, {0, 0.42f, 0}, -90, 30);
  Hinge(legR, pelvis, {0, 0.42f, 0}, -90, 30);

  // SetSimulated reaches only the bodies that exist when it is called, so it must follow the last
  // Bone.
  root->AddComponent<Ragdoll>()->SetSimulated(simulated);
  return root;
}

}  // namespace Engine
