// The small interface controls: buttons that can be switched off for good,
// the check box, the tap area, the hand cursor and the loading ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/BoundCall.h"
#include "engine/core/PointerInput.h"
#include "engine/tween/TweenManager.h"
#include "game/CoinWorld.h"
#include "game/ui/AnimationButton.h"
#include "game/ui/HandUI.h"
#include "game/ui/Loading.h"
#include "game/ui/Orlix_CheckBox.h"
#include "game/ui/TapArea.h"

namespace CoinTest {
namespace {

using Game::UI::Indicator::Loading;
using Game::UI::UIElements::Buttons::AnimationButton;
using Game::UI::UIElements::Buttons::Orlix_CheckBox;

// Each bound call to "GameObject.SetActive" on a marker object is visible as
// its active flag; a list of markers records which calls ran.
class ShellControls : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the world and its runtime exist before NewCanvas
  // creates an object in them. Keep this one first.
  CoinWorld w;
  Engine::RectTransform& canvas = NewCanvas();
};

TEST_F(ShellControls, AnimationButtonRunsItsActionsThenPlaysUntilSwitchedOffForGood) {
  Engine::GameObject& go = NewTappable("Button", canvas);
  auto* button = go.AddComponent<AnimationButton>();
  Engine::GameObject* marker = Engine::GameObject::Create("Marker");
  // The marker starts hidden and the bound call passes true, so seeing it active proves that the
  // action ran.
  marker->SetActive(false);
  Engine::MethodArgument on;
  on.boolValue = true;
  button->onClickActions = {Engine::BoundCall{marker, "GameObject.SetActive", on}};
  button->clickAnimation = AddClips(go, {"Press"});
  button->clickAnimationName = "Press";

  Tap(w.rt, go);
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_TRUE(button->clickAnimation->IsPlaying("Press"));

  // Clear both traces of the first tap. Otherwise the marker would still be active, and the clip
  // could still be playing, when the second tap is checked.
  marker->SetActive(false);
  button->clickAnimation->Stop();
  // Switching off is one-way: the later call with true leaves the button inactive. A caller that
  // wants only a pause can't use this method for it.
  button->SetButtonActive(false);
  button->SetButtonActive(true);
  EXPECT_FALSE(button->IsActive());
  Tap(w.rt, go);
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_FALSE(button->clickAnimation->IsPlaying("Press"));
}

TEST_F(ShellControls, CheckBoxFollowsItsStateAndRaisesOnlyOnTaps) {
  Engine::GameObject& go = NewTappable("Box", canvas);
  auto* box = go.AddComponent<Orlix_CheckBox>();
  box->checkMark = Engine::GameObject::Create("Mark");
  box->checkBoxAnimation = AddClips(go, {"On", "Off"});
  box->selectAnimation = "On";
  box->deselectAnimation = "Off";
  std::vector<bool> raised;
  // Subscribed before Init on purpose, to show that Init empties the event. Code that wants to
  // hear taps has to subscribe after Init.
  box->ChangeState.Subscribe([&](Orlix_CheckBox* b) { raised.push_back(b->IsChecked()); });

  box->Init(false);  // drops the subscriber above
  EXPECT_FALSE(box->checkMark->ActiveSelf());
  EXPECT_TRUE(box->checkBoxAnimation->IsPlaying("Off"));
  // With nobody listening the tap still flips the state from false to true, which is where the
  // next two taps start.
  Tap(w.rt, go);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(box->IsChecked());

  box->ChangeState.Subscribe([&](Orlix_CheckBox* b) { raised.push_back(b->IsChecked()); });
  Tap(w.rt, go);
  Tap(w.rt, go);
  // From checked, two taps give false and then true. The handler reads IsChecked itself, so the
  // list also shows that the state has changed before the event is raised.
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  EXPECT_TRUE(box->checkMark->ActiveSelf());

  // Both changes happen without a frame between them. The last one decides the mark and the clip,
  // so "On" plays although "Off" was asked for just before.
  box->SetState(false);
  box->SetState(true);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_TRUE(box->checkMark->ActiveSelf());
  EXPECT_TRUE(box->checkBoxAnimation->IsPlaying("On"));
  EXPECT_EQ(raised.size(), 2u) << "SetState raises nothing";
}

TEST_F(ShellControls, TapAreaRaisesOnTapBeforeItsActions) {
  Engine::GameObject& go = NewTappable("Area", canvas);
  go.GetComponent<Engine::Image>()->SetAlpha(0.0f);  // invisible, still a target
  auto* area = go.AddComponent<TapArea>();
  Engine::GameObject* marker = Engine::GameObject::Create("Marker");
  // Left at its default, the argument carries false, so the bound call hides the marker.
  Engine::MethodArgument off;
  area->onTapActions = {Engine::BoundCall{marker, "GameObject.SetActive", off}};
  std::vector<bool> markerActiveAtTap;
  // The handler samples the marker while the event is being raised. True means the actions had not
  // run yet; the other order would record false.
  area->OnTap.Subscribe([&] { markerActiveAtTap.push_back(marker->ActiveSelf()); });
  Tap(w.rt, go);
  EXPECT_EQ(markerActiveAtTap, (std::vector<bool>{true}));
  EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(ShellControls, HandFollowsThePointerAndPlaysPressAndRelease) {
  Engine::GameObject& go = NewRect("Hand", &canvas).GetGameObject();
  auto* hand = go.AddComponent<HandUI>();
  hand->handAnimation = AddClips(go, {"handIn", "handOut"});
  auto& input = w.rt.Get<Engine::PointerInput>();
  input.Press({100, 200});
  w.rt.Step(kFrame);
  EXPECT_TRUE(hand->handAnimation->IsPlaying("handIn"));
  Engine::Canvas* c = canvas.GetGameObject().GetComponent<Engine::Canvas>();
  // The pointer is given in screen coordinates and the hand sits in world space, so the canvas
  // converts before comparing. The small tolerance absorbs float rounding.
  EXPECT_LT((go.GetTransform().Position() - c->ScreenToWorld({100, 200})).Magnitude(), 1e-3f);
  // Released at another point than the press, so a hand that stayed where it was pressed would
  // fail the position check.
  input.Release({300, 400});
  w.rt.Step(kFrame);
  EXPECT_TRUE(hand->handAnimation->IsPlaying("handOut"));
  EXPECT_LT((go.GetTransform().Position() - c->ScreenToWorld({300, 400})).Magnitude(), 1e-3f);
  hand->DisableHand();
  EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(ShellControls, LoadingRingStartsWithATrailAndMovesItsHeadBackwards) {
  Engine::GameObject* go = Engine::GameObject::Create("Loading");
  // Kept inactive while the circles and both times are filled in, because activation sets the
  // starting alphas. They are checked right after it, before any frame runs.
  go->SetActive(false);
  auto* loading = go->AddComponent<Loading>();
  std::vector<Engine::Image*> circles;
  for (int i = 0; i < 8; ++i) {
    circles.push_back(Engine::GameObject::Create("Circle" + std::to_string(i), &go->GetTransform())
                          ->AddComponent<Engine::Image>());
    loading->circleImages.emplace_back(circles.back());
  }
  loading->period = 1.0f;
  loading->attenuationTime = 0.5f;
  go->SetActive(true);
  // Eight circles share a period of 1 s, so a step is 0.125 s. Fading takes 0.5 s, or four steps,
  // so each circle behind the head is 0.25 dimmer: 1, 0.75, 0.5, 0.25, then 0.
  const float start[] = {1, 0.75f, 0.5f, 0.25f, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(circles[i]->Alpha(), start[i]) << i;

  // The head lights up over one step (0.125 s): circle 7 first, then 6.
  w.RunFor(0.1f);
  EXPECT_GT(circles[7]->Alpha(), 0.6f);
  EXPECT_LT(circles[6]->Alpha(), 0.1f);
  // About 0.22 s have now passed. A linear fade leaves circle 0 at 1 - 0.22 / 0.5 = 0.56, just
  // under the limit, while circle 6 is 0.095 s into its 0.125 s rise, near 0.76.
  w.RunFor(0.12f);
  EXPECT_GT(circles[6]->Alpha(), 0.5f);
  EXPECT_LT(circles[0]->Alpha(), 0.6f) << "the old head fades";

  loading->KillAnimation();
  std::vector<float> kept;
  for (auto* c : circles) kept.push_back(c->Alpha());
  // Half a second is four steps of the ring, so an animation still alive would have changed the
  // alphas. Killing it freezes them where they are and does not reset them.
  w.RunFor(0.5f);
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(circles[i]->Alpha(), kept[i]) << i;
}

}  // namespace
}  // namespace CoinTest
