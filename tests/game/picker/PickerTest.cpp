// The disguise picker: a row of toggles that selects one option or none,
// reported as one integer per tap. Buttons are tapped as a finger would:
// the pointer reaches the Button widget, whose click list calls
// TemplateButton.Button_Click through the call records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BoundCall.h"
#include "engine/ui/Button.h"
#include "game/CoinWorld.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"
#include "game/mechanics/disguise/picker/TemplateButton.h"

namespace CoinTest {
namespace {

using Game::Disguise::ProcessTemplate;
using Game::Disguise::SpriteSettings;
using Game::Disguise::TemplateButton;

// TemplateButton looks its clips up by these names: the first plays when a button becomes checked,
// the second when it is released.
constexpr const char* kIn = "ButtonPropPressIn";
constexpr const char* kOut = "ButtonPropPressOut";

// A picker of `count` buttons side by side under an overlay canvas, each with
// its clip player, icon image and Button widget bound to Button_Click.
class Picker : public ::testing::Test {
 protected:
  // Builds and wires the whole picker but does not call Init, so a test can still change the icons
  // or buttons first. Index i means the same button in `objects`, `icons` and picker->buttons, and
  // the tests rely on that.
  void Build(int count, bool withClips = true) {
    Engine::RectTransform& root = NewRect("Picker", &canvas);
    root.SetSizeDelta({1000, 300});
    pickerObject = &root.GetGameObject();
    picker = pickerObject->AddComponent<ProcessTemplate>();
    picker->processAnimation = AddClips(*pickerObject, {"GridShow", "GridHide"});
    for (int i = 0; i < count; ++i) {
      Engine::GameObject& go = NewTappable("Button" + std::to_string(i), root);
      auto& rect = static_cast<Engine::RectTransform&>(go.GetTransform());
      // Centres lie 300 apart and buttons are 200 wide, which leaves gaps of 100, so a tap hits
      // one button. Three buttons sit at -300, 0 and 300 and cover -400 to 400, inside the 1000
      // wide root.
      rect.SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(i), 0});
      rect.SetSizeDelta({200, 200});
      auto* button = go.AddComponent<TemplateButton>();
      if (withClips) button->checkBoxAnimation = AddClips(go, {kIn, kOut});
      Engine::Image* iconImage =
          Engine::GameObject::Create("Icon", &go.GetTransform())->AddComponent<Engine::Image>();
      button->icon = iconImage;
      // The click target is bound by name, as in a content file, so a tap also exercises the
      // lookup of Button_Click and not just the method.
      go.AddComponent<Engine::Button>()->onClick = {Engine::BoundCall{&go, "TemplateButton.Button_Click", {}}};
      picker->buttons.emplace_back(button);
      objects.push_back(&go);
    }
    for (int i = 0; i < count; ++i) icons.push_back(Icon("sprites/prop" + std::to_string(i) + ".sprite.json"));
  }

  // Makes an empty sprite in memory under the given path; no file is read. The tests compare
  // sprite pointers, so it matters only that each icon has its own object.
  static SpriteSettings Icon(std::string path) {
    SpriteSettings s;
    s.sprite = Engine::AssetRef<Engine::Sprite>(std::make_shared<Engine::Sprite>(), std::move(path));
    return s;
  }

  // Init keeps the existing OnSelectButton subscribers. Calling this twice without clearing them
  // would record each selection twice.
  void InitAndListen() {
    picker->Init(icons);
    picker->OnSelectButton.Subscribe([this](int32_t index) { reports.push_back(index); });
  }

  TemplateButton* ButtonAt(int i) const { return picker->buttons[static_cast<size_t>(i)].Get(); }
  Engine::ClipPlayer* ClipsOf(int i) const { return ButtonAt(i)->checkBoxAnimation.Get(); }
  std::vector<bool> Checked() const {
    std::vector<bool> out;
    for (const auto& b : picker->buttons) out.push_back(b->IsChecked());
    return out;
  }

  CoinWorld w;
  // Members are initialised in declaration order, so the world `w` above exists before NewCanvas()
  // runs. Keep this order.
  Engine::RectTransform& canvas = NewCanvas();
  Engine::GameObject* pickerObject = nullptr;
  ProcessTemplate* picker = nullptr;
  std::vector<Engine::GameObject*> objects;
  std::vector<SpriteSettings> icons;
  std::vector<int32_t> reports;
};

// One row of the tap table. `reported` has one entry per tap, with -1 for a tap that clears the
// selection; `checkedAfter` is the state after the last tap.
struct TapCase {
  const char* name;
  std::vector<int> taps;
  std::vector<int32_t> reported;
  std::vector<bool> checkedAfter;
};

