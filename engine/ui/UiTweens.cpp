/*
 * Each shortcut builds a tween from a getter, a setter, an end value and a duration, then binds it
 * to its widget. The lambdas hold a Ref instead of the plain reference, so a call after the widget
 * is gone reads a fallback value and writes nothing.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

Tween FillTo(Image& image, float end, float duration) {
  Ref<Image> ref(&image);
  return Tweens()
      .Float([ref] { return ref ? ref->FillAmount() : 0.0f; },
             [ref](float v) {
               if (ref) ref->SetFillAmount(v);
             },
             end, duration)
      .BoundTo(image);
}

Tween ColorTo(Graphic& graphic, Color end, float duration) {
  Ref<Graphic> ref(&graphic);
  return Tweens()
      .Colour([ref] { return ref ? ref->GetColor() : Color::White(); },
              [ref](Color c) {
                if (ref) ref->SetColor(c);
              },
              end, duration)
      .BoundTo(graphic);
}

// Writes alpha alone, so red, green and blue can change during the fade, whereas ColorTo sets the
// whole colour at each step.
Tween FadeTo(Graphic& graphic, float endAlpha, float duration) {
  Ref<Graphic> ref(&graphic);
  return Tweens()
      .Float([ref] { return ref ? ref->Alpha() : 0.0f; },
             [ref](float a) {
               if (ref) ref->SetAlpha(a);
             },
             endAlpha, duration)
      .BoundTo(graphic);
}

Tween FadeTo(CanvasGroup& group, float endAlpha, float duration) {
  Ref<CanvasGroup> ref(&group);
  return Tweens()
      .Float([ref] { return ref ? ref->Alpha() : 0.0f; },
             [ref](float a) {
               if (ref) ref->SetAlpha(a);
             },
             endAlpha, duration)
      .BoundTo(group);
}

}  // namespace Engine
