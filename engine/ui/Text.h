#pragma once
// Text: a string drawn in its rectangle with a font, size (canvas units),
// colour, bold flag and alignment. The renderer shapes and draws it; texts
// are raycast targets like images unless the flag is turned off.
#include <string>

#include "engine/core/AssetRef.h"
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

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void VisitFields(FieldVisitor& v) override;

 private:
  std::string text_;
};

}  // namespace Engine

MH_ENUM(Engine::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
        {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})
