// The progress bar module (value mapping, eased fills, the end and limit
// events, tint) and the level strip over it (icons and marks per level,
// one-level steps, rebuilding for another group).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "game/CoinWorld.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/ProgressbarModule.h"

namespace CoinTest {
namespace {

using Game::UI::UIElements::Progress::LevelIcon;
using Game::UI::UIElements::Progress::LevelProgress;
using Game::UI::UIElements::Progress::Module::ProgressbarModule;

// A component holding a bar of filled images, with every event recorded.
class BarHolder : public Engine::Component {
 public:
  // Held by value in a component, so the bar has an owner that can be destroyed while its fills
  // are still running.
  ProgressbarModule bar;
};

class ProgressBar : public ::testing::Test {
 protected:
  // The order matters to the tests: the bar gets its owner and its first image before any Init,
  // and the handlers are in place before the first fill, so each event is recorded from the start.
  void SetUp() override {
    holder = Engine::GameObject::Create("Bar")->AddComponent<BarHolder>();
    holder->bar.SetMaster(*holder);
    AddImage();
    holder->bar.OnStopFill.Subscribe([this] { events.push_back("stop"); });
    holder->bar.OnMaxFillComplete.Subscribe([this] { events.push_back("max"); });
    holder->bar.OnMinFillComplete.Subscribe([this] { events.push_back("min"); });
    holder->bar.OnUpdate.Subscribe([this](float v) { updates.push_back(v); });
  }
  // Each image sits on its own object and not under the holder, so destroying the holder leaves
  // the images alive. The Filled type makes FillAmount the visible part of the image.
  Engine::Image* AddImage() {
    auto* image = Engine::GameObject::Create("Fill")->AddComponent<Engine::Image>();
    image->type = Engine::ImageType::Filled;
    holder->bar.images.emplace_back(image);
    return image;
  }
  float Fill(size_t i = 0) const { return holder->bar.images[i]->FillAmount(); }
  // The small margin absorbs the rounding error of the repeated additions, which could otherwise
  // run one frame too many.
  void RunFor(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.Step(kFrame);
  }

