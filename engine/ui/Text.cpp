/*
 * Visits the fields of Graphic first, then the text's own; the string goes straight to text_,
 * without passing through SetText.
 */
#include "engine/ui/Text.h"

namespace Engine {

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("font", font);
  v.Field("fontSize", fontSize);
  v.Field("bold", bold);
  v.Field("alignment", alignment);
  v.Field("outlineColor", outlineColor);
  v.Field("outlineWidth", outlineWidth);
  v.Field("shadowColor", shadowColor);
  v.Field("shadowOffset", shadowOffset);
  v.Field("text", text_);
}

}  // namespace Engine