TEST_F(Picker, TapSequencesReportTheSelectionAndLeaveAtMostOneButtonChecked) {
  const TapCase cases[] = {
      {"select, reselect, clear", {0, 1, 1}, {0, 1, -1}, {false, false, false}},
      {"tap the same twice", {0, 0}, {0, -1}, {false, false, false}},
      {"walk along the row and back", {0, 1, 2, 0}, {0, 1, 2, 0}, {true, false, false}},
      {"select after a clear", {1, 1, 2}, {1, -1, 2}, {false, false, true}},
      {"reselect then clear the new one", {2, 0, 0, 1}, {2, 0, -1, 1}, {false, true, false}},
  };
  // The picker is built once and shared by the rows, so Init must also undo what the row before
  // left behind. "walk along the row and back" ends with button 0 checked, yet the next row has to
  // start from -1.
  Build(3);
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    // Removes the listener of the previous row, which InitAndListen would otherwise double.
    picker->OnSelectButton.Clear();
    InitAndListen();
    EXPECT_EQ(picker->LastSelectedIndex(), -1);
    for (int i : c.taps) Tap(w.rt, *objects[static_cast<size_t>(i)]);
    EXPECT_EQ(reports, c.reported);
    EXPECT_EQ(Checked(), c.checkedAfter);
    // The last report and the stored index must agree. back() needs a row with at least one tap.
    EXPECT_EQ(picker->LastSelectedIndex(), c.reported.back());
  }
}

TEST_F(Picker, ReselectingPlaysTheReleaseOnThePreviousButtonWithoutReenteringTheSelection) {
  Build(2);
  InitAndListen();
  std::vector<TemplateButton*> raisedBy;
  // Added after Init, beside the picker's own subscription.
  for (int i = 0; i < 2; ++i) ButtonAt(i)->OnChangeState.Subscribe([&](TemplateButton* b) { raisedBy.push_back(b); });

  Tap(w.rt, *objects[0]);
  EXPECT_TRUE(ClipsOf(0)->IsPlaying(kIn));
  Tap(w.rt, *objects[1]);
  EXPECT_TRUE(ClipsOf(1)->IsPlaying(kIn));
  EXPECT_TRUE(ClipsOf(0)->IsPlaying(kOut)) << "the released button plays its unchecked clip";
  EXPECT_EQ(raisedBy, (std::vector<TemplateButton*>{ButtonAt(0), ButtonAt(1)}))
      << "unchecking the previous button raises nothing";
  EXPECT_EQ(reports, (std::vector<int32_t>{0, 1}));
  // The count shows that selecting index 1 was handled once; releasing button 0 did not run the
  // selection a second time.
  EXPECT_EQ(w.log.Count("<color=#FFEB04>Select   1</color>"), 1u);
}

TEST_F(Picker, AnInactiveButtonIgnoresTapsAndTheOthersStillWork) {
  Build(2);
  InitAndListen();
  ButtonAt(0)->SetActive(false);
  // Clears whatever clip is playing, so a press clip seen afterwards can only come from the tap.
  ClipsOf(0)->Stop();
  Tap(w.rt, *objects[0]);
  EXPECT_FALSE(ButtonAt(0)->IsChecked());
  EXPECT_FALSE(ClipsOf(0)->IsPlaying(kIn));
  EXPECT_TRUE(reports.empty());
  Tap(w.rt, *objects[1]);
  EXPECT_EQ(reports, (std::vector<int32_t>{1}));
}

TEST_F(Picker, AButtonWithoutAClipPlayerStillTogglesAndReports) {
  Build(2, /*withClips=*/false);
  InitAndListen();
  // Tapping 1 and then 0 checks two buttons and releases one, so both clip paths run with no clip
  // player set.
  Tap(w.rt, *objects[1]);
  Tap(w.rt, *objects[0]);
  EXPECT_EQ(reports, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false}));
}

TEST_F(Picker, ButtonInitUnchecksShowsTheIconAndDropsSubscribers) {
  Build(1);
  TemplateButton* button = ButtonAt(0);
  int raised = 0;
  button->OnChangeState.Subscribe([&](TemplateButton*) { ++raised; });
  // This happens while the first listener is still subscribed, so the final count of 0 also shows
  // that SetState raises nothing.
  button->SetState(true);
  EXPECT_TRUE(ClipsOf(0)->IsPlaying(kIn));

  // The button is checked at this point, so Init has a state to undo and plays the release clip.
  button->Init(icons[0]);
  EXPECT_FALSE(button->IsChecked());
  EXPECT_TRUE(ClipsOf(0)->IsPlaying(kOut));
  EXPECT_EQ(button->icon->sprite.Get(), icons[0].sprite.Get());
  Tap(w.rt, *objects[0]);
  EXPECT_TRUE(button->IsChecked());
  EXPECT_EQ(raised, 0) << "Init removed the earlier subscriber";

  // The state setters change the look only, never raise.
  button->OnChangeState.Subscribe([&](TemplateButton*) { ++raised; });
  // The tap above left the button checked, so the toggle goes from true to false.
  button->ToogleChecked();
  EXPECT_FALSE(button->IsChecked());
  EXPECT_TRUE(ClipsOf(0)->IsPlaying(kOut));
  button->ChangeChecked(true);
  EXPECT_FALSE(button->IsChecked()) << "ChangeChecked plays a clip and keeps the state";
  EXPECT_TRUE(ClipsOf(0)->IsPlaying(kIn));
  EXPECT_EQ(raised, 0);
}

