#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterUiTypes() {
  RegisterType<RectTransform>("RectTransform");
  RegisterType<Canvas>("Canvas");
  RegisterType<CanvasGroup>("CanvasGroup");
  RegisterType<Image>("Image");
  RegisterType<Text>("Text");
  RegisterType<Button>("Button");
  RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}

}  // namespace Engine
