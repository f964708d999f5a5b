#include "engine/render/DemoScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"

namespace Engine {
namespace {

// Draws the demo's caption each frame, centred near the top of the screen,
// white over a soft shadow. Stand-in until the interface canvas draws texts.
class DemoCaption : public Component {
 public:
  std::shared_ptr<Font> font;
  void OnLateFrame() override {
    if (!font) return;
    Rect box = DemoScene::CaptionRect(Screen::Width(), Screen::Height());
    float size = box.height;
    float width = font->MeasureWidth(DemoScene::kCaption, size);
    Vector2 baseline{box.Center().x - width * 0.5f, box.y + (box.height - font->Ascent(size)) * 0.5f};
    ScreenDrawList& list = ScreenDrawList::Of(Runtime::Current());
    font->Draw(list, DemoScene::kCaption, baseline + Vector2{3, -3}, size, Color(0.1f, 0.15f, 0.3f, 0.5f));
    font->Draw(list, DemoScene::kCaption, baseline, size, Color::White());
  }
};

GameObject* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, Vector3 pos, Vector3 euler = {},
                 std::shared_ptr<Material> material = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform().SetLocalPosition(pos);
  go->GetTransform().SetLocalEulerAngles(euler);
  go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  auto* r = go->AddComponent<MeshRenderer>();
  if (material) r->SetMaterial(std::move(material));
  return go;
}

}  // namespace

Rect DemoScene::CaptionRect(int screenWidth, int screenHeight) {
  float h = static_cast<float>(screenHeight) / 16.0f;
  return {static_cast<float>(screenWidth) * 0.1f, static_cast<float>(screenHeight) * 0.86f, static_cast<float>(screenWidth) * 0.8f, h};
}

GameObject* DemoScene::Build(const std::string& contentDir) {
  const Color sky{0.49f, 0.74f, 0.93f, 1.0f};
  RenderSettings& look = PerRuntime<RenderSettings>();
  look.fogColor = sky;
  look.fogStart = 18.0f;
  look.fogEnd = 45.0f;

  GameObject* root = GameObject::Create("Demo");
  Transform* r = &root->GetTransform();

  // Ground: a small floating stage (the corners of the view show the sky), a
  // path of tiles between two low walls, a bush and a traffic cone.
  Part("Floor", r, PrimitiveMesh::Box({6.4f, 0.4f, 24}, {0.48f, 0.78f, 0.42f}), {0, -0.2f, 10.5f});
  for (int i = 0; i < 6; ++i) {
    Color tile = (i % 2) ? Color{0.93f, 0.86f, 0.70f} : Color{0.80f, 0.70f, 0.55f};
    Part("Tile", r, PrimitiveMesh::Box({3.6f, 0.1f, 3.6f}, tile), {0, 0.05f, 0.5f + 3.8f * static_cast<float>(i)});
  }
  Part("WallLeft", r, PrimitiveMesh::Box({0.4f, 1.0f, 24}, {0.85f, 0.55f, 0.45f}), {-2.8f, 0.5f, 10.5f});
  Part("WallRight", r, PrimitiveMesh::Box({0.4f, 1.0f, 24}, {0.85f, 0.55f, 0.45f}), {2.8f, 0.5f, 10.5f});
  Part("Bush", r, PrimitiveMesh::Sphere(0.6f, {0.25f, 0.6f, 0.3f}, 10, 6), {-1.9f, 0.5f, 6});
  std::shared_ptr<Mesh> cone;
  if (!contentDir.empty()) cone = MeshFile::Load(contentDir + "/meshes/traffic_cone.mesh.json");
  if (cone)
    Part("Cone", r, cone, {1.4f, 0.1f, 3});
  else
    Part("Cone", r, PrimitiveMesh::Cone(0.35f, 0.8f, {1.0f, 0.45f, 0.1f}, 10), {1.4f, 0.5f, 3});

  // The thief: dark outfit, a striped top, a mask band.
  GameObject* thief = GameObject::Create("Thief", r);
  Transform* t = &thief->GetTransform();
  const Color dark{0.16f, 0.17f, 0.22f}, stripe{0.95f, 0.95f, 0.95f}, skin{0.96f, 0.78f, 0.62f};
  Part("LegLeft", t, PrimitiveMesh::Capsule(0.13f, 0.8f, dark, 8), {-0.15f, 0.4f, 0});
  Part("LegRight", t, PrimitiveMesh::Capsule(0.13f, 0.8f, dark, 8), {0.15f, 0.4f, 0});
  Part("Body", t, PrimitiveMesh::Cylinder(0.3f, 0.7f, dark, 10), {0, 1.1f, 0});
  Part("Stripe", t, PrimitiveMesh::Cylinder(0.31f, 0.12f, stripe, 10), {0, 1.2f, 0});
  Part("ArmLeft", t, PrimitiveMesh::Capsule(0.09f, 0.65f, dark, 8), {-0.4f, 1.1f, 0}, {0, 0, -12});
  Part("ArmRight", t, PrimitiveMesh::Capsule(0.09f, 0.65f, dark, 8), {0.4f, 1.1f, 0}, {0, 0, 12});
  Part("Head", t, PrimitiveMesh::Sphere(0.25f, skin, 10, 7), {0, 1.68f, 0});
  Part("Mask", t, PrimitiveMesh::Cylinder(0.255f, 0.09f, dark, 10), {0, 1.72f, 0});
  Part("Bag", t, PrimitiveMesh::Box({0.4f, 0.45f, 0.2f}, {0.55f, 0.4f, 0.25f}), {0, 1.15f, -0.35f});

  GameObject* sun = GameObject::Create("Sun", r);
  sun->GetTransform().SetLocalEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  // The camera follows the thief from behind and above.
  GameObject* cam = GameObject::Create("Main Camera", r);
  cam->SetTag("MainCamera");
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = sky;
  camera->fieldOfView = 50.0f;
  GameObject* rig = GameObject::Create("WalkCamera", r);
  auto* vcam = rig->AddComponent<VirtualCamera>();
  vcam->fieldOfView = 50.0f;
  vcam->follow = t;
  vcam->followOffset = {0, 5.5f, -7.0f};
  vcam->followDamping = 0.5f;
  GameObject* aim = GameObject::Create("Aim", t);
  aim->GetTransform().SetLocalPosition({0, 1.0f, 2.5f});
  vcam->lookAt = &aim->GetTransform();

  if (!contentDir.empty()) {
    if (auto font = Font::Load(contentDir + "/fonts/DejaVuSans.ttf")) root->AddComponent<DemoCaption>()->font = std::move(font);
  }
  return root;
}

}  // namespace Engine