TEST_F(Picker, InitAgainStartsFromNoSelection) {
  Build(2);
  InitAndListen();
  Tap(w.rt, *objects[1]);
  picker->Init(icons);  // the stage's subscriber stays, the buttons are unchecked
  EXPECT_EQ(Checked(), (std::vector<bool>{false, false}));
  // Had the picker kept index 1 as its selection, this tap would count as a second tap on the same
  // button and report -1.
  Tap(w.rt, *objects[1]);
  EXPECT_EQ(reports, (std::vector<int32_t>{1, 1})) << "the first tap after Init selects, it does not clear";
  EXPECT_TRUE(ButtonAt(1)->IsChecked());
}

TEST_F(Picker, CompletionHidesStopsTapsAndRemovesThePickerAfterTheDelay) {
  Build(2);
  InitAndListen();
  Tap(w.rt, *objects[0]);
  ASSERT_EQ(reports, (std::vector<int32_t>{0}));
  EXPECT_FLOAT_EQ(picker->destroyDelay, 2.0f);

  // A Ref reads as null once its object is destroyed, which the raw `picker` pointer cannot show.
  // After the last run below, `picker` and the ButtonAt helpers must not be used.
  Engine::Ref<ProcessTemplate> alive = picker;
  picker->Complete();
  EXPECT_TRUE(picker->processAnimation->IsPlaying("GridHide"));
  EXPECT_FALSE(ButtonAt(0)->IsActive());
  EXPECT_FALSE(ButtonAt(1)->IsActive());
  EXPECT_TRUE(ButtonAt(0)->IsChecked()) << "the checked look stays as it was";

  // Taps both an unchecked and the checked button: neither a new selection nor a clear may get
  // through after completion.
  Tap(w.rt, *objects[1]);
  Tap(w.rt, *objects[0]);
  EXPECT_EQ(reports, (std::vector<int32_t>{0}));
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false}));

  // 1.9 s and then 0.2 s more bracket the 2 s delay: the picker still exists at 1.9 s and is gone
  // by 2.1 s.
  w.RunFor(1.9f);
  EXPECT_NE(alive.Get(), nullptr);
  w.RunFor(0.2f);
  EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(Picker, CompletionDropsSubscribersEvenWhenAButtonIsCalledDirectly) {
  Build(2);
  InitAndListen();
  picker->Complete();
  // Complete switched the button off. With it on again the tap does change its state, so the empty
  // report list shows that the link to the stage is cut, not that the tap was ignored.
  ButtonAt(0)->SetActive(true);  // even a button switched back on reaches no stage
  Tap(w.rt, *objects[0]);
  EXPECT_TRUE(ButtonAt(0)->IsChecked());
  EXPECT_TRUE(reports.empty());
}

TEST_F(Picker, FewerIconsThanButtonsHidesTheSpareButtons) {
  Build(3);
  icons.pop_back();
  InitAndListen();
  EXPECT_TRUE(w.log.Contains("has 3 buttons but only 2 icons"));
  EXPECT_FALSE(objects[2]->ActiveSelf());
  EXPECT_FALSE(ButtonAt(2)->IsActive());
  // Press runs the click list without a pointer, so hiding the object is not enough to stop it.
  // The button's own inactive state has to, and index 2 stays out of the reports.
  objects[2]->GetComponent<Engine::Button>()->Press();  // even a call from elsewhere
  Tap(w.rt, *objects[1]);
  EXPECT_EQ(reports, (std::vector<int32_t>{1}));

  icons.push_back(Icon("sprites/prop2.sprite.json"));
  // Calls Init directly instead of InitAndListen because the first listener is still subscribed.
  // That is why the list goes on from {1} to {1, 2}.
  picker->Init(icons);  // set up again with an icon for every button
  EXPECT_TRUE(objects[2]->ActiveSelf());
  Tap(w.rt, *objects[2]);
  EXPECT_EQ(reports, (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace CoinTest
