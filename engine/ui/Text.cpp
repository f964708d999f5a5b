#include "engine/ui/Text.h"

namespace Engine {

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("font", font);
  v.Field("fontSize", fontSize);
  v.Field("bold", bold);
  v.Field("alignment", alignment);
  v.Field("text", text_);
}

}  // namespace Engine
