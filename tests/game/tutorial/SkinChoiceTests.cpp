/*
 * Follows a skin choice from the screen to the canvas's events and on into the stored preferences.
 * The fixture instantiates a small canvas from a template in memory, hooks counters to its events
 * and opens the start screen. The tests then call the screen's methods directly, without any
 * buttons, and compare what arrived. Choosing and applying are separate steps: a choice is
 * reported at once, and the stored value is read after Apply.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "game/mechanics/tutorial/SelectSkinScreen.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"

using namespace FlowTest;
using Game::Tutorial::SelectSkinScreen;
using Game::Tutorial::TutorialCanvas;

namespace {

// A tutorial canvas whose first-run start screen is the skin screen, with its
// apply button hidden.
struct SkinChoice : testing::Test {
  Install install;
  Engine::Runtime runtime;
  TutorialCanvas* canvas = nullptr;
  SelectSkinScreen* screen = nullptr;
  Engine::GameObject* applyButton = nullptr;
  std::vector<int> selected;
  int applied = 0;

  void SetUp() override {
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("ui/Canvas.json", R"({"kind": "template", "name": "Canvas",
      "components": [{"type": "TutorialCanvas", "fields": {"mainStartScreen": "Skins", "firstStartScreen": "Skins"}}],
      "children": [
        {"name": "Skins", "active": false, "components": [{"type": "SelectSkinScreen", "fields": {
          "hasStartAnimation": false, "buttonSelectSkin": "Skins/Apply"}}],
         "children": [{"name": "Apply", "active": false}]}]})");
    auto tpl = db.Load<Engine::Template>("ui/Canvas.json");
    ASSERT_NE(tpl, nullptr);
    canvas = tpl->InstantiateAs<TutorialCanvas>();
    ASSERT_NE(canvas, nullptr);
    Engine::Transform* skins = canvas->GetTransform().Find("Skins");
    ASSERT_NE(skins, nullptr);
    screen = skins->GetGameObject().GetComponent<SelectSkinScreen>();
    ASSERT_NE(screen, nullptr);
    applyButton = &skins->Find("Apply")->GetGameObject();
    // Subscribed before Init and ShowStartScreen, so a choice reported while the screen merely
    // opens would land in the list and break the exact comparison in the test.
    canvas->OnSelectSkin.Subscribe([this](int i) { selected.push_back(i); });
    canvas->OnApply.Subscribe([this] { ++applied; });
    canvas->Init(true);
    canvas->ShowStartScreen();
  }
};

TEST_F(SkinChoice, ChoicesReachTheCanvasOnceEachAndApplyStoresTheChoice) {
  EXPECT_FALSE(applyButton->ActiveSelf());
  screen->SelectSkin(0);
  EXPECT_TRUE(applyButton->ActiveSelf());
  screen->SelectSkin(1);
  screen->SelectSkin(1);  // the skin already chosen changes nothing
  EXPECT_EQ(selected, (std::vector<int>{0, 1}));
  EXPECT_EQ(applied, 0);
  screen->Apply();
  EXPECT_EQ(applied, 1);
  // Skin 1 was chosen last, so the male flag is stored as 0.
  EXPECT_EQ(install.Int("IsMaleSkin"), 0);
}

TEST_F(SkinChoice, ApplyingTheMaleSkinStoresTrue) {
  // Starts from the opposite value, so the 1 read at the end cannot be left over from before.
  install.store->SetInt("IsMaleSkin", 0);
  screen->SelectSkin(0);
  screen->Apply();
  EXPECT_EQ(install.Int("IsMaleSkin"), 1);
}

}  // namespace
