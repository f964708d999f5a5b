// Instantiating templates and loading scenes into a live runtime: references
// inside are remapped to the copy, references to the scene are resolved and
// kept, hooks run, and a missing scene object is reported.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/assets/AssetTestTypes.h"

namespace AssetTest {
namespace {

using Engine::AssetDatabase;
using Engine::GameObject;
using Engine::Template;

class InstantiateTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    db.SetContentRoot(FixtureDir());
  }
  Engine::Runtime rt;
  AssetDatabase& db = rt.Get<AssetDatabase>();
};

TEST_F(InstantiateTemplate, SceneLoadRemapsReferencesAcrossRootsAndRunsHooks) {
  ASSERT_TRUE(Engine::SceneAsset::Load(db, "scenes/World.json", rt.GetScene()));
  GameObject* watcher = rt.GetScene().Find("Watcher");
  GameObject* eye = rt.GetScene().Find("Spot/Eye");
  GameObject* balance = rt.GetScene().Find("World/Balance");
  ASSERT_TRUE(watcher && eye && balance);
  EXPECT_EQ(watcher->GetComponent<Guard>()->view.Get(), eye->GetComponent<Eye>());
  EXPECT_EQ(balance->GetComponent<Marker>()->created, 1);
  EXPECT_EQ(balance->GetComponent<Marker>()->value, 100);
  // A nested template's scene reference resolves against the scene being loaded.
  EXPECT_EQ(eye->GetComponent<Eye>()->watched.Get(), balance->GetComponent<Marker>());
}

TEST_F(InstantiateTemplate, CopiesRemapInsideAndResolveSceneReferences) {
  ASSERT_TRUE(Engine::SceneAsset::Load(db, "scenes/World.json", rt.GetScene()));
  auto t = db.Load<Template>("templates/Guard.json");
  ASSERT_TRUE(t);
  GameObject* parent = GameObject::Create("Level");
  GameObject* a = t->Instantiate(&parent->GetTransform());
  GameObject* b = t->Instantiate(&parent->GetTransform());
  Marker* balance = rt.GetScene().Find("World/Balance")->GetComponent<Marker>();
  for (GameObject* copy : {a, b}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->GetTransform().Parent()->GetGameObject(), parent);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Engine::Vector3{1, 2, 3}));
    auto* g = copy->GetComponent<Guard>();
    GameObject& eye = copy->GetTransform().Find("View/Eye")->GetGameObject();
    EXPECT_EQ(g->view.Get(), eye.GetComponent<Eye>());
    EXPECT_EQ(eye.GetComponent<Eye>()->lens.Get(), eye.GetTransform().Find("Lens"));
    EXPECT_EQ(eye.GetComponent<Eye>()->watched.Get(), balance);  // written in the nested template
    EXPECT_EQ(g->waypoints[1].Get(), &copy->GetTransform().Find("Route/B")->GetGameObject());
    EXPECT_EQ(g->waypoints[2].Get(), copy);
    EXPECT_EQ(g->balance.Get(), balance);  // outside the template: the same object for every copy
    EXPECT_EQ(copy->GetTransform().Find("Prize")->GetGameObject().GetComponent<Marker>()->created, 1);
  }
  EXPECT_NE(a->GetComponent<Guard>()->view.Get(), b->GetComponent<Guard>()->view.Get());
  // The loaded template received no hooks and still has its placeholder.
  EXPECT_EQ(t->Root().GetTransform().Find("Prize")->GetGameObject().GetComponent<Marker>()->created, 0);
  EXPECT_FALSE(t->Root().GetComponent<Guard>()->balance);
}

TEST_F(InstantiateTemplate, TemplateRefInstantiatesItsRootComponent) {
  auto t = db.Load<Template>("templates/Guard.json");
  ASSERT_TRUE(t);
  Engine::LogCapture log;
  GameObject* copy = t->Instantiate();
  Marker* bonus = copy->GetComponent<Guard>()->bonus.Instantiate();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->value, 3);
  EXPECT_EQ(bonus->created, 1);
  // Without the scene the balance cannot resolve: reported where it is written.
  EXPECT_FALSE(copy->GetComponent<Guard>()->balance);
  EXPECT_TRUE(log.Contains("templates/Guard.json:/components/0/fields/balance: dangling scene reference: no object at "
                           "\"World/Balance\""));
}

TEST_F(InstantiateTemplate, LiveCopyOfAnInstanceKeepsItsSceneReference) {
  ASSERT_TRUE(Engine::SceneAsset::Load(db, "scenes/World.json", rt.GetScene()));
  auto t = db.Load<Template>("templates/Guard.json");
  GameObject* first = t->Instantiate();
  GameObject* second = Engine::Instantiate(*first);
  EXPECT_EQ(second->GetComponent<Guard>()->balance.Get(), first->GetComponent<Guard>()->balance.Get());
  EXPECT_EQ(second->GetComponent<Guard>()->view.Get(),
            second->GetTransform().Find("View/Eye")->GetGameObject().GetComponent<Eye>());
}

}  // namespace
}  // namespace AssetTest
