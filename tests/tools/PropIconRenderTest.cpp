// A prop drawn into its picker icon through the real renderer, off-screen,
// written to disk and loaded back as the game loads a sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ImageData.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Sdl.h"
#include "engine/ui/Sprite.h"
#include "game/GameTypes.h"
#include "support/TempFolder.h"
#include "tools/IconPixels.h"
#include "tools/icons/PropIconFiles.h"
#include "tools/icons/PropIconRenderer.h"

namespace IconTest {
namespace {

using Tools::PropIconFiles;
using Tools::PropIconRenderer;

// These three colours repeat the "color" values in the mesh JSON below, so the pixel counts search
// for the shades the parts were given. Change a colour in both places.
const Engine::Color kRed{0.9f, 0.12f, 0.1f, 1.0f};
const Engine::Color kBlue{0.1f, 0.25f, 0.9f, 1.0f};

const Engine::Color kGreen{0.15f, 0.8f, 0.2f, 1.0f};

// A prop standing far from its origin: a red crate with a blue ball on it
// and a pane of half-clear green glass beside them.
constexpr const char* kMesh = R"({"kind": "Mesh", "parts": [
  {"shape": "box", "size": [1, 0.6, 0.8], "position": [2.5, 0.3, -1.5], "color": [0.9, 0.12, 0.1]},
  {"shape": "sphere", "size": [0.5, 0.5, 0.5], "position": [2.5, 0.85, -1.5], "color": [0.1, 0.25, 0.9]}
]})";
constexpr const char* kGlassMesh = R"({"kind": "Mesh", "parts": [
  {"shape": "box", "size": [0.05, 0.8, 0.6], "position": [1.7, 0.4, -1.5], "color": [0.15, 0.8, 0.2]}]})";
// White keeps the mesh's own green; the alpha of 0.5 is what the 0.4 to 0.6 range in the first
// test looks for.
constexpr const char* kGlass = R"({"kind": "Material", "fields": {"color": [1, 1, 1, 0.5]}})";
constexpr const char* kProp = R"({"kind": "template", "name": "CrateBall", "components": [
  {"type": "MeshFilter", "fields": {"mesh": "meshes/crate_ball.mesh.json"}}, {"type": "MeshRenderer"}],
  "children": [{"name": "Glass", "components": [
    {"type": "MeshFilter", "fields": {"mesh": "meshes/glass.mesh.json"}},
    {"type": "MeshRenderer", "fields": {"material": "materials/glass.json"}}]}]})";
// Loads as a template but carries no components, so Render gets past loading and refuses it for
// its empty vertex list.
constexpr const char* kBare = R"({"kind": "template", "name": "Bare", "children": [{"name": "Empty"}]})";

// An ofstream creates no folders, so the parent comes first. The temporary stream closes at the
// end of its statement, so the file is complete before anything reads it.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

class PropIconRender : public ::testing::Test {
 protected:
  // One renderer, and so one GL context, serves the whole suite. release() hands it to the static
  // pointer, which TearDownTestSuite must delete; the pointer stays null when Create fails.
  static void SetUpTestSuite() {
    Game::RegisterAllTypes();
    renderer_ = PropIconRenderer::Create().release();
  }
  static void TearDownTestSuite() {
    // The renderer owns a window and its GL context, so it goes before SDL shuts down. Deleting
    // null does nothing.
    delete renderer_;
    renderer_ = nullptr;
    Engine::Platform::ShutdownSdl();
  }
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, which is why the tests use renderer_
    // without checking it.
    if (!renderer_) GTEST_SKIP() << "no OpenGL ES 3.0 or GL 3.3 context could be created (no display, no EGL)";
    Write(content.File("meshes/crate_ball.mesh.json"), kMesh);
    Write(content.File("meshes/glass.mesh.json"), kGlassMesh);
    Write(content.File("materials/glass.json"), kGlass);
    Write(content.File("props/test/CrateBall.json"), kProp);
    Write(content.File("props/test/Bare.json"), kBare);
  }

  static PropIconRenderer* renderer_;
  TempFolder content;
};
PropIconRenderer* PropIconRender::renderer_ = nullptr;

