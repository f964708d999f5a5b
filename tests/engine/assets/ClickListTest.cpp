/*
 * One press of a button runs every call in its click list, and the Door methods leave a trace that
 * they ran.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/MethodRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

using namespace Engine;

namespace {
struct Door : Component {
  int opened = 0;
  int lastWidth = 0;
  void Open() { ++opened; }
  void OpenWide(int32_t w) { lastWidth = w; }
};
}  // namespace

// A method registered once for bound calls also serves a button's click list.
TEST(ClickList, MethodsOfTheMethodRegistryAnswerButtonClicks) {
  RegisterAssetTypes();
  RegisterType<Door>("ClickListDoor");
  MethodRegistry::Register<Door>("ClickListDoor", "Open", &Door::Open);
  MethodRegistry::Register<Door>("ClickListDoor", "OpenWide", &Door::OpenWide);
  Runtime runtime;
  GameObject* go = GameObject::Create("Door");
  Door* door = go->AddComponent<Door>();
  Button* button = GameObject::Create("Button")->AddComponent<Button>();
  button->onClick.push_back(ActionCall{go, "", "Open", ""});
  // The argument is the text "3" and arrives in OpenWide as the number 3. As lastWidth starts at
  // 0, the check covers both the lookup and the conversion.
  button->onClick.push_back(ActionCall{go, "ClickListDoor", "OpenWide", "3"});
  button->Press();
  EXPECT_EQ(door->opened, 1);
  EXPECT_EQ(door->lastWidth, 3);
}
