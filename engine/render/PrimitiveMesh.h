#pragma once
// PrimitiveMesh: the procedural shapes every model is built from, low-poly and
// flat-shaded, one vertex colour. Sizes in world units; every shape is centred
// on the origin, round shapes stand along +Y. `segments` is the number of
// sides around Y (at least 3).
#include <memory>
#include <string_view>

#include "engine/core/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class PrimitiveType : int32_t { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Cone = 4, Plane = 5 };

class PrimitiveMesh {
 public:
  static std::shared_ptr<Mesh> Box(Vector3 size, Color color = Color::White());
  // `rings` bands from pole to pole (at least 2).
  static std::shared_ptr<Mesh> Sphere(float radius, Color color = Color::White(), int segments = 12, int rings = 8);
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, Color color = Color::White(), int segments = 12);
  // `height` is the whole length, caps included (at least 2 x radius).
  static std::shared_ptr<Mesh> Capsule(float radius, float height, Color color = Color::White(), int segments = 12);
  // Base at -height/2, tip at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius, float height, Color color = Color::White(), int segments = 12);
  // A single-sided quad in the XZ plane facing +Y.
  static std::shared_ptr<Mesh> Plane(float width, float depth, Color color = Color::White());

  // The shape of `type` sized by `size`: Box and Plane read x/y/z as extents;
  // round shapes read x as the diameter and y as the height.
  static std::shared_ptr<Mesh> Create(PrimitiveType type, Vector3 size, Color color = Color::White(), int segments = 12);
  // "box", "sphere", "cylinder", "capsule", "cone", "plane"; false when unknown.
  static bool ParseType(std::string_view name, PrimitiveType& out);
};

}  // namespace Engine