  Engine::Runtime rt;
  // Owned by its game object. Fill reads through this pointer, so it must not be used once the
  // holder is destroyed.
  BarHolder* holder = nullptr;
  std::vector<std::string> events;
  std::vector<float> updates;
};

TEST_F(ProgressBar, InitShowsTheStartAtOnceAndAnAddedStepEasesToItsEnd) {
  // The arguments are value, minimum and maximum: 2 in the range 0 to 4 fills half the image.
  holder->bar.Init(2, 0, 4);
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
  EXPECT_FLOAT_EQ(holder->bar.CurrentValue(), 2);
  rt.Step(kFrame);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(updates.empty()) << "Init raises no event";

  // Adds 1 over one second. CurrentValue reports the target of 3 immediately, while the image
  // eases from 0.5 to 0.75.
  holder->bar.AddValue(1, 1, Engine::Ease::OutQuad);
  EXPECT_FLOAT_EQ(holder->bar.CurrentValue(), 3) << "the target, while the fill has not moved yet";
  RunFor(0.5f);
  // OutQuad has covered 0.75 of the way at half time, so the fill is 0.5 + 0.25 * 0.75 = 0.6875,
  // ahead of the 0.625 a linear fill would show.
  EXPECT_NEAR(Fill(), 0.5f + 0.25f * Engine::EaseValue(Engine::Ease::OutQuad, 0.5f), 1e-3f);
  EXPECT_TRUE(events.empty());
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  EXPECT_EQ(events, std::vector<std::string>{"stop"}) << "neither limit was reached";
  // front and back are read below, and on an empty vector they would be undefined.
  ASSERT_FALSE(updates.empty());
  for (size_t i = 1; i < updates.size(); ++i) EXPECT_GE(updates[i], updates[i - 1]);
  EXPECT_GT(updates.front(), 2.0f);
  EXPECT_FLOAT_EQ(updates.back(), 3.0f);
}

TEST_F(ProgressBar, FillsBeyondTheRangeAreClampedAndEndWithTheirLimitEvent) {
  // One fill per case: the bar starts at start, then value is added to it or set as the new
  // target. For example, 3 + 5 = 8 is held at 4 and shows 1.0, while setting 1 from 2 reaches
  // neither limit, shows 0.25 and raises only stop.
  struct Case {
    float start;
    bool add;
    float value;
    float endFill;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {3, true, 5, 1.0f, {"stop", "max"}},     // adding past the maximum ends at the maximum
      {1, true, -7, 0.0f, {"stop", "min"}},    // and below the minimum at the minimum
      {2, false, 40, 1.0f, {"stop", "max"}},
      {2, false, 1, 0.25f, {"stop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << (c.add ? " add " : " set ") << c.value);
    // One bar serves all cases, so the events of the previous case are dropped and Init puts the
    // value back.
    events.clear();
    holder->bar.Init(c.start, 0, 4);
    if (c.add)
      holder->bar.AddValue(c.value, 0.2f, Engine::Ease::Linear);
    else
      holder->bar.SetValue(c.value, 0.2f, Engine::Ease::Linear);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Fill(), c.endFill);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(ProgressBar, EveryImageFillsAndReportsItsOwnEnd) {
  Engine::Image* second = AddImage();
  holder->bar.Init(0, 0, 4);
  EXPECT_FLOAT_EQ(second->FillAmount(), 0);
  holder->bar.SetValue(4, 0.2f, Engine::Ease::Linear);
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(second->FillAmount(), 1);
  // The order is image by image, each with its stop followed by its limit, not both stops first. A
  // subscriber to OnMaxFillComplete is therefore called once for each image.
  EXPECT_EQ(events, (std::vector<std::string>{"stop", "max", "stop", "max"}));
}

TEST_F(ProgressBar, AStoppedOrReplacedFillRaisesNothingAndTheNextStartsWhereTheImageIs) {
  holder->bar.Init(0, 0, 4);
  holder->bar.SetValue(4, 1, Engine::Ease::Linear);
  RunFor(0.5f);
  holder->bar.StopFill();
  const float stopped = Fill();
  // Twice the half second the stopped fill still had to run, so one that was merely paused, or
  // still due to report its end, would show up.
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(Fill(), stopped) << "the fill stays where it was stopped";
  EXPECT_TRUE(events.empty());

  holder->bar.SetValue(4, 1, Engine::Ease::Linear);
  RunFor(0.5f);
  const float before = Fill();
  holder->bar.SetValue(0, 1, Engine::Ease::Linear);
  // The image is about three quarters full here, as the fill began from the stopped half. One
  // frame towards 0 takes off only a little, whereas starting again from the old start would drop
  // it by about 0.25.
  rt.Step(kFrame);
  EXPECT_LT(Fill(), before);
  EXPECT_GT(Fill(), before - 0.05f) << "no jump back to the old start";
  RunFor(1.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"stop", "min"})) << "only the last fill ends";

  // A new Init stops a fill still running: it neither overwrites the start nor reports a stop.
  events.clear();
  holder->bar.SetValue(4, 1, Engine::Ease::Linear);
  RunFor(0.3f);
  holder->bar.Init(1, 0, 4);
  // The old fill had 0.7 s left. Running longer than that shows that it neither moves the image
  // away from 1 / 4 nor raises its stop event.
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_TRUE(events.empty());
}

TEST_F(ProgressBar, TheTintFollowsTheGradientOnlyWhenAskedFor) {
  auto* tinted = Engine::GameObject::Create("Tint")->AddComponent<Engine::Image>();
  holder->bar.colorizeImage = tinted;
  holder->bar.gradient.keys = {{0, Engine::Color::Red()}, {1, Engine::Color::Green()}};
  // Blue is not in the gradient, so any write by the bar would be visible. The first fill runs
  // with isNeedColorize off and must leave it.
  tinted->SetColor(Engine::Color::Blue());
  holder->bar.Init(0, 0, 4);
  holder->bar.SetValue(2, 0.2f, Engine::Ease::Linear);
  RunFor(0.3f);
  EXPECT_EQ(tinted->GetColor(), Engine::Color::Blue());

  holder->bar.isNeedColorize = true;
  holder->bar.SetValue(4, 0.2f, Engine::Ease::Linear);
  // Half of a linear fill from 0.5 to 1, so about 0.75. Between red at 0 and green at 1 the red
  // part is what is left to fill and the green part is the fill itself.
  RunFor(0.1f);
  const Engine::Color midway = tinted->GetColor();
  EXPECT_NEAR(midway.r, 1 - Fill(), 1e-4f);
  EXPECT_NEAR(midway.g, Fill(), 1e-4f);
  RunFor(0.2f);
  EXPECT_EQ(tinted->GetColor(), Engine::Color::Green());
}

TEST_F(ProgressBar, AnEmptyRangeShowsAFullBarAndAGoneHolderEndsItsFills) {
  // Minimum and maximum are equal, so the share of the range would be 0 / 0. The bar shows full
  // instead of a value that is not a number.
  holder->bar.Init(0, 0, 0);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_FLOAT_EQ(holder->bar.CurrentValue(), 0.0f);

  holder->bar.Init(0, 0, 4);
  holder->bar.SetValue(4, 1, Engine::Ease::Linear);
  RunFor(0.2f);
  // The fill is 0.2 s into its second. Only events is checked afterwards, because Fill would read
  // through the destroyed holder.
  Engine::Destroy(&holder->GetGameObject());
  RunFor(1.0f);  // the images outlive the holder: its fills must not call back into it
  EXPECT_TRUE(events.empty());
}

// A strip on a canvas: a row for the icons, a bar frame behind it with one
// filled image, and an icon template whose two marks start hidden.
class LevelStrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // The icon template names LevelIcon by its type string, so the types have to be registered
    // before the template is loaded.
    Game::RegisterAllTypes();
    rt.Get<Engine::AssetDatabase>().AddMemoryFile("ui/Icon.json", R"({"kind": "template", "name": "Icon",
        "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
        "components": [{"type": "LevelIcon", "fields": {"currentImage": "Current", "successImage": "Success"}}],
        "children": [{"name": "Current", "active": false}, {"name": "Success", "active": false}]})");
    Engine::RectTransform& canvas = NewCanvas();
    Engine::RectTransform& root = NewRect("Strip", &canvas);
    root.GetGameObject().SetActive(false);  // fields first, then the creation hook
    row = &NewRect("Row", &root);
    row->SetSizeDelta({700, 120});
    frame = &NewRect("Bar", &root);
    // Deliberately unlike the row's 700 by 120, so that equal sizes later can only come from the
    // strip fitting the frame.
    frame->SetSizeDelta({10, 10});
    fill = NewRect("Fill", frame).GetGameObject().AddComponent<Engine::Image>();
    fill->type = Engine::ImageType::Filled;
    strip = root.GetGameObject().AddComponent<LevelProgress>();
    strip->baseLevelIcons = row;
    strip->baseProgress = frame;
    strip->levelIconPrefab.asset = rt.Get<Engine::AssetDatabase>().Load<Engine::Template>("ui/Icon.json");
    strip->progressbarModule.images.emplace_back(fill);
    animation = AddClips(root.GetGameObject(), {"ProgressGridStart"});
    strip->progressAnimation = animation;
    // The strip comes alive only now, when its row, frame, prefab, image and animation are all
    // set.
    root.GetGameObject().SetActive(true);
  }
  // "S" success, "C" current, "SC" both, "-" neither, per icon in order.
  std::string Marks() const {
    std::string out;
    for (const auto& ref : strip->levelIcons) {
      const LevelIcon* icon = ref.Get();
      if (!out.empty()) out += ' ';
      std::string marks = std::string(icon->successImage->ActiveSelf() ? "S" : "") +
                          (icon->currentImage->ActiveSelf() ? "C" : "");
      out += marks.empty() ? "-" : marks;
    }
    return out;
  }
  void RunFor(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.Step(kFrame);
  }

