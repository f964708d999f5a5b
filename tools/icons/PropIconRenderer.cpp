/*
 * Turns a prop template into a small image with a transparent background. Render loads and
 * instantiates the template in a temporary runtime, frames the camera from the drawn vertices,
 * captures the same view on two backgrounds, then passes the pair through Matte and Downsample.
 * The premultiplied colour that Matte produces is what Downsample relies on. The window and GL
 * renderer outlive the single call and are reused for the next prop.
 */
#include "tools/icons/PropIconRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "tools/icons/IconFraming.h"

namespace Tools {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// Neutral light, so the icon shows the props' own colours: faces toward the
// key light come out near their vertex colour, faces away from it at about half.
const Color kAmbient{0.48f, 0.48f, 0.48f, 1.0f};
const Color kKeyColor{1.0f, 1.0f, 1.0f, 1.0f};
// Added to the 0.48 ambient, this gives 1.08 for a face square to the light. With plain cosine
// shading a top face gets 0.48 + 0.6 x 0.815, about 0.97.
constexpr float kKeyIntensity = 0.6f;
// The key light shines from above, the viewer's left and a little from the
// front: top, front and right side of a box get three different shades.
const Vector3 kKeyDirection{0.45f, -1.0f, 0.55f};

// GameObject::Create is given no scene, so Render makes its Runtime before calling this.
void CreateKeyLight() {
  GameObject* go = GameObject::Create("Icon Key Light");
  auto* light = go->AddComponent<Engine::Light>();
  light->color = kKeyColor;
  light->intensity = kKeyIntensity;
  go->GetTransform().SetRotation(Quaternion::LookRotation(kKeyDirection.Normalized(), Vector3::Up()));
}

// The field of view must equal the one Fit assumes by default, or the prop would miss its intended
// size. Position and clip planes follow once the vertices are known.
Engine::Camera& CreateCamera() {
  GameObject* go = GameObject::Create("Icon Camera");
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<Engine::Camera>();
  camera->fieldOfView = IconFraming::kFieldOfView;
  return *camera;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

// Defined here because the header only forward-declares the window and GL renderer, and unique_ptr
// needs the complete types to destroy them.
PropIconRenderer::PropIconRenderer() = default;
PropIconRenderer::~PropIconRenderer() {
  renderer_.reset();  // before the context goes
  window_.reset();
}

std::unique_ptr<PropIconRenderer> PropIconRenderer::Create() {
  // SDL reads this when its video starts, so it must be set before the window opens. An existing
  // display or driver choice is left alone.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<PropIconRenderer> r(new PropIconRenderer());
  r->window_ = Engine::Platform::Window::Open({.title = "render-icons", .width = 64, .height = 64, .hidden = true});
  if (r->window_) r->renderer_ = Engine::Gl::GlRenderer::Create(r->window_->IsGles());
  // Covers both failures: without a window, renderer_ was never set.
  if (!r->renderer_) {
    Engine::Log::Error("render-icons: no OpenGL ES 3.0 or GL 3.3 context to draw icons with");
    return nullptr;
  }
  return r;
}

std::vector<Vector3> PropIconRenderer::DrawnVertices(const GameObject& root) {
  std::vector<Vector3> points;
  for (auto* renderer : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
    // Parts that are not drawn must not widen the frame or shift its centre.
    if (!renderer->IsActiveAndEnabled()) continue;
    auto* filter = renderer->GetGameObject().GetComponent<Engine::MeshFilter>();
    const Engine::Mesh* mesh = filter ? filter->GetMesh() : nullptr;
    if (!mesh) continue;
    Engine::Matrix4x4 toWorld = renderer->GetTransform().LocalToWorldMatrix();
    for (Vector3 p : mesh->positions) points.push_back(toWorld.MultiplyPoint3x4(p));
  }
  return points;
}

bool PropIconRenderer::Render(const std::string& contentRoot, const std::string& templatePath, Engine::Screenshot& icon,
                              std::string& why) {
  // Local to the call, so the light, camera and prop of one icon do not carry over into the next.
  Engine::Runtime runtime;
  auto& db = runtime.Get<Engine::AssetDatabase>();
  db.SetContentRoot(contentRoot);
  db.SetLogErrors(false);  // returned in `why` instead
  Engine::AssetErrors errors;
  auto tmpl = std::static_pointer_cast<Engine::Template>(db.Load(typeid(Engine::Template), templatePath, &errors));
  if (!tmpl) {
    // Only the first load error is reported; the fallback text covers a null result without any
    // error.
    why = errors.empty() ? "\"" + templatePath + "\" is not a template" : errors.front().Format();
    return false;
  }
  Engine::RenderSettings& look = runtime.Get<Engine::RenderSettings>();
  look.fog = false;
  look.ambientLight = kAmbient;
  // Light and camera first: the prop's own, if it has any, come after them.
  CreateKeyLight();
  Engine::Camera& camera = CreateCamera();

  GameObject* prop = tmpl->Instantiate();
  std::vector<Vector3> points = prop ? DrawnVertices(*prop) : std::vector<Vector3>{};
  // Fit asserts that it has at least one point, so this check must come before it.
  if (points.empty()) {
    why = templatePath + ": the template draws no mesh (no enabled MeshRenderer with a MeshFilter mesh)";
    return false;
  }
  IconPose pose = IconFraming::Fit(points, IconFraming::ThreeQuarterView());
  camera.GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  camera.nearClipPlane = pose.nearClip;
  camera.farClipPlane = pose.farClip;

  Engine::Screenshot onBlack, onWhite;
  const int size = kIconSize * kSupersample;
  camera.backgroundColor = Color::Black();
  // Only the background colour may change between the two captures. Matte reads every difference
  // as transparency, so no frame is run and nothing is moved in between.
  bool drawn = renderer_->Capture(runtime, size, size, onBlack);
  camera.backgroundColor = Color::White();
  drawn = drawn && renderer_->Capture(runtime, size, size, onWhite);
  if (!drawn) {
    why = templatePath + ": the GL context failed while drawing it";
    return false;
  }
  icon = Downsample(Matte(onBlack, onWhite), kSupersample);
  return true;
}

// Worked pixel: (20, 100, 26) on black and (147, 227, 154) on white differ by 127, 127 and 128.
// The sum is 382, (382 + 1) / 3 is 127, and alpha becomes 128.
Engine::Screenshot PropIconRenderer::Matte(const Engine::Screenshot& onBlack, const Engine::Screenshot& onWhite) {
  assert(onBlack.width == onWhite.width && onBlack.height == onWhite.height);
  assert(onBlack.rgba.size() == onWhite.rgba.size());
  Engine::Screenshot out = onBlack;
  for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    // On black a pixel is c * a; on white c * a + (1 - a): the difference is
    // what shows of the background. The channels' mean evens out rounding.
    int shown = 0;
    // Rounding can make the white frame slightly darker than the black one; such a channel counts
    // as no difference.
    for (size_t c = 0; c < 3; ++c) shown += std::max(0, onWhite.rgba[i + c] - onBlack.rgba[i + c]);
    const int alpha = 255 - (shown + 1) / 3;
    out.rgba[i + 3] = static_cast<uint8_t>(alpha);
    // Premultiplied colour cannot exceed its alpha, so rounding excess is cut off here.
    for (size_t c = 0; c < 3; ++c) out.rgba[i + c] = std::min<uint8_t>(out.rgba[i + c], static_cast<uint8_t>(alpha));
  }
  return out;
}

// In a 2 x 2 block with one opaque pixel of red 200 and three clear ones, r is 200 and a is 255.
// Red stays 255 * 200 / 255 = 200, and alpha is 255 / 4, rounded to 64.
Engine::Screenshot PropIconRenderer::Downsample(const Engine::Screenshot& image, int factor) {
  assert(factor >= 1 && image.width % factor == 0 && image.height % factor == 0);
  Engine::Screenshot out;
  out.width = image.width / factor;
  out.height = image.height / factor;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  const float samples = static_cast<float>(factor * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;  // sums of premultiplied colour and of alpha, 0..255 each
      for (int sy = 0; sy < factor; ++sy)
        for (int sx = 0; sx < factor; ++sx) {
          size_t i = (static_cast<size_t>(y * factor + sy) * static_cast<size_t>(image.width) +
                      static_cast<size_t>(x * factor + sx)) * 4;
          r += image.rgba[i], g += image.rgba[i + 1], b += image.rgba[i + 2];
          a += image.rgba[i + 3];
        }
      uint8_t* o = &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
      // A wholly clear block has no colour to recover, and dividing by its alpha would divide by
      // zero.
      if (a <= 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Both sums cover the same samples, so the sample count cancels out for colour; only alpha
      // is divided by it.
      o[0] = ToByte(255.0f * r / a), o[1] = ToByte(255.0f * g / a), o[2] = ToByte(255.0f * b / a);
      o[3] = ToByte(a / samples);
    }
  return out;
}

}  // namespace Tools
