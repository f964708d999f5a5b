#pragma once
// ConvexMeshCollider: the convex hull of a mesh's vertices (generated
// pieces, props), scaled by `size` and the object's lossy scale. Without a
// mesh it collides with nothing. Works on dynamic bodies.
#include "engine/core/AssetRef.h"
#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace Engine {

class ConvexMeshCollider : public Collider {
 public:
  AssetRef<Mesh> mesh;
  Vector3 size = Vector3::One();

  void VisitFields(FieldVisitor& v) override;
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
};

}  // namespace Engine