  Engine::Runtime rt;
  // These point into the scene held by rt, which owns the objects; the fixture deletes none of
  // them.
  LevelProgress* strip = nullptr;
  Engine::RectTransform* row = nullptr;
  Engine::RectTransform* frame = nullptr;
  Engine::Image* fill = nullptr;
  Engine::ClipPlayer* animation = nullptr;
};

TEST_F(LevelStrip, InitBuildsOneIconPerLevelWithTheMarksSoFarAndFitsTheBarOnceLaidOut) {
  strip->Init(0, 5);
  EXPECT_EQ(row->Children().size(), 5u);
  EXPECT_EQ(Marks(), "C - - - -");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
  EXPECT_EQ(strip->levelIcons[0]->StartPosition(), strip->GetTransform().Parent());
  // The strip leaves the row time to be laid out: after two frames the start clip must not play
  // yet, and in the third it plays and the frame takes the row's size.
  rt.Step(kFrame);
  rt.Step(kFrame);
  EXPECT_FALSE(animation->IsPlaying("ProgressGridStart")) << "the row is not laid out yet";
  rt.Step(kFrame);
  EXPECT_TRUE(animation->IsPlaying("ProgressGridStart"));
  EXPECT_EQ(frame->Size(), row->Size());

  strip->Init(2, 5);
  EXPECT_EQ(Marks(), "S S C - -");
  // Five levels give a bar from 0 to 4, one stop per icon, so index 2 shows 2 / 4. The last level,
  // index 4, already shows a full bar before it is finished.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
}

