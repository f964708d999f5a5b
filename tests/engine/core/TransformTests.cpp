/*
 * Builds small object hierarchies and checks how a Transform combines its pose with its parent's,
 * and what reparenting, reordering or replacing it keeps. World values are derived from the parent
 * chain, so the tests set one end of a link and read the other. Poses that pass through rotation
 * are compared with a tolerance, while links, indices and pose versions are compared exactly. A
 * Runtime must be alive before an object is created.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

// The tolerance is absolute and applies to each component, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public testing::Test {
 protected:
  Runtime runtime;
};

TEST_F(Transforms, WorldPoseComposesParentPose) {
  Transform& parent = GameObject::Create("P")->GetTransform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = GameObject::Create("C", &parent)->GetTransform();
  child.SetLocalPosition({0, 0, 1});
  // +Z under a +90 yaw points to +X, scaled by 2.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
  // Moving the parent moves the child.
  parent.SetPosition({0, 5, 0});
  // The child keeps its offset of 1 along the parent's +Z, which yaw and scale turn into 2 along
  // world X: {0, 5, 0} + {2, 0, 0} = {2, 5, 0}.
  ExpectNear(child.Position(), {2, 5, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  Transform& a = GameObject::Create("A")->GetTransform();
  a.SetPosition({1, 2, 3});
  a.SetEulerAngles({0, 45, 0});
  Transform& b = GameObject::Create("B")->GetTransform();
  b.SetPosition({-4, 0, 2});
  b.SetEulerAngles({0, 30, 10});
  b.SetLocalScale({2, 1, 1});

  Transform& kept = GameObject::Create("Kept")->GetTransform();
  kept.SetPosition({5, 5, 5});
  kept.SetEulerAngles({10, 20, 0});
  Vector3 worldPos = kept.Position();
  Vector3 fwd = kept.Forward();
  kept.SetParent(&a);
  ExpectNear(kept.Position(), worldPos);
  ExpectNear(kept.Forward(), fwd);
  // This moves straight from one parent to another. The local values are worked out again under a
  // parent that is turned about two axes and scaled unevenly, so the tolerance is ten times wider.
  kept.SetParent(&b);
  ExpectNear(kept.Position(), worldPos, 1e-3f);
  ExpectNear(kept.Forward(), fwd, 1e-3f);

  Transform& local = GameObject::Create("Local")->GetTransform();
  local.SetLocalPosition({0, 0, 1});
  // Passing false keeps the local values, so the object jumps in the world to wherever they lead
  // under the new parent.
  local.SetParent(&a, false);
  ExpectNear(local.LocalPosition(), {0, 0, 1});
  ExpectNear(local.Position(), a.TransformPoint({0, 0, 1}));
}

TEST_F(Transforms, EulerAccessorsReadBackInZeroTo360) {
  Transform& t = GameObject::Create("T")->GetTransform();
  t.SetEulerAngles({-30, 0, 0});
  ExpectNear(t.EulerAngles(), {330, 0, 0}, 1e-3f);
  // A pitch of 100 is past the vertical. The same rotation reads back as pitch 80 with yaw and
  // roll both turned by 180.
  t.SetLocalEulerAngles({100, 0, 0});
  ExpectNear(t.LocalEulerAngles(), {80, 180, 180}, 1e-3f);
}

TEST_F(Transforms, FindBySiblingPathAndSiblingOrder) {
  Transform& root = GameObject::Create("Root")->GetTransform();
  Transform& view = GameObject::Create("View", &root)->GetTransform();
  GameObject::Create("EnemyFieldOfView", &view);
  Transform& second = GameObject::Create("Second", &root)->GetTransform();
  EXPECT_EQ(root.Find("View/EnemyFieldOfView")->GetGameObject().Name(), "EnemyFieldOfView");
  EXPECT_EQ(root.Find("View/Missing"), nullptr);
  // A path given to a transform starts at its children, while a path given to the scene starts
  // with the name of the root object.
  EXPECT_EQ(runtime.GetScene().Find("Root/View/EnemyFieldOfView"), &root.Find("View/EnemyFieldOfView")->GetGameObject());
  EXPECT_EQ(second.SiblingIndex(), 1);
  // Moving the second child to index 0 pushes the former first child to index 1.
  second.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &second);
  EXPECT_EQ(view.SiblingIndex(), 1);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* c = GameObject::Create("C");
  c->GetTransform().SetParent(&off->GetTransform());
  EXPECT_FALSE(c->ActiveInHierarchy());
  // The object's own active flag was never cleared, so leaving the inactive parent makes it active
  // again.
  c->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(Transforms, ParentingUnderADescendantIsRefused) {
  Transform& a = GameObject::Create("A")->GetTransform();
  Transform& b = GameObject::Create("B", &a)->GetTransform();
  // Accepting this would close a loop between the two, and a walk up the parents would never end.
  // Both links must stay as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
}

TEST_F(Transforms, LookAtTurnsForwardTowardThePoint) {
  Transform& t = GameObject::Create("T")->GetTransform();
  t.SetPosition({1, 0, 1});
  t.LookAt(Vector3{4, 0, 5});
  // The offset is {4 - 1, 0, 5 - 1} = {3, 0, 4} with length 5, so forward becomes {0.6, 0, 0.8}.
  ExpectNear(t.Forward(), Vector3{3, 0, 4}.Normalized());
}

// Code that sets the pose every frame (animation holding a bone, layout) must
// not make the transform or its children look moved to physics and renderers.
TEST_F(Transforms, SettingTheBitsAlreadyHeldKeepsThePoseVersionOfTheObjectAndItsChildren) {
  Transform& parent = GameObject::Create("P")->GetTransform();
  Transform& child = GameObject::Create("C", &parent)->GetTransform();
  parent.SetLocalPosition({1, -0.0f, 2});
  parent.SetLocalEulerAngles({0, 30, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetPosition({3, 0, 0});
  const uint64_t parentVersion = parent.PoseVersion(), childVersion = child.PoseVersion();
  parent.SetLocalPosition({1, -0.0f, 2});
  parent.SetLocalEulerAngles({0, 30, 0});
  parent.SetLocalScale({2, 2, 2});
  // The child was placed by world position, so its local position is a computed value. Writing
  // back what was read gives the same bits, which typing the expected numbers might not.
  child.SetLocalPosition(child.LocalPosition());
  EXPECT_EQ(parent.PoseVersion(), parentVersion);
  EXPECT_EQ(child.PoseVersion(), childVersion);
  // Other bits are a change, even a zero of the other sign.
  parent.SetLocalPosition({1, 0.0f, 2});
  // 0.0f == -0.0f is true, so a plain float comparison would miss this change. The child's version
  // must change too, as its world pose depends on the parent.
  EXPECT_NE(parent.PoseVersion(), parentVersion);
  EXPECT_NE(child.PoseVersion(), childVersion);
  const uint64_t moved = child.PoseVersion();
  child.SetPosition(child.Position() + Vector3{0, 1, 0});
  EXPECT_NE(child.PoseVersion(), moved);
  ExpectNear(child.Position(), {3, 1, 0});
}

}  // namespace

namespace {
// The added field makes this type larger than Transform, so the replacement differs in size as
// well as in type.
struct WideTransform : Engine::Transform {
  float extra = 1;
};

TEST(TransformSubclass, ReplacingTheTransformOfALiveObjectKeepsPoseAndHierarchy) {
  Runtime runtime;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* go = GameObject::Create("Live", &parent->GetTransform());
  GameObject::Create("Child", &go->GetTransform());
  go->GetTransform().SetLocalPosition({1, 2, 3});
  auto* wide = go->UseTransform<WideTransform>();
  runtime.RunFrames(2);  // the old transform was queued for its first frame: must not be touched
  EXPECT_EQ(&go->GetTransform(), wide);
  EXPECT_EQ(wide->LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(wide->Parent(), &parent->GetTransform());
  ASSERT_EQ(wide->ChildCount(), 1u);
  // The child's parent link must be moved to the new transform, or it would still point to the
  // replaced one.
  EXPECT_EQ(wide->GetChild(0)->Parent(), wide);
}
}  // namespace
