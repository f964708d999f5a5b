/*
 * Checks the level progress bar, first through its pure Progress calculation, then as a live
 * component stepped frame by frame, and last as the shipped template with its canvas clips. The
 * live tests share one cycle: Init measures the path and empties the images, the start marker
 * fills over some frames, and only then does the bar follow the thief. Finish ends the following
 * and fills the end marker, while Reset goes back to the start marker's fill. Because these fills
 * take time, the number of frames run between calls decides which phase a test looks at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "DisguiseFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/disguise/ProccessLevel_v2.h"

using namespace DisguiseTest;
using Game::Disguise::ProccessLevel_v2;

namespace {

// The expected value is 1 - distance / path, held between 0 and 1: a path of 10 with 6 left gives
// 0.4, and 15 left gives -0.5, which becomes 0. A zero path or a NaN on either side must give 0,
// since NaN compares equal to nothing and would fail the check.
TEST(RouteBarProgress, IsTheShareOfTheStraightLineDoneKeptBetweenZeroAndOne) {
  struct Case {
    float path, distance, progress;
  } cases[] = {
      {10, 10, 0},    // at the start
      {10, 6, 0.4f},  // on the way
      {10, 0, 1},     // at the end point
      {10, 15, 0},    // farther off than at the start
      {0, 0, 0},      // the thief started at the end point: an empty bar
      {0, 3, 0},
      {std::numeric_limits<float>::quiet_NaN(), 1, 0},
      {10, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(ProccessLevel_v2::Progress(c.path, c.distance), c.progress) << c.path << " / " << c.distance;
}

// Wires by hand a bar with three images and two texts. The thief stays at the origin and the goal
// is 10 away along z, so each unit walked towards it is worth 0.1 of the bar.
struct RouteBar : testing::Test, Fixture {
  ProccessLevel_v2* bar = nullptr;
  Engine::Image* start = nullptr;
  Engine::Image* fill = nullptr;
  Engine::Image* end = nullptr;
  Engine::Transform* thief = nullptr;
  Engine::Transform* goal = nullptr;

  void SetUp() override {
    Engine::GameObject* root = Engine::GameObject::Create("Bar");
    bar = root->AddComponent<ProccessLevel_v2>();
    start = Child(root, "Start")->AddComponent<Engine::Image>();
    fill = Child(root, "Fill")->AddComponent<Engine::Image>();
    end = Child(root, "End")->AddComponent<Engine::Image>();
    bar->startImg = start;
    bar->fill = fill;
    bar->endImg = end;
    bar->currLevelText = Child(root, "Current")->AddComponent<Engine::Text>();
    bar->nextLevelText = Child(root, "Next")->AddComponent<Engine::Text>();
    thief = &Engine::GameObject::Create("Thief")->GetTransform();
    goal = &Engine::GameObject::Create("Goal")->GetTransform();
    goal->SetPosition({0, 0, 10});
  }
  static Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->GetTransform().SetParent(&parent->GetTransform());
    return go;
  }
  // The frame after the move lets the bar read the new position, so the fill can be checked as
  // soon as this returns.
  void WalkTo(float z) {
    thief->SetPosition({0, 0, z});
    Frames(1);
  }
};

TEST_F(RouteBar, ShowsTheLevelNumberAndTheNextOne) {
  // Stored before the controller exists, so the controller finds 7 whenever it reads the number.
  store->SetInt("LevelNumber", 7);
  Engine::GameObject::Create("Game")->AddComponent<Game::GlobalGameController>();
  Frames(1);
  ASSERT_NE(Game::GlobalGameController::InstObj(), nullptr);
  bar->Init(thief, goal);
  EXPECT_EQ(bar->currLevelText->GetText(), "7");
  EXPECT_EQ(bar->nextLevelText->GetText(), "8");
}

TEST_F(RouteBar, FillsTheStartMarkerThenFollowsTheThiefWithoutGoingBack) {
  Engine::LogCapture log;
  fill->SetFillAmount(0.7f);  // left from a previous level
  end->SetFillAmount(1);
  bar->Init(thief, goal);
  EXPECT_TRUE(log.Contains("INIT PROCCESS"));
  EXPECT_TRUE(log.Contains("RESET"));
  EXPECT_FLOAT_EQ(bar->PathLength(), 10);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_FLOAT_EQ(end->FillAmount(), 0);
  EXPECT_FLOAT_EQ(start->FillAmount(), 0);

  thief->SetPosition({0, 0, 3});
  Frames(15);  // a quarter second: the start marker is filling, the bar waits
  EXPECT_GT(start->FillAmount(), 0);
  EXPECT_LT(start->FillAmount(), 1);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_FALSE(bar->IsFollowing());
  // With the 15 frames before, 35 have run, enough for the start marker to fill. The thief already
  // stands at 3, so the bar opens at 1 - 7 / 10 = 0.3 rather than at zero.
  Frames(20);
  EXPECT_FLOAT_EQ(start->FillAmount(), 1);
  EXPECT_TRUE(bar->IsFollowing());
  EXPECT_NEAR(fill->FillAmount(), 0.3f, 1e-5);

  WalkTo(4);
  EXPECT_NEAR(fill->FillAmount(), 0.4f, 1e-5);
  // The distance is 9 here, which alone would give 0.1; the best value so far, 0.4, stays.
  WalkTo(1);  // a winding route leads away from the end point for a while
  EXPECT_NEAR(fill->FillAmount(), 0.4f, 1e-5);
  // Now 4 beyond the goal, which gives 1 - 4 / 10 = 0.6. That beats 0.4, so the bar rises even
  // though the goal has been passed.
  WalkTo(14);  // past the end point
  EXPECT_NEAR(fill->FillAmount(), 0.6f, 1e-5) << "beyond the end the distance grows again; the bar keeps its best";
  WalkTo(10);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
}

TEST_F(RouteBar, FinishStopsFollowingCompletesTheBarAndFillsTheEndMarker) {
  bar->Init(thief, goal);
  // Long enough for the start marker to fill, so the bar is following when the thief moves. At 2
  // it shows only 0.2, which makes the jump to 1 the work of Finish.
  Frames(40);
  WalkTo(2);
  Engine::LogCapture log;
  bar->Finish();
  EXPECT_TRUE(log.Contains("FINISH PROCCESS"));
  EXPECT_FALSE(bar->IsFollowing());
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
  Frames(15);
  EXPECT_GT(end->FillAmount(), 0);
  EXPECT_LT(end->FillAmount(), 1);
  WalkTo(9);
  Frames(20);
  EXPECT_FLOAT_EQ(end->FillAmount(), 1);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1) << "a stopped bar does not follow the thief";
}

TEST_F(RouteBar, AResetWhileFollowingStartsAgainFromAnEmptyBar) {
  bar->Init(thief, goal);
  Frames(40);
  WalkTo(5);
  ASSERT_NEAR(fill->FillAmount(), 0.5f, 1e-5);
  // Reset keeps the path length of 10 from Init. Measuring again from the thief's present place
  // would give a path of 5 with 5 left, and the bar would come back at 0 instead of 0.5.
  bar->Reset();
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_FALSE(bar->IsFollowing());
  Frames(40);
  EXPECT_TRUE(bar->IsFollowing());
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-5) << "the same path length, measured again from an empty bar";

  // A reset right after a finish: the end marker's fill stops with it.
  bar->Finish();
  // Too few frames for the end marker to fill, so Reset meets it halfway. The 40 frames that
  // follow would let a fill still running reach 1.
  Frames(5);
  bar->Reset();
  Frames(40);
  EXPECT_FLOAT_EQ(end->FillAmount(), 0);
  EXPECT_TRUE(bar->IsFollowing());
}

TEST_F(RouteBar, AWinBeforeTheStartMarkerHasFilledLeavesTheBarFull) {
  bar->Init(thief, goal);
  // The start marker is still filling when Finish comes. The 60 frames after it take that fill to
  // its end, the moment that would otherwise start the following.
  Frames(5);
  bar->Finish();
  Frames(60);
  WalkTo(3);
  EXPECT_FALSE(bar->IsFollowing()) << "the start marker's end must not wake the bar after the finish";
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
  EXPECT_FLOAT_EQ(start->FillAmount(), 1);
}

TEST_F(RouteBar, AThiefStartingAtTheEndPointKeepsAnEmptyBar) {
  thief->SetPosition(goal->Position());
  bar->Init(thief, goal);
  Frames(40);
  // Proves the bar is live, so the empty fill below comes from the zero path length and not from a
  // bar still waiting.
  ASSERT_TRUE(bar->IsFollowing());
  WalkTo(4);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_FALSE(std::isnan(fill->FillAmount()));
}

TEST_F(RouteBar, AGoneThiefOrMissingImagesLeaveTheBarAloneWithoutAFault) {
  Engine::LogCapture log;
  bar->startImg = nullptr;
  bar->Init(thief, goal);
  EXPECT_TRUE(log.Contains("has no start marker image"));
  EXPECT_TRUE(bar->IsFollowing()) << "without a start marker the bar follows at once";
  WalkTo(5);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-5);
  // The bar still refers to this thief, and the frames that follow update it with the thief gone;
  // it must hold its last fill of 0.5. The test does not use the pointer again.
  Engine::Destroy(&thief->GetGameObject());
  Frames(3);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-5);
}

// The shipped bar: its template and the canvas clips that show and hide it.
TEST(ShippedRouteBar, FollowsTheThiefAndFadesInAndOutWithTheCanvasClips) {
  Fixture world;
  world.store->SetInt("LevelNumber", 3);
  Engine::GameObject::Create("Game")->AddComponent<Game::GlobalGameController>();
  world.Frames(1);
  // The shipped content is looked up under this directory, or under the working directory when the
  // variable is not set.
  const char* src = std::getenv("MH_SOURCE_DIR");
  Engine::AssetDatabase content(std::string(src ? src : ".") + "/content");
  auto tpl = content.Load<Engine::Template>("ui/RouteBar.json");
  ASSERT_TRUE(tpl);
  Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
  auto* clips = canvas->AddComponent<Engine::ClipPlayer>();
  // Keeps the clips still until Play is called, so the alpha of 0 checked below is the template's
  // own.
  clips->playAutomatically = false;
  for (const char* clip : {"clips/ProccessStart.json", "clips/ProccessEnd.json"}) {
    auto loaded = content.Load<Engine::AnimationClip>(clip);
    ASSERT_TRUE(loaded) << clip;
    clips->AddClip(loaded);
  }
  auto* bar = tpl->InstantiateAs<ProccessLevel_v2>(&canvas->GetTransform());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetGameObject().Name(), "RouteBar") << "the clips animate the canvas's child of this name";
  for (Engine::Image* image : {bar->startImg.Get(), bar->fill.Get(), bar->endImg.Get()}) {
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Engine::ImageType::Filled);
  }
  EXPECT_EQ(bar->fill->fillMethod, Engine::FillMethod::Horizontal);
  auto* group = bar->GetGameObject().GetComponent<Engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->Alpha(), 0) << "hidden until a level shows it";

  Engine::Transform* thief = &Engine::GameObject::Create("Thief")->GetTransform();
  Engine::Transform* goal = &Engine::GameObject::Create("Goal")->GetTransform();
  goal->SetPosition({0, 0, 20});
  // The fade-in and the start marker's fill run side by side, and the 40 frames below cover both.
  EXPECT_TRUE(clips->Play("ProccessStart"));
  bar->Init(thief, goal);
  EXPECT_EQ(bar->currLevelText->GetText(), "3");
  EXPECT_EQ(bar->nextLevelText->GetText(), "4");
  world.Frames(40);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  // The path is 20 here, so standing at 5 leaves 15 and gives 1 - 15 / 20 = 0.25.
  thief->SetPosition({0, 0, 5});
  world.Frames(1);
  EXPECT_NEAR(bar->fill->FillAmount(), 0.25f, 1e-5);

  EXPECT_TRUE(clips->Play("ProccessEnd"));
  world.Frames(40);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

}  // namespace
