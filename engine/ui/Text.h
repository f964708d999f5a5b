#pragma once
// Text: a string drawn in its rectangle with a font, size (canvas units),
// colour, bold flag and alignment. The renderer shapes and draws it; texts
// are raycast targets like images unless the flag is turned off.
// So that a text reads over whatever lies behind it, it may carry an outline
// (a band of outlineColor outlineWidth canvas units wide around the letters)
// and a drop shadow (the letters, with their outline, in shadowColor, moved
// by shadowOffset canvas units, +y up). Both are drawn under the letters and
// fade with them; a width of 0 or an offset of (0, 0) turns them off.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor : int32_t {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

class Text : public Graphic {
 public:
  AssetRef<Font> font;
  int32_t fontSize = 36;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 shadowOffset{0.0f, 0.0f};

  bool HasOutline() const { return outlineWidth > 0.0f && outlineColor.a > 0.0f; }
  bool HasShadow() const { return (shadowOffset.x != 0.0f || shadowOffset.y != 0.0f) && shadowColor.a > 0.0f; }

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void VisitFields(FieldVisitor& v) override;

 private:
  std::string text_;
};

}  // namespace Engine

MH_ENUM(Engine::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
        {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})
