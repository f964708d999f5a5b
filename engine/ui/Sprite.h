#pragma once
// Sprite: a data asset naming a region of a texture. Loaded by the asset
// database from its reflected fields; the renderer resolves the texture.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Sprite {
  std::string texture;       // asset path of the image file
  Vector4 rect{0, 0, 0, 0};  // x, y, width, height in texture pixels; zero size = the whole texture
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border{0, 0, 0, 0};  // left, bottom, right, top pixels kept unscaled (sliced drawing)
  float pixelsPerUnit = 100.0f;

  void VisitFields(FieldVisitor& v) {
    v.Field("texture", texture);
    v.Field("rect", rect);
    v.Field("pivot", pivot);
    v.Field("border", border);
    v.Field("pixelsPerUnit", pixelsPerUnit);
  }
};

}  // namespace Engine
