#pragma once
// Canvas: the root of an interface. It sits on an object with a
// RectTransform and sizes that rectangle to the screen, scaled from a
// reference resolution (portrait 1080 x 1920 by default):
//   scale factor = screen width / reference width when matching the width
//   (matchWidthOrHeight 0), screen height / reference height when matching
//   the height (1), a logarithmic blend between; canvas size = screen / scale.
// Render modes:
//  - ScreenSpaceOverlay: world space of the interface is screen pixels; the
//    root's centre sits at the centre of the screen, z = 0.
//  - ScreenSpaceCamera: the canvas is a plane `planeDistance` in front of its
//    render camera, facing it and sized to fill its view, so interface and
//    world objects share one transform space. Without a render camera it
//    falls back to the overlay.
// Only a root canvas (no canvas among its ancestors) places its rectangle;
// the interface system does so every layout pass.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform;

enum class CanvasRenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;  // world units in front of the camera
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height
  int32_t sortingOrder = 0;         // higher draws later and is hit first

  // The camera the canvas renders through: worldCamera in camera mode while
  // it is alive, else null (overlay).
  Camera* RenderCamera() const;
  float PlaneDistance() const { return planeDistance; }
  void SetRenderCamera(Camera* camera);
  void SetPlaneDistance(float distance) { planeDistance = distance; }

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas rectangle's size in canvas units.
  Vector2 CanvasSize() const;
  bool IsRootCanvas() const;
  RectTransform* GetRectTransform() const;

  // Screen pixel of a world point; and the world point on the canvas plane
  // under a screen pixel.
  Vector2 WorldToScreen(Vector3 world) const;
  Vector3 ScreenToWorld(Vector2 screen) const;

  // Places and sizes the root rectangle for the current screen (root canvas only).
  void UpdateRoot();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // ScaleFactor is asked several times a frame with the same screen and
  // fields: the last inputs and their result.
  struct ScaleMemo {
    int width = -1, height = -1;
    Vector2 reference;
    float match = 0;
    float scale = 1;
  };
  mutable ScaleMemo scaleMemo_;
};

}  // namespace Engine

MH_ENUM(Engine::CanvasRenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1})
