/*
 * Turns the fill settings into geometry: a strip of the local rectangle, or a start angle and a
 * signed sweep. Both scale with fillAmount_, which the setter and VisitFields keep within 0..1.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

Rect Image::VisibleRect() const {
  RectTransform* rt = GetRectTransform();
  Rect r = rt ? rt->LocalRect() : Rect{};
  if (type != ImageType::Filled) return r;
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * fillAmount_;
    // Width 200 at fill 0.25 gives a strip of 50, starting at XMax() - 50 for origin 1.
    return fillOrigin == 1 ? Rect(r.XMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height);
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * fillAmount_;
    return fillOrigin == 1 ? Rect(r.x, r.YMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h);
  }
  return r;
}

void Image::RadialSweep(float& startDegrees, float& sweepDegrees) const {
  static constexpr float kOriginAngles[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  // An origin outside 0..3 falls back to the bottom, keeping the index inside the table.
  startDegrees = kOriginAngles[fillOrigin >= 0 && fillOrigin < 4 ? fillOrigin : 0];
  if (type != ImageType::Filled || fillMethod != FillMethod::Radial360) {
    sweepDegrees = 360.0f;
    return;
  }
  float sweep = 360.0f * fillAmount_;
  sweepDegrees = fillClockwise ? -sweep : sweep;
}

void Image::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("sprite", sprite);
  v.Field("type", type);
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
  v.Field("fillAmount", fillAmount_);
  // A visitor can write the field directly, bypassing SetFillAmount.
  fillAmount_ = Mathf::Clamp01(fillAmount_);
}

}  // namespace Engine
