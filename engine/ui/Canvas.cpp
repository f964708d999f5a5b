/*
 * Derives a scale from the screen size and the canvas's fields, and poses the root rectangle with
 * it. UpdateRoot takes the pixel scale from ScaleFactor, gets the canvas size by division, then
 * either centres the rectangle in pixel space or stands it in front of the render camera. It runs
 * on enabling, once the canvas has been added to the UiSystem. The point conversions branch on
 * RenderCamera just as UpdateRoot does, so that points and pose stay in one space.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {
// A root canvas ignores the pose of its parents (it may sit inside a
// template), so its scale is set in world terms.
void SetWorldScale(Transform& t, float scale) {
  Vector3 parent = t.Parent() ? t.Parent()->LossyScale() : Vector3::One();
  // Dividing by the parent's scale cancels it: a wanted 2 under a parent of 0.5 gives a local 4. A
  // parent axis of zero cannot be cancelled, so the scale is then used as it is.
  auto div = [scale](float p) { return p != 0.0f ? scale / p : scale; };
  Vector3 local{div(parent.x), div(parent.y), div(parent.z)};
  if (!(t.LocalScale() == local)) t.SetLocalScale(local);
}
}  // namespace

Camera* Canvas::RenderCamera() const {
  if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  return worldCamera.Get();
}

// Passing null leaves the mode alone; RenderCamera then returns null and the canvas behaves as an
// overlay.
void Canvas::SetRenderCamera(Camera* camera) {
  worldCamera = camera;
  if (camera) renderMode = CanvasRenderMode::ScreenSpaceCamera;
}

float Canvas::ScaleFactor() const {
  const int width = Screen::Width(), height = Screen::Height();
  ScaleMemo& memo = scaleMemo_;
  // The memo is compared with the raw fields, before defaults and clamping, so a direct write to a
  // public field is noticed on the next call.
  if (memo.width == width && memo.height == height && memo.reference == referenceResolution &&
      memo.match == matchWidthOrHeight)
    return memo.scale;
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1080.0f;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1920.0f;
  // Example: a 2160 x 1920 screen on the default reference with match 0.5 gives 0.5 x 1 + 0.5 x 0,
  // and 2^0.5 is a scale of about 1.41.
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending in log space keeps the scale symmetric: half-way between a 2x
  // and a 0.5x fit is 1x, not 1.25x.
  float logScale = (1.0f - m) * std::log2(w / rw) + m * std::log2(h / rh);
  memo = ScaleMemo{width, height, referenceResolution, matchWidthOrHeight, std::exp2(logScale)};
  return memo.scale;
}

Vector2 Canvas::CanvasSize() const {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

bool Canvas::IsRootCanvas() const {
  for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (t->GetGameObject().GetComponent<Canvas>()) return false;
  return true;
}

RectTransform* Canvas::GetRectTransform() const { return ComponentCast<RectTransform>(&GetTransform()); }

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  if (Camera* cam = RenderCamera()) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
  // The depth is the distance at which UpdateRoot stands the canvas, so the point lands on its
  // plane.
  if (Camera* cam = RenderCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, planeDistance});
  return {screen.x, screen.y, 0.0f};
}

void Canvas::UpdateRoot() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !IsRootCanvas()) return;
  // The screen is read once (CanvasSize's values, without asking again).
  const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
  float s = ScaleFactor();
  const Vector2 canvasSize{width / s, height / s};
  // Both anchors sit at one point, so the size delta is the whole size, whatever the parent's.
  rect->SetAnchors({}, {});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(canvasSize);
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
  float scale = s;
  if (Camera* cam = RenderCamera()) {
    const Transform& ct = cam->GetTransform();
    // Height of the camera's view at the plane: distance 100 and 60 degrees give about 115.5 world
    // units, so 1920 canvas units get a scale of about 0.06.
    float viewHeight = 2.0f * planeDistance * std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
    scale = viewHeight / canvasSize.y;  // world units per canvas unit
    position = ct.Position() + ct.Forward() * planeDistance;
    rotation = ct.Rotation();
  } else {
    position = {width * 0.5f, height * 0.5f, 0.0f};
  }
  // Unchanged values are not written again, so the pose keeps its version.
  if (!(rect->Position() == position) || !(rect->Rotation() == rotation)) rect->SetPositionAndRotation(position, rotation);
  SetWorldScale(*rect, scale);
}

void Canvas::OnCreated() {
  if (!GetRectTransform())
    Log::Error("canvas \"" + Name() + "\" has no RectTransform: create its object with RectTransform::NewObject "
               "or give it a RectTransform in the template; it lays nothing out");
}

void Canvas::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) UiSystem::Of(*rt).AddCanvas(*this);
  UpdateRoot();
}

void Canvas::OnDisabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) UiSystem::Of(*rt).RemoveCanvas(*this);
}

// The scale memo is left out: its inputs are checked on use, so loaded values need no reset.
void Canvas::VisitFields(FieldVisitor& v) {
  v.Field("renderMode", renderMode);
  v.Field("worldCamera", worldCamera);
  v.Field("planeDistance", planeDistance);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("sortingOrder", sortingOrder);
}

}  // namespace Engine
