#pragma once
// Tween shortcuts for interface widgets. Each tween has the widget (or group)
// as its target, so killing by target stops it and it dies with the widget.
// Durations in seconds; the default ease of a tween applies.
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

// An image's fill amount (0..1) toward `end`.
Tween FillTo(Image& image, float end, float duration);
// A graphic's (image's or text's) colour, alpha included.
Tween ColorTo(Graphic& graphic, Color end, float duration);
// A graphic's alpha only.
Tween FadeTo(Graphic& graphic, float endAlpha, float duration);
// A canvas group's alpha.
Tween FadeTo(CanvasGroup& group, float endAlpha, float duration);

}  // namespace Engine
