/*
 * Checks which virtual camera drives the main camera and what pose and field of view the main
 * camera then gets. The fixture holds a runtime with one tagged main camera; a test adds virtual
 * cameras, steps the runtime and reads the result back from the main camera. Nothing is shown on
 * the main camera until a step has run, so each change is followed by Step before it is checked.
 * The tests cover priority and ties, the two-second blend, interrupted blends, path positions and
 * damped following.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/CameraDirector.h"
#include "engine/render/CameraPath.h"
#include "engine/render/VirtualCamera.h"

using namespace Engine;

namespace {

class CameraDirectorTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the runtime already exists when the camera
  // object is created.
  CameraDirectorTest() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    main = go->AddComponent<Camera>();
  }

  // Activating the object comes last, so the camera is first enabled with its position, priority
  // and field of view in place.
  VirtualCamera* MakeCamera(const std::string& name, int priority, Vector3 pos = {}, float fov = 60.0f,
                            bool enabled = true) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);  // set fields before the camera is enabled
    go->GetTransform().SetPosition(pos);
    auto* c = go->AddComponent<VirtualCamera>();
    c->priority = priority;
    c->fieldOfView = fov;
    c->SetEnabled(enabled);
    go->SetActive(true);
    return c;
  }

  Vector3 MainPosition() const { return main->GetTransform().Position(); }

  Runtime rt;
  Camera* main = nullptr;
};

struct LiveCase {
  const char* name;
  std::vector<std::pair<std::string, int>> cameras;  // created and enabled in this order
  // The name after the sign must be one of the row's cameras: the lookup uses operator[], which
  // gives a null pointer for an unknown name.
  std::vector<std::string> toggles;                  // "-X" disables X, "+X" enables X, in order
  std::string expected;                              // "" = none live
};

TEST_F(CameraDirectorTest, LiveCameraIsHighestPriorityEnabledWithTheMostRecentWinningTies) {
  const LiveCase cases[] = {
      {"higher priority wins", {{"A", 10}, {"B", 20}}, {}, "B"},
      {"higher priority wins even when older", {{"B", 20}, {"A", 10}}, {}, "B"},
      {"tie goes to the later enabled", {{"A", 10}, {"B", 10}}, {}, "B"},
      {"re-enabling makes a camera the most recent", {{"A", 10}, {"B", 10}}, {"-A", "+A"}, "A"},
      {"disabled cameras are never live", {{"A", 10}, {"B", 30}}, {"-B"}, "A"},
      {"no enabled camera, none live", {{"A", 10}}, {"-A"}, ""},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A runtime of its own for each row keeps the cameras of earlier rows out of the choice.
    Runtime local;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    std::map<std::string, VirtualCamera*> byName;
    for (const auto& [name, prio] : c.cameras) {
      GameObject* go = GameObject::Create(name);
      // The object is active here, so the order of creation is also the order of enabling. The
      // priority is set afterwards, but still before the only step.
      auto* v = go->AddComponent<VirtualCamera>();
      v->priority = prio;
      byName[name] = v;
    }
    for (const std::string& t : c.toggles) byName[t.substr(1)]->SetEnabled(t[0] == '+');
    local.Step(1.0f / 60.0f);
    VirtualCamera* live = CameraDirector::Of(local).LiveCamera();
    // With no live camera the name becomes the empty string, which is how a row states "none".
    EXPECT_EQ(live ? live->GetGameObject().Name() : std::string(), c.expected);
  }
}

TEST_F(CameraDirectorTest, FirstLiveCameraCutsAndASwitchBlendsOverTwoSecondsWithSmoothStep) {
  VirtualCamera* a = MakeCamera("A", 10, {0, 0, 0}, 40.0f);
  a->GetTransform().SetEulerAngles({0, 0, 0});
  rt.Step(0.1f);
  EXPECT_FLOAT_EQ(MainPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(main->fieldOfView, 40.0f) << "the first live camera cuts";

  VirtualCamera* b = MakeCamera("B", 20, {10, 0, 0}, 80.0f);
  b->GetTransform().SetEulerAngles({0, 90, 0});
  const float dt = 0.1f;
  // The step at k = 0 only notices the switch and still shows A. At k = 5, t is 0.25 and w is
  // 0.15625, so x is 1.5625 and the field of view 46.25; at k = 20, t reaches 1 and the blend is
  // over.
  for (int k = 0; k <= 20; ++k) {  // k = frames since the switch
    rt.Step(dt);
    float t = static_cast<float>(k) * dt / 2.0f;
    float w = 3 * t * t - 2 * t * t * t;
    SCOPED_TRACE("t = " + std::to_string(t));
    EXPECT_NEAR(MainPosition().x, 10.0f * w, 1e-4f);
    EXPECT_NEAR(main->fieldOfView, 40.0f + 40.0f * w, 1e-3f);
    // Both rotations are about y, so the blended one must be a turn of 90 * w degrees; the angle
    // left between the two is the error.
    EXPECT_NEAR(Quaternion::Angle(main->GetTransform().Rotation(), Quaternion::Euler(0, 90.0f * w, 0)), 0.0f, 0.05f);
  }
  EXPECT_FALSE(CameraDirector::Of(rt).IsBlending());
  rt.Step(dt);
  EXPECT_FLOAT_EQ(MainPosition().x, 10.0f);
}

TEST_F(CameraDirectorTest, ChangeMidBlendStartsFromTheBlendedPose) {
  MakeCamera("A", 10, {0, 0, 0});
  rt.Step(0.1f);
  MakeCamera("B", 20, {10, 0, 0});
  // Eleven steps, but the first starts the blend without advancing it, so 1 s of the 2 s has
  // passed.
  for (int k = 0; k <= 10; ++k) rt.Step(0.1f);  // 1 s into the blend: halfway
  Vector3 shown = MainPosition();
  ASSERT_NEAR(shown.x, 5.0f, 1e-4f);

  MakeCamera("C", 30, {0, 0, 20});
  rt.Step(0.1f);
  EXPECT_NEAR((MainPosition() - shown).Magnitude(), 0.0f, 1e-4f) << "the new blend starts where the old one stood";
  for (int k = 0; k < 10; ++k) rt.Step(0.1f);  // 1 s into the new blend
  // From (5, 0, 0) halfway to C gives (2.5, 0, 10). A blend that started again from A or B would
  // miss this point.
  Vector3 mid = Vector3::Lerp(shown, {0, 0, 20}, 0.5f);
  EXPECT_NEAR((MainPosition() - mid).Magnitude(), 0.0f, 1e-3f);
  for (int k = 0; k < 10; ++k) rt.Step(0.1f);
  EXPECT_NEAR((MainPosition() - Vector3{0, 0, 20}).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(CameraDirectorTest, TrackedDollyPlacesTheCameraByPathPosition) {
  GameObject* track = GameObject::Create("Track");
  // This height is why each expected position below has y = 2.
  track->GetTransform().SetPosition({0, 2, 0});  // waypoints are local to the path object
  auto* path = track->AddComponent<CameraPath>();
  path->waypoints = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
  VirtualCamera* cam = MakeCamera("Dolly", 10);
  cam->path = path;

  struct Case {
    float position;
    bool looped;
    Vector3 expected;
  };
  // The open path ends at waypoint 3, so 7 clamps to 3. The loop has a fourth segment and a period
  // of 4: 5.5 - 4 = 1.5, and -0.5 + 4 = 3.5, halfway from waypoint 3 back to waypoint 0.
  const Case cases[] = {
      {1.5f, false, {5, 2, 10}},    // halfway between waypoints 1 and 2
      {0.0f, false, {0, 2, 0}},     // waypoint k at k
      {2.0f, false, {10, 2, 10}},
      {-1.0f, false, {0, 2, 0}},    // open paths clamp
      {7.0f, false, {10, 2, 0}},
      {3.5f, true, {5, 2, 0}},      // looped: the last segment runs back to waypoint 0
      {5.5f, true, {5, 2, 10}},     // wraps: 5.5 is 1.5
      {-0.5f, true, {5, 2, 0}},     // wraps below 0 too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("path position " + std::to_string(c.position) + (c.looped ? " looped" : " open"));
    // The rows share one path, so each sets the flag again.
    path->looped = c.looped;
    cam->pathPosition = c.position;
    rt.Step(1.0f / 60.0f);
    EXPECT_NEAR((MainPosition() - c.expected).Magnitude(), 0.0f, 1e-4f);
  }
}

TEST_F(CameraDirectorTest, FollowDampingClosesNinetyNinePercentOfTheGapInTheDampingTimeAndLooksAtTarget) {
  GameObject* target = GameObject::Create("Target");
  GameObject* go = GameObject::Create("Follow");
  // Kept inactive until the target, offset and damping are set, so that the snap on enabling
  // already uses them.
  go->SetActive(false);
  auto* cam = go->AddComponent<VirtualCamera>();
  cam->follow = &target->GetTransform();
  cam->lookAt = &target->GetTransform();
  cam->followOffset = {0, 3, -5};
  cam->followDamping = 1.0f;
  go->SetActive(true);
  rt.Step(1.0f / 60.0f);
  EXPECT_NEAR((MainPosition() - Vector3{0, 3, -5}).Magnitude(), 0.0f, 1e-5f) << "a newly enabled camera snaps";

  target->GetTransform().SetPosition({10, 0, 0});
  // 60 steps of 1/60 s make the 1 s of followDamping, which leaves 0.01 * 10 = 0.1 units.
  for (int i = 0; i < 60; ++i) rt.Step(1.0f / 60.0f);  // one damping time
  float gap = (MainPosition() - Vector3{10, 3, -5}).Magnitude();
  EXPECT_NEAR(gap, 0.1f, 2e-3f) << "1 % of the 10-unit gap remains";
  Vector3 toTarget = (target->GetTransform().Position() - MainPosition()).Normalized();
  // The dot product of two unit vectors is 1 only when they point the same way. The direction is
  // taken from where the lagging camera stands, not from where it will settle.
  EXPECT_NEAR(Vector3::Dot(main->GetTransform().Forward(), toTarget), 1.0f, 1e-5f);
}

}  // namespace