TEST_F(LevelStrip, AFinishedLevelMarksSuccessAndTheNextIsCurrentOnceTheBarHasFilled) {
  strip->Init(2, 5);
  // Success and the new index come inside the call; the next icon's current mark waits for the
  // fill to end. The finished icon keeps its own current mark and so reads SC.
  strip->NextLevelAnimation();
  EXPECT_EQ(Marks(), "S S SC - -");
  EXPECT_EQ(strip->CurrentIndex(), 3);
  RunFor(0.5f);
  EXPECT_NEAR(fill->FillAmount(), 0.5f + 0.25f * Engine::EaseValue(Engine::Ease::OutQuad, 0.5f), 1e-3f);
  EXPECT_EQ(Marks(), "S S SC - -") << "the next icon waits for the bar";
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
  EXPECT_EQ(Marks(), "S S SC C -");

  // Two steps in a row: the second fill replaces the first, and its end marks
  // the index of that moment, past the last icon: level 5 is never current.
  strip->NextLevelAnimation();
  RunFor(0.2f);
  strip->NextLevelAnimation();
  RunFor(1.1f);
  // The fourth icon was already current from the first step. The fifth gets its success from the
  // third step but no current mark, because the fill that would have given it was replaced after
  // 0.2 s.
  EXPECT_EQ(Marks(), "S S SC SC S");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_EQ(strip->CurrentIndex(), 5);
}

TEST_F(LevelStrip, TheLastLevelFinishesWithAFullBarAndNoNextMark) {
  strip->Init(4, 5);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  // The bar is full already, so this fill has no distance to cover. The index still moves to 5,
  // one past the last icon, and stays there on the next call.
  strip->NextLevelAnimation();
  RunFor(1.1f);
  EXPECT_EQ(Marks(), "S S S S SC");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_EQ(strip->CurrentIndex(), 5);
  strip->NextLevelAnimation();  // past the group: nothing left to mark
  RunFor(1.1f);
  EXPECT_EQ(Marks(), "S S S S SC");
  EXPECT_EQ(strip->CurrentIndex(), 5);

  // A group of one level: the bar's range is empty and shows full.
  strip->Init(0, 1);
  EXPECT_EQ(Marks(), "C");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  // Even with nothing to fill, the finished level gets its success mark, and no mark is attempted
  // on an icon after it.
  strip->NextLevelAnimation();
  RunFor(1.1f);
  EXPECT_EQ(Marks(), "SC");
}

TEST_F(LevelStrip, InitForAnotherGroupReplacesTheOldIcons) {
  strip->Init(1, 5);
  // Copies the references, since Init replaces the strip's own list. A Ref tests false once its
  // object is destroyed, which is how the end of the old icons is seen below.
  std::vector<Engine::Ref<LevelIcon>> old = strip->levelIcons;
  strip->Init(0, 3);
  EXPECT_EQ(strip->levelIcons.size(), 3u);
  EXPECT_EQ(Marks(), "C - -");
  for (const auto& icon : old) EXPECT_FALSE(icon->GetGameObject().ActiveSelf()) << "hidden at once";
  rt.Step(kFrame);
  for (const auto& icon : old) EXPECT_FALSE(icon) << "destroyed by the end of the frame";
  // Counted only after the frame, when the five old icons have been destroyed and the three new
  // ones are left.
  EXPECT_EQ(row->Children().size(), 3u);
}

}  // namespace
}  // namespace CoinTest
