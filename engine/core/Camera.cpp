/*
 * Converts points between world, viewport and screen space, and finds the main camera of the
 * current runtime. World points go through the view and projection matrices to 0..1, then are
 * scaled to pixels; the way back uses the field of view directly instead of inverting a matrix.
 * Both directions share the screen size held in the runtime's ScreenState.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"

namespace Engine {

int Screen::Width() { return Runtime::Current().Get<ScreenState>().width; }
int Screen::Height() { return Runtime::Current().Get<ScreenState>().height; }
// Clamped to at least 1 so that Aspect and the pixel divisions never get a zero from here;
// SetSize(0, 600) stores 1 by 600.
void Screen::SetSize(int width, int height) {
  auto& s = Runtime::Current().Get<ScreenState>();
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
}

Camera* Camera::Main() {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return nullptr;
  Scene& scene = rt->GetScene();
  // Kept between calls: asked for several times a frame, it allocates nothing.
  static thread_local std::vector<Transform*> stack;
  // Pushed in reverse so the first root is popped first. With roots A and B and C a child of A,
  // the visit order is A, C, B.
  stack.assign(scene.Roots().rbegin(), scene.Roots().rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = t->GetGameObject();
    // Skips the children too, since nothing below an inactive object is active.
    if (!go.ActiveInHierarchy()) continue;
    if (go.CompareTag("MainCamera"))
      if (Camera* c = go.GetComponent<Camera>(); c && c->Enabled()) return c;
    for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Rigid view transform: no scale.
  Matrix4x4 world = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
  return world.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
  // A point in the camera's own plane has no projection; the viewport centre stands in for a
  // division by almost zero.
  if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
  return {(clip.x / clip.w) * 0.5f + 0.5f, (clip.y / clip.w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 vp = WorldToViewportPoint(world);
  return {vp.x * static_cast<float>(PixelWidth()), vp.y * static_cast<float>(PixelHeight()), vp.z};
}

// With a 60 degree field of view, z = 10 and an 800 by 600 screen, halfH is about 5.77 and halfW
// about 7.70; pixel x = 600 gives nx = 0.5, so the point lies about 3.85 to the camera's right.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float halfH = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * screen.z;
  float halfW = halfH * Aspect();
  float nx = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
  float ny = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
  return GetTransform().Position() + GetTransform().Rotation() * Vector3{nx * halfW, ny * halfH, screen.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 origin = GetTransform().Position();
  // Depth 1 is arbitrary but must not be 0, which would give the origin itself and leave no
  // direction to normalise.
  Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  return Ray{origin, (p - origin).Normalized()};
}

void Camera::VisitFields(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
  v.Field("depth", depth);
}

}  // namespace Engine
