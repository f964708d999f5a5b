/*
 * Checks how a walker steps through a level group, using in-memory groups and a preference store
 * that holds each walker's position under a key the test picks. LoadNextElement spawns the level
 * at the saved position, Complete(true) moves the position on, and CheckAndUnloadCurrentElement
 * takes the level away. The tests use a separate key for each walk, because a second walker on a
 * key carries on from what the first one saved.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/assets/Template.h"
#include "game/flow/LevelGroup.h"

using namespace FlowTest;
using Game::LifeCycle::Group::LevelGroup;

namespace {

// The member order matters: install comes before runtime, so the preference store is in place
// before the runtime starts and is still there while the runtime is torn down.
struct Walker : testing::Test {
  Install install;
  Engine::Runtime runtime;
  Engine::Transform* parent = nullptr;
  std::shared_ptr<LevelGroup> group;
  void SetUp() override {
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    AddContent(db);
    group = db.Load<LevelGroup>("groups/MainA.json");
    parent = &Engine::GameObject::Create("Levels")->GetTransform();
  }
  static std::string Label(Game::LifeCycle::BaseMechanicLevel* level) {
    auto* t = dynamic_cast<TestLevel*>(level);
    return t ? t->label : "none";
  }
};

TEST_F(Walker, WalksTheGroupAndSignalsItsEndOnce) {
  ASSERT_NE(group, nullptr);
  auto handler = group->GetHandler(parent, "Walk");
  EXPECT_TRUE(handler->IsFirstLoad());
  int completes = 0, requests = 0;
  handler->OnCompleteGroup.Subscribe([&] { ++completes; });
  handler->OnRequestNextGroup.Subscribe([&] { ++requests; });
  handler->LoadNextElement(false);
  EXPECT_EQ(Label(handler->CurrentElement()), "M1");
  handler->Complete(false);
  handler->Complete(false);
  EXPECT_EQ(handler->CurrentElementIndex(), 0) << "Complete(false) never moves on";
  // A win moves the position from 0 to 1, so the next load gives M2.
  handler->Complete(true);
  handler->LoadNextElement(true);
  EXPECT_EQ(Label(handler->CurrentElement()), "M2");
  // M2 is the last of two levels, so this win marks the group complete and puts the position back
  // to 0 instead of 2.
  handler->Complete(true);
  EXPECT_TRUE(handler->IsGroupComplete());
  EXPECT_EQ(handler->CurrentElementIndex(), 0);
  handler->LoadNextElement(true);
  handler->LoadNextElement(false);
  // Both loads after the end spawn nothing, and only the first of them asks for the next group.
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(handler->CurrentElement(), nullptr);
  EXPECT_EQ(handler->CheckAndUnloadCurrentElement(), nullptr);
  // A new walker on the same key starts the group again and is not a first load.
  auto next = group->GetHandler(parent, "Walk");
  EXPECT_FALSE(next->IsFirstLoad());
  next->LoadNextElement(false);
  EXPECT_EQ(Label(next->CurrentElement()), "M1");
  // The finished walker's completion event is spent.
  handler->Complete(true);
  // Complete(true) ran once more on the finished walker, yet the count is still the one from M2's
  // win.
  EXPECT_EQ(completes, 1);
}

TEST_F(Walker, UnloadingTwiceUnloadsOnce) {
  auto handler = group->GetHandler(parent, "Unload");
  handler->LoadNextElement(false);
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, when a
  // raw pointer would dangle.
  Engine::Ref<Game::LifeCycle::BaseMechanicLevel> level = handler->CurrentElement();
  EXPECT_EQ(handler->CheckAndUnloadCurrentElement(), level.Get());
  EXPECT_EQ(handler->CheckAndUnloadCurrentElement(), nullptr);
  runtime.Step(1.0f / 60);
  EXPECT_FALSE(level) << "the unloaded level is destroyed at the end of the frame";
}

TEST_F(Walker, AnIndexPastTheGroupStartsItAgain) {
  // The group has two levels at positions 0 and 1, so a saved 7 fits none of them; the walk falls
  // back to 0 and saves that.
  install.store->SetInt("Shrunk", 7);
  Engine::LogCapture log;
  auto handler = group->GetHandler(parent, "Shrunk");
  handler->LoadNextElement(false);
  EXPECT_EQ(Label(handler->CurrentElement()), "M1");
  EXPECT_EQ(install.Int("Shrunk"), 0);
  EXPECT_TRUE(log.Contains("OUT OF RANGE"));
}

// A level's template loads when it is first played; one that does not load
// is reported and passed over, and the walk goes on from the one that does.
TEST_F(Walker, ALevelThatDoesNotLoadIsSkipped) {
  Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
  db.AddMemoryFile("levels/Broken.json", R"({"kind": "template", "name": "Broken", "components": [{"type": "Nope"}]})");
  db.AddMemoryFile("levels/NoLevel.json", R"({"kind": "template", "name": "NoLevel"})");
  struct Case {
    std::vector<std::string> levels;
    int index;  // persisted before the walk
    std::string spawned;
    int indexAfter;
    const char* logged;
  };
  // In the first case position 1 fails and position 2 spawns M2. In the second the search runs
  // past the end and wraps from 1 to 0, giving M1. In the third both positions fail, so nothing
  // spawns and the position stays at 0.
  const Case cases[] = {
      {{"M1", "Broken", "M2"}, 1, "M2", 2, "ELEMENT 1 (levels/Broken.json) DOES NOT LOAD, SKIPPED"},
      {{"M1", "NoLevel"}, 1, "M1", 0, "ELEMENT 1 (levels/NoLevel.json) DOES NOT LOAD, SKIPPED"},
      {{"Broken", "NoLevel"}, 0, "none", 0, "HAS NO ELEMENT THAT LOADS"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A key and a group file for each case keep one case's saved position and loaded group out of
    // the next.
    const std::string key = "Gappy" + std::to_string(n++);
    SCOPED_TRACE(key);
    db.AddMemoryFile("groups/" + key + ".json", GroupFile(c.levels));
    auto gappy = db.Load<LevelGroup>("groups/" + key + ".json");
    ASSERT_NE(gappy, nullptr) << "a level's errors do not fail its group";
    install.store->SetInt(key.c_str(), c.index);
    Engine::LogCapture log;
    auto handler = gappy->GetHandler(parent, key);
    handler->LoadNextElement(false);
    EXPECT_EQ(Label(handler->CurrentElement()), c.spawned);
    EXPECT_EQ(install.Int(key.c_str()), c.indexAfter);
    EXPECT_TRUE(log.Contains(c.logged)) << testing::PrintToString(log.Texts());
    // The parent is shared by all cases, so each one takes its level away before the next spawns.
    handler->CheckAndUnloadCurrentElement();
  }
}

TEST_F(Walker, ALevelEndsOnceAndReportsLoadedOneFrameLater) {
  auto handler = group->GetHandler(parent, "Once");
  handler->LoadNextElement(false);
  auto* level = handler->CurrentElement();
  int loaded = 0;
  std::vector<bool> ends;
  level->OnLevelLoadedHandler.Subscribe([&] { ++loaded; });
  level->OnLevelCompleteHandler.Subscribe([&](bool win) { ends.push_back(win); });
  level->LC_SetLoadedCompleteState(false);
  EXPECT_EQ(loaded, 0);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(loaded, 1);
  level->EndLevel(true);
  level->EndLevel(false);
  // The second call carries the opposite result, so the list shows that the first result stands
  // and no other is reported.
  EXPECT_EQ(ends, (std::vector<bool>{true}));
}

}  // namespace
