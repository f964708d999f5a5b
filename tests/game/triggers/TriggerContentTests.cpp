// Trigger areas as authoring data: one read from a template file, and the
// shipped finish party, whose area starts the celebration when the thief
// walks in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/mechanics/triggers/TriggerArea.h"

using Game::TriggerArea::TriggerArea;
using namespace Game::TriggerArea::Modules;

namespace {

// %MASK% stands outside any quotes, so the text put in its place must itself be JSON, such as a
// list of names. All three modules have their fields filled in whatever the mask says, which lets
// a test tell a selected module from one that is only authored. The box is 2 units wide and so
// reaches 1 unit from its centre.
constexpr const char* kArea = R"({"kind": "template", "name": "Area", "children": [
  {"name": "Girl", "transform": {"localPosition": [1, 0, 4]}},
  {"name": "Volume", "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
    {"type": "TriggerArea", "fields": {"allTriggerAreaModules": {
      "Functional": %MASK%,
      "acceleratePlayerModule": {"accelerate": 1.5},
      "finishStateModule": {"finishGirlPosition": "Girl"},
      "enableGameObjectsModule": {"objectAction": "Disable", "eventAction": "OnTriggerExit", "gameObjects": ["Girl"]}}}}]}]})";

// Works on a copy of the text, so each test can ask for its own mask. The 6 is the length of the
// marker; if kArea lost the marker, find would return npos and replace would throw
// std::out_of_range.
std::string AreaWith(const std::string& mask) {
  std::string text = kArea;
  return text.replace(text.find("%MASK%"), 6, mask);
}

struct AuthoredAreas : testing::Test {
  Engine::Runtime runtime;
  Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Of(runtime);
  Engine::LogCapture log;
  // The variable is tested before the string is built, because a std::string must not be made from
  // a null pointer. Without MH_SOURCE_DIR the path is "./content", so the shipped party is then
  // found only when the tests run from the source root.
  Engine::AssetDatabase content{std::string(std::getenv("MH_SOURCE_DIR") ? std::getenv("MH_SOURCE_DIR") : ".") +
                                "/content"};

  // Templates name their components by type, so the types have to be registered before a test body
  // loads its first one.
  AuthoredAreas() { Game::RegisterAllTypes(); }

  Engine::GameObject* Thief() {
    Engine::GameObject* go = Engine::GameObject::Create("Thief");
    go->SetTag("Player");
    go->GetTransform().SetPosition({0, 0, -5});
    go->AddComponent<Engine::CapsuleCollider>();
    go->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    return go;
  }
  // The body jumps to z with no points in between. The three frames, 0.05 s in all, let the
  // physics notice the overlap or its end before the test looks at the result.
  void MoveTo(Engine::GameObject* body, float z) {
    body->GetTransform().SetPosition({0, 0.5f, z});
    runtime.RunFrames(3, 1.0f / 60);
  }
};

TEST_F(AuthoredAreas, AnAreaReadsItsMaskAndModulesFromATemplate) {
  content.AddMemoryFile("test/Area.json", AreaWith(R"(["AcceleratePlayer", "SetPlayerFinishState"])"));
  auto tpl = content.Load<Engine::Template>("test/Area.json");
  ASSERT_NE(tpl, nullptr) << testing::PrintToString(log.Texts());
  Engine::GameObject* root = tpl->Instantiate();
  auto* area = root->GetTransform().Find("Volume")->GetGameObject().GetComponent<TriggerArea>();
  ASSERT_NE(area, nullptr);
  runtime.RunFrames(2, 1.0f / 60);

  // Two names in the list must come out as two flags joined in one value; a reader that kept just
  // the last name would fail here.
  EXPECT_EQ(area->allTriggerAreaModules.Functional,
            TriggerAreaFunctional::AcceleratePlayer | TriggerAreaFunctional::SetPlayerFinishState);
  EXPECT_FLOAT_EQ(area->AreaInformation().Accelerate(), 1.5f);
  ASSERT_TRUE(area->AreaInformation().IsFinishState());
  // Compares addresses, so the authored name "Girl" has to resolve to the child of this very
  // instance.
  EXPECT_EQ(area->AreaInformation().FinishInstruction()->FinishGirlPosition(), root->GetTransform().Find("Girl"));
  // The object module was authored but not selected: leaving changes nothing.
  Engine::GameObject* thief = Thief();
  // The thief has to be inside first: the module is set to OnTriggerExit, and there is no exit
  // without an entry.
  MoveTo(thief, 0);
  MoveTo(thief, -5);
  // The girl is the object the module would disable, so she would be inactive here had it run.
  EXPECT_TRUE(root->GetTransform().Find("Girl")->GetGameObject().ActiveSelf());
}

TEST_F(AuthoredAreas, AnUnknownModuleNameIsReportedWithItsPlace) {
  content.SetLogErrors(true);
  // The first name is a valid one, so the error must point at the second entry, whose index
  // counted from 0 is 1.
  content.AddMemoryFile("test/Bad.json", AreaWith(R"(["PlayParticles", "Sparkles"])"));
  EXPECT_EQ(content.Load<Engine::Template>("test/Bad.json"), nullptr);
  EXPECT_TRUE(log.Contains("allTriggerAreaModules/Functional/1")) << testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.Contains("Sparkles"));
}

TEST_F(AuthoredAreas, TheFinishPartyCelebratesWhenTheThiefWalksIn) {
  auto tpl = content.Load<Engine::Template>("blocks/FinishParty.json");
  ASSERT_NE(tpl, nullptr) << testing::PrintToString(log.Texts());
  Engine::GameObject* party = tpl->Instantiate();
  Engine::Transform* celebration = party->GetTransform().Find("Celebration");
  ASSERT_NE(celebration, nullptr);
  auto* area = celebration->GetGameObject().GetComponent<TriggerArea>();
  ASSERT_NE(area, nullptr);
  Engine::GameObject& confetti = party->GetTransform().Find("Confetti")->GetGameObject();
  runtime.RunFrames(2, 1.0f / 60);

  // A reference to the area's own list, so the loops before and after the entry look at the same
  // effects.
  const auto& bursts = area->allTriggerAreaModules.playParticlesModule.OnEnterPS;
  // With an empty list both loops would pass without checking anything.
  ASSERT_FALSE(bursts.empty());
  for (const auto& burst : bursts) {
    ASSERT_NE(burst.Get(), nullptr) << "every burst is an effect of the party";
    EXPECT_FALSE(burst->IsPlaying());
  }
  EXPECT_FALSE(confetti.ActiveSelf()) << "the confetti waits for the thief";

  Engine::GameObject* thief = Thief();
  MoveTo(thief, 2);
  for (const auto& burst : bursts) EXPECT_TRUE(burst->IsPlaying());
  EXPECT_TRUE(confetti.ActiveSelf());
  auto* rain = confetti.GetTransform().GetChild(0)->GetGameObject().GetComponent<Engine::ParticleEffect>();
  ASSERT_NE(rain, nullptr);
  EXPECT_TRUE(rain->IsPlaying());
  EXPECT_FLOAT_EQ(area->AreaInformation().Accelerate(), 1.0f) << "the party does not change the thief's speed";
  EXPECT_FALSE(area->AreaInformation().IsFinishState());
}

}  // namespace
