// The shipped picker templates: loaded from the content folder with the
// game's types, their buttons' click lists reach TemplateButton.Button_Click,
// the clips the code names are there, and the Park icons load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "game/CoinWorld.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"

namespace CoinTest {
namespace {

using Game::Disguise::ProcessTemplate;
using Game::Disguise::SpriteSettings;

// The parameter is the number of buttons. It picks the template file and sets how many buttons and
// icons are expected.
class ShippedPicker : public ::testing::TestWithParam<int> {
 protected:
  // The content folder is taken from MH_SOURCE_DIR, or from the current directory when that is
  // unset. The null check comes first because a std::string must not be built from a null pointer.
  ShippedPicker() : db(std::string(std::getenv("MH_SOURCE_DIR") ? std::getenv("MH_SOURCE_DIR") : ".") + "/content") {}

  // Loads a real sprite, unlike an icon made in memory. A failed load is reported with the name
  // but does not stop the test, so several missing icons show up in one run.
  SpriteSettings Icon(const std::string& name) {
    SpriteSettings s;
    s.sprite = Engine::AssetRef<Engine::Sprite>(db.Load<Engine::Sprite>("sprites/props/" + name + ".sprite.json"),
                                                "sprites/props/" + name + ".sprite.json");
    EXPECT_TRUE(s.sprite) << name;
    return s;
  }

  CoinWorld w;
  Engine::AssetDatabase db;
};

TEST_P(ShippedPicker, ARowOfButtonsThatSelectsClearsAndHides) {
  const int count = GetParam();
  auto tmpl = db.Load<Engine::Template>("ui/picker/DisguisePicker" + std::to_string(count) + ".json");
  ASSERT_TRUE(tmpl);
  Engine::GameObject* go = tmpl->Instantiate(&NewCanvas());
  auto* picker = go->GetComponent<ProcessTemplate>();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->buttons.size(), static_cast<size_t>(count));
  ASSERT_NE(picker->processAnimation.Get(), nullptr);
  // Checked before Init and before any frame has run, so the show clip must have been started by
  // instantiating the template.
  EXPECT_TRUE(picker->processAnimation->IsPlaying("GridShow")) << "a new picker comes into view by itself";

  // Buttons take these names in order, so a parameter above 3 would read past the end of the list.
  const std::vector<std::string> park = {"bush", "trash_bin", "traffic_cone"};
  std::vector<SpriteSettings> icons;
  for (int i = 0; i < count; ++i) icons.push_back(Icon(park[static_cast<size_t>(i)]));
  picker->Init(icons);
  std::vector<int32_t> reports;
  picker->OnSelectButton.Subscribe([&](int32_t index) { reports.push_back(index); });
  for (int i = 0; i < count; ++i) {
    auto* button = picker->buttons[static_cast<size_t>(i)].Get();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->checkBoxAnimation.Get(), nullptr);
    EXPECT_TRUE(button->checkBoxAnimation->HasClip("ButtonPropPressIn"));
    EXPECT_TRUE(button->checkBoxAnimation->HasClip("ButtonPropPressOut"));
    ASSERT_NE(button->icon.Get(), nullptr);
    EXPECT_EQ(button->icon->sprite.Get(), icons[static_cast<size_t>(i)].sprite.Get());
  }
  // Taps go to screen positions, so the layout has to settle first.
  w.RunFor(0.5f);  // laid out and shown

  const Engine::GameObject& last = picker->buttons.back()->GetGameObject();
  const Engine::GameObject& first = picker->buttons.front()->GetGameObject();
  Tap(w.rt, last);
  Tap(w.rt, first);
  Tap(w.rt, first);
  // With three buttons the taps report 2, 0 and -1: select the last, move to the first, clear it.
  EXPECT_EQ(reports, (std::vector<int32_t>{count - 1, 0, -1}));
  Tap(w.rt, last);
  // Gives the press clip time to finish before the alphas are read. The limits 0.95 and 0.05 leave
  // a little room around fully shown and fully hidden.
  w.RunFor(0.3f);
  Engine::Transform* check = last.GetTransform().Find("Check");
  ASSERT_NE(check, nullptr);
  EXPECT_GT(check->GetGameObject().GetComponent<Engine::Image>()->Alpha(), 0.95f) << "the checked face shows";
  EXPECT_LT(first.GetTransform().Find("Check")->GetGameObject().GetComponent<Engine::Image>()->Alpha(), 0.05f);

  Engine::Ref<ProcessTemplate> alive = picker;
  picker->Complete();
  EXPECT_TRUE(picker->processAnimation->IsPlaying("GridHide"));
  // At 0.5 s the hide clip has finished but `go` still exists, so its alpha can be read. The next
  // 1.6 s bring the total to 2.1 s, past the 2 s delay.
  w.RunFor(0.5f);
  EXPECT_LT(Engine::CanvasGroup::EffectiveAlpha(*go), 0.05f) << "hidden";
  w.RunFor(1.6f);
  EXPECT_EQ(alive.Get(), nullptr) << "removed destroyDelay (2 s) after completing";
  // Four taps gave four reports; completing and removing the picker added none.
  EXPECT_EQ(reports.size(), 4u);
}

// A further value here needs a DisguisePicker template with that number of buttons and enough
// names in `park`.
INSTANTIATE_TEST_SUITE_P(OptionCounts, ShippedPicker, ::testing::Values(2, 3));

}  // namespace
}  // namespace CoinTest