TEST_F(PropIconRender, APropBecomesACentredIconInItsOwnColoursOnAClearBackground) {
  Engine::Screenshot icon;
  std::string why;
  ASSERT_TRUE(renderer_->Render(content.Path(), "props/test/CrateBall.json", icon, why)) << why;
  // The output folder is kIconFolder under this content root, so the texture path inside the
  // sprite file resolves when it is loaded below.
  ASSERT_TRUE(PropIconFiles::Write(icon, content.File("sprites/props"), "props/test/CrateBall.json", why)) << why;

  // Loaded back from the files, as the picker loads it.
  Engine::Runtime rt;
  Engine::AssetDatabase& db = rt.Get<Engine::AssetDatabase>();
  db.SetContentRoot(content.Path());
  auto sprite = db.Load<Engine::Sprite>("sprites/props/crate_ball.sprite.json");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, "sprites/props/crate_ball.png");
  auto image = db.Load<Engine::ImageData>(sprite->texture);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 128);
  ASSERT_EQ(image->height, 128);

  IconPixels pixels{image->width, image->height, &image->rgba};
  // At a fill of 0.84 the prop's larger side spans about 107.5 of 128 pixels, leaving some 10 at
  // each end. The border of 6 and the size bounds of 96 and 117.76 below leave slack around that.
  EXPECT_TRUE(pixels.ClearBorder(6)) << "transparent around the prop";
  IconPixels::Box box = pixels.Drawn();
  ASSERT_FALSE(box.Empty());
  EXPECT_NEAR(box.CenterX(), 64.0f, 3.0f);
  EXPECT_NEAR(box.CenterY(), 64.0f, 3.0f);
  EXPECT_GT(box.Larger(), 128 * 0.75f) << "fills the frame";
  EXPECT_LT(box.Larger(), 128 * 0.92f) << "with a margin";
  EXPECT_GT(pixels.CountShadesOf(kRed), 400) << "the crate's red";
  EXPECT_GT(pixels.CountShadesOf(kBlue), 150) << "the ball's blue";
  EXPECT_GT(pixels.CountShadesOf(kGreen, 0.4f, 0.6f), 150) << "the glass: half clear, in its own green";
  EXPECT_GT(pixels.CountPartlyClear(), 40) << "smooth edges";
}

// The cases fail at different stages: no such file, a file of another kind, and a template without
// vertices.
TEST_F(PropIconRender, ATemplateThatDoesNotLoadOrDrawsNothingIsRefusedByName) {
  const struct {
    const char* path;
    const char* named;
  } cases[] = {
      {"props/test/Missing.json", "props/test/Missing.json"},
      {"meshes/crate_ball.mesh.json", "expected a \"template\" asset"},
      {"props/test/Bare.json", "props/test/Bare.json: the template draws no mesh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Engine::Screenshot icon;
    std::string why;
    EXPECT_FALSE(renderer_->Render(content.Path(), c.path, icon, why));
    EXPECT_NE(why.find(c.named), std::string::npos) << why;
    // Render assigns the icon only as its last step, so a refusal leaves it empty.
    EXPECT_TRUE(icon.rgba.empty());
  }
}

// The committed icons are what the tool draws from the props as they are now:
// a changed mesh without a new run of tools/render-icons fails here.
TEST_F(PropIconRender, TheShippedIconsAreUpToDateWithTheirProps) {
  const char* source = std::getenv("MH_SOURCE_DIR");
  const std::string root = std::string(source ? source : ".") + "/content";
  Engine::Runtime rt;
  Engine::AssetDatabase& db = rt.Get<Engine::AssetDatabase>();
  db.SetContentRoot(root);
  for (const std::string& prop : PropIconFiles::FindProps(root)) {
    SCOPED_TRACE(prop + " (run tools/render-icons and commit its icon)");
    Engine::Screenshot icon;
    std::string why;
    // A failed ASSERT ends the test at this prop, while the EXPECT at the end of the loop lets the
    // remaining props be checked too.
    ASSERT_TRUE(renderer_->Render(root, prop, icon, why)) << why;
    const std::string png = std::string(PropIconFiles::kIconFolder) + "/" + PropIconFiles::IconName(prop) + ".png";
    auto shipped = db.Load<Engine::ImageData>(png);
    ASSERT_TRUE(shipped);
    // The loop reads both buffers at the same offset, so their sizes must agree first.
    ASSERT_EQ(shipped->rgba.size(), icon.rgba.size());
    // Another GL driver may round a little differently: allow small differences.
    size_t differing = 0;
    for (size_t i = 0; i < icon.rgba.size(); i += 4) {
      int worst = 0;
      for (size_t c = 0; c < 4; ++c)
        worst = std::max(worst, std::abs(static_cast<int>(icon.rgba[i + c]) - static_cast<int>(shipped->rgba[i + c])));
      // A pixel counts once, by its worst channel: 200 against 230 is 30 apart and counts, 200
      // against 220 does not.
      differing += worst > 24;
    }
    // A 128 x 128 icon has 16384 pixels, so the limit is 163 and at most 162 may differ.
    EXPECT_LT(differing, icon.rgba.size() / 4 / 100) << "pixels that differ from the committed icon";
  }
}

}  // namespace
}  // namespace IconTest
