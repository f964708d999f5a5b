#pragma once
// MeshFilter: the mesh an object shows. The mesh is shared (AssetRef, so the
// asset database can fill it from a mesh file by path); MeshRenderer on the
// same object draws it.
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace Engine {

class MeshFilter : public Component {
 public:
  AssetRef<Mesh> mesh;

  Mesh* GetMesh() const { return mesh.Get(); }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh = AssetRef<Mesh>(std::move(m), mesh.path); }

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
