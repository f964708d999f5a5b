#pragma once
// Image: a sprite drawn in its rectangle, tinted by its colour. A filled
// image shows only a part of itself, fillAmount 0..1:
//  - Horizontal: from the left (origin 0) or the right (origin 1);
//  - Vertical: from the bottom (origin 0) or the top (origin 1);
//  - Radial360: a sweep of fillAmount x 360 degrees starting at the bottom
//    (origin 0), right (1), top (2) or left (3), clockwise or not.
// A sliced image keeps its sprite's border (sprite pixels x 100 /
// pixelsPerUnit canvas units, shrunk to fit a smaller rectangle) at that
// size at the corners and stretches the edges and the middle between them:
// rounded corners stay round on any size of button.
// Hits use the whole rectangle, whatever the fill.
#include "engine/core/AssetRef.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

enum class ImageType : int32_t { Simple = 0, Filled = 1, Sliced = 2 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
 public:
  AssetRef<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // The visible part of the local rectangle: the whole of it for a simple or
  // radial image, the filled strip for a horizontal or vertical one.
  Rect VisibleRect() const;
  // A radial fill's sweep: start angle (degrees, counter-clockwise from +x)
  // and signed sweep (negative = clockwise). A full circle for other images.
  void RadialSweep(float& startDegrees, float& sweepDegrees) const;

  void VisitFields(FieldVisitor& v) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace Engine

MH_ENUM(Engine::ImageType, {"Simple", 0}, {"Filled", 1}, {"Sliced", 2})
MH_ENUM(Engine::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2})
