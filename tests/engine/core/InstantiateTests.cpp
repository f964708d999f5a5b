/*
 * Checks what a copied object tree keeps, what it redirects and what it leaves at its defaults.
 * The Wired component lists its copied fields in VisitFields, including a nested struct and a
 * vector of references, and the tests compare a copy with its source after Instantiate. References
 * to objects within the copied tree must lead to their counterparts in the copy, while references
 * to anything else stay as they were.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

struct Settings {
  float speed = 1;
  std::vector<int> steps;
  void VisitFields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("steps", steps);
  }
};

// A field takes part in copying only if VisitFields names it, so a new member left out of that
// list starts at its default in each copy.
struct Wired : Component {
  Ref<GameObject> view;
  Ref<Wired> partner;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> points;
  Settings settings;
  std::string caption;
  int runtimeOnly = 0;  // not reflected: not copied
  void VisitFields(FieldVisitor& v) override {
    v.Field("view", view);
    v.Field("partner", partner);
    v.Field("outside", outside);
    v.Field("points", points);
    v.Field("settings", settings);
    v.Field("caption", caption);
  }
};

TEST(Instantiate, RemapsReferencesInsideAndKeepsReferencesOutside) {
  Runtime runtime;
  GameObject* world = GameObject::Create("World");
  GameObject* root = GameObject::Create("Enemy");
  GameObject* view = GameObject::Create("View", &root->GetTransform());
  GameObject* other = GameObject::Create("Other", &root->GetTransform());
  auto* w = root->AddComponent<Wired>();
  auto* partner = other->AddComponent<Wired>();
  w->view = view;
  w->partner = partner;
  w->outside = world;
  // One element points inside the tree and one outside, so remapping has to be decided per element
  // and not for the vector as a whole.
  w->points = {&view->GetTransform(), &world->GetTransform()};
  w->settings.speed = 4.5f;
  w->settings.steps = {3, 1, 2};
  w->caption = "LEVEL";
  w->runtimeOnly = 7;
  root->GetTransform().SetLocalPosition({1, 2, 3});

  // World is the parent of the copy but not part of the copied tree, so outside and points[1] must
  // still refer to World itself.
  GameObject* copy = Instantiate(*root, &world->GetTransform());
  auto* cw = copy->GetComponent<Wired>();
  ASSERT_NE(cw, nullptr);
  GameObject* copyView = &copy->GetTransform().Find("View")->GetGameObject();
  EXPECT_EQ(cw->view.Get(), copyView);
  EXPECT_EQ(cw->partner.Get(), copy->GetTransform().Find("Other")->GetGameObject().GetComponent<Wired>());
  EXPECT_EQ(cw->outside.Get(), world);
  ASSERT_EQ(cw->points.size(), 2u);
  EXPECT_EQ(cw->points[0].Get(), &copyView->GetTransform());
  EXPECT_EQ(cw->points[1].Get(), &world->GetTransform());
  EXPECT_FLOAT_EQ(cw->settings.speed, 4.5f);
  EXPECT_EQ(cw->settings.steps, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(cw->caption, "LEVEL");
  // The source held 7; the copy shows the member's initial value because the field is not visited.
  EXPECT_EQ(cw->runtimeOnly, 0);
  // Keeps the local values under the new parent.
  EXPECT_EQ(copy->GetTransform().Parent(), &world->GetTransform());
  EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  // The original is untouched.
  EXPECT_EQ(w->view.Get(), view);
}

TEST(Instantiate, CopiesActiveFlagsTagsAndEnabledState) {
  Runtime runtime;
  GameObject* root = GameObject::Create("Root");
  root->SetTag("Stage");
  GameObject* child = GameObject::Create("Child", &root->GetTransform());
  child->SetActive(false);
  auto* w = root->AddComponent<Wired>();
  // Disabling the component and deactivating the child are separate flags on different objects,
  // and the copy must carry both.
  w->SetEnabled(false);
  GameObject* copy = Instantiate(*root);
  EXPECT_EQ(copy->Tag(), "Stage");
  EXPECT_FALSE(copy->GetTransform().Find("Child")->GetGameObject().ActiveSelf());
  EXPECT_FALSE(copy->GetComponent<Wired>()->Enabled());
}

TEST(Instantiate, ComponentFormReturnsTheMatchingComponentOfTheCopy) {
  Runtime runtime;
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<Wired>()->caption = "first";
  auto* second = root->AddComponent<Wired>();
  second->caption = "second";
  // Root has two components of the same type, so a plain lookup by type on the copy would return
  // the one captioned first. The component form has to return the counterpart of the exact
  // component passed in.
  Wired* copied = Instantiate(*second);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->caption, "second");
  EXPECT_NE(&copied->GetGameObject(), root);
}

}  // namespace
