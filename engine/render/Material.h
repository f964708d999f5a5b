#pragma once
// Material: how a mesh is coloured. GL-free, shared between renderers through
// std::shared_ptr (or an AssetRef<Material>). The backend reads:
//   color            multiplies every vertex; alpha < 1 draws the mesh blended
//   useVertexColors  when false the mesh's vertex colours are ignored (white)
//   float properties named values the shader reads; "_Dissolve" (0 shows the
//                    object, 1 dissolves it away) is the one it knows today
// Changing a property takes effect at the next rendered frame.
// A material is an Object, so tweens and other references can target it with
// a Ref and die with it. Content names one as a data asset file:
//   {"kind": "Material", "fields": {"name": "ViewCone", "color": [1, 1, 1, 0.35]}}
// (a MeshRenderer's `material`), for blended shapes such as a view cone.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

namespace Engine {

class Material : public Object {
 public:
  Material() = default;
  explicit Material(Color c, bool vertexColors = true) : color(c), useVertexColors(vertexColors) {}

  std::string name;
  const std::string& Name() const override { return name; }
  Color color = Color::White();
  bool useVertexColors = true;

  void SetFloat(std::string_view property, float value);
  // The property's value, or `fallback` when it was never set.
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  bool HasProperty(std::string_view property) const;
  const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

  bool IsTransparent() const { return color.a < 0.999f; }

  // The authored part (the float properties are set by code).
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("color", color);
    v.Field("useVertexColors", useVertexColors);
  }
  // Bumped on every change through SetFloat (renderers compare it).
  uint64_t Version() const { return version_; }

 private:
  std::vector<std::pair<std::string, float>> floats_;  // few entries: a list beats a map
  uint64_t version_ = 0;
};

}  // namespace Engine
