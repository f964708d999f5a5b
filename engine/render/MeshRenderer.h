#pragma once
// MeshRenderer: draws its object's MeshFilter mesh with a material, while the
// renderer is enabled and its object active. Without a material it draws with
// a plain white vertex-coloured one. Enabled renderers are listed with the
// runtime's RenderBatcher, which caches their world-space triangles.
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

class MeshRenderer : public Component {
 public:
  AssetRef<Material> material;

  Material* GetMaterial() const { return material.Get(); }
  void SetMaterial(std::shared_ptr<Material> m) { material = AssetRef<Material>(std::move(m), material.path); }

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
