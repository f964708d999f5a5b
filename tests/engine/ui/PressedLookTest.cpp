/*
 * Checks how a button looks while it is held: darker and smaller during the press, back to its
 * rest colour and scale afterwards. Each press or release is queued and then delivered by a Step
 * before the look is read.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTypes.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PressedLook.h"
#include "engine/ui/UiTypes.h"
#include "UiFixture.h"

using namespace Engine;

namespace {

struct PressedLookTest : testing::Test {
  void SetUp() override {
    RegisterCoreTypes();
    RegisterUiTypes();
  }
  // Members are built in this order, before SetUp runs. The box needs the fixture's canvas, and
  // the button and the look are added to the box's object.
  UiTest::UiFixture f;
  Image& image = f.Box("Button", {540, 960}, {400, 200});
  Button* button = image.GetGameObject().AddComponent<Button>();
  PressedLook* look = image.GetGameObject().AddComponent<PressedLook>();
};

TEST_F(PressedLookTest, HoldingTheButtonDarkensAndShrinksItUntilTheRelease) {
  // Unequal channels show that the tint multiplies: green goes from 1.0 to 0.82 and red from 0.2
  // to 0.164, while alpha stays at 1.
  image.SetColor({0.2f, 1.0f, 0.5f, 1.0f});
  int clicks = 0;
  button->OnClick.Subscribe([&] { ++clicks; });
  f.Pointer().Press({540, 960});
  f.Step();
  EXPECT_TRUE(look->IsPressed());
  EXPECT_NEAR(image.GetColor().g, 0.82f, 1e-5f);
  EXPECT_NEAR(image.GetColor().r, 0.2f * 0.82f, 1e-5f);
  EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
  EXPECT_NEAR(image.GetTransform().LocalScale().x, 0.94f, 1e-5f);
  f.Pointer().Release({540, 960});
  f.Step();
  EXPECT_FALSE(look->IsPressed());
  EXPECT_EQ(image.GetColor(), Color(0.2f, 1.0f, 0.5f, 1.0f));
  EXPECT_EQ(image.GetTransform().LocalScale(), Vector3::One());
  EXPECT_EQ(clicks, 1) << "the click still reaches the button";
}

TEST_F(PressedLookTest, ARemovedPressOrADeadButtonLeavesNoTrace) {
  // Disabled while held: the rest look comes back at once.
  f.Pointer().Press({540, 960});
  f.Step();
  ASSERT_TRUE(look->IsPressed());
  // No step follows before the checks, so the restore has to happen within this call.
  look->SetEnabled(false);
  EXPECT_EQ(image.GetColor(), Color::White());
  EXPECT_EQ(image.GetTransform().LocalScale(), Vector3::One());
  // Ends the held press, so that the next one starts afresh.
  f.Pointer().Release({540, 960});
  f.Step();
  // A button that is not interactable shows no press.
  look->SetEnabled(true);
  button->interactable = false;
  f.Pointer().Press({540, 960});
  f.Step();
  EXPECT_FALSE(look->IsPressed());
  EXPECT_EQ(image.GetColor(), Color::White());
}

}  // namespace
