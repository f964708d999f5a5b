#pragma once
// TriangleMeshCollider: a mesh's triangles as a static surface (floors,
// walls, level geometry), scaled by `size` and the object's lossy scale.
// It never becomes part of a dynamic body: on an object with a Rigidbody it
// is posed like a body-less collider (and counts as having that body).
#include "engine/core/AssetRef.h"
#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace Engine {

class TriangleMeshCollider : public Collider {
 public:
  AssetRef<Mesh> mesh;
  Vector3 size = Vector3::One();

  void VisitFields(FieldVisitor& v) override;
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
};

}  // namespace Engine
