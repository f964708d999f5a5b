// Rigid-body steering: drags set the heading within the limits, the end of a
// drag turns the body back, and the push loop drives it forward every step.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/controls/ControlHandler.h"
#include "game/controls/RotatablePhysicMove.h"
#include "tests/game/controls/ControlsFixture.h"

using Engine::Quaternion;
using Engine::Vector3;
using Game::Player::Module::ControlHandler;
using Game::Player::Module::RotatablePhysicMove;

namespace {

// Members are built in declaration order, so s exists before MakeBody() runs to fill body, and
// handler outlives move on the way out.
class Steering : public ::testing::Test {
 protected:
  ControlsTest::Steps s;
  Engine::Rigidbody* body = MakeBody();
  ControlHandler handler;
  RotatablePhysicMove move;

  // Gravity is off so that it cannot add to the velocities checked below, and rotation is frozen
  // on all three axes so that the physics does not turn the body away from its heading.
  Engine::Rigidbody* MakeBody() {
    Engine::GameObject* go = Engine::GameObject::Create("Roller");
    go->AddComponent<Engine::SphereCollider>();
    auto* rb = go->AddComponent<Engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true, true, true);
    return rb;
  }
  // The transform's heading: the simulated pose takes it at the next step.
  float Yaw() const {
    // Euler angles come back as 0 to 360, so a turn to the left has to be brought below zero: 340
    // becomes -20.
    float y = body->GetTransform().EulerAngles().y;
    return y > 180 ? y - 360 : y;
  }
};

}  // namespace

TEST_F(Steering, EachDragStepSetsTheHeadingClampedToTheEdges) {
  move.Init(*body, handler);
  struct Case {
    const char* what;
    std::vector<float> steps;
    float heading;
  };
  const Case cases[] = {
      {"right", {30}, 30},
      {"left", {-20}, -20},
      {"past the right edge", {100}, 45},
      {"past the left edge", {-100}, -45},
      {"the latest step, not a sum", {10, 10}, 10},
  };
  // The cases share one body and no drag is ended, so each starts from the heading the last one
  // left. The final case starts at -45 and must reach 10, where summed steps would give 20.
  for (const Case& c : cases) {
    handler.BeginControl();
    for (float d : c.steps) handler.Control(d);
    s.Seconds(0.6f);  // rotateEase 0.5 s
    EXPECT_NEAR(Yaw(), c.heading, 0.05f) << c.what;
  }
}

TEST_F(Steering, TheEndOfADragTurnsBackToHeadingZeroUnlessANewDragBegins) {
  move.Init(*body, handler);
  handler.BeginControl();
  handler.Control(40);
  s.Seconds(0.6f);
  handler.EndControl();
  // Half of the one-second turn has passed, so the loose bounds only ask that it is under way and
  // not yet finished.
  s.Seconds(0.5f);
  EXPECT_GT(Yaw(), 1.0f) << "one second to turn back";
  EXPECT_LT(Yaw(), 39.0f);
  s.Seconds(0.6f);
  EXPECT_NEAR(Yaw(), 0.0f, 0.05f);

  handler.BeginControl();
  handler.Control(40);
  s.Seconds(0.6f);
  handler.EndControl();
  s.Seconds(0.3f);
  handler.BeginControl();  // stops the turn back where it is
  // Only 0.3 s of the turn back has run, so it would still be moving if the new drag had not
  // stopped it.
  float held = Yaw();
  s.Seconds(0.5f);
  EXPECT_NEAR(Yaw(), held, 0.05f);
}

TEST_F(Steering, MoveMethodGainsSpeedAlongForwardUpToTheCap) {
  struct Case {
    const char* what;
    Vector3 velocity;
    Vector3 expected;
  };
  // The body faces +x (yaw 90).
  const Case cases[] = {
      {"at rest: 0 + 5 x 0.2", {0, 0, 0}, {1, 0, 0}},
      {"a slow sideways drift is turned forward", {0, 0, 0.1f}, {1.1f, 0, 0}},
      {"near the cap: capped", {9.5f, 0, 0}, {10, 0, 0}},
      {"at the cap: left alone", {0, 0, 10}, {0, 0, 10}},
      {"above the cap: left alone", {0, 12, 0}, {0, 12, 0}},
  };
  body->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  move.Init(*body, handler);
  // One step lets the simulated pose take the yaw of 90 before MoveMethod() is called.
  s.Frames(1);
  // Each call adds 1 to the speed and points the result forward: a drift of 0.1 along z becomes
  // 1.1 along x, and 9.5 + 1 stops at 10. At 10 or more even the direction stays as it was.
  for (const Case& c : cases) {
    body->SetVelocity(c.velocity);
    move.MoveMethod();
    EXPECT_LT(Vector3::Distance(body->Velocity(), c.expected), 1e-4f) << c.what;
  }
}

TEST_F(Steering, ThePushLoopRunsOncePerPhysicsStepBetweenAllowAndDeny) {
  move.Init(*body, handler);
  s.Frames(1);
  move.AllowMove();
  s.Frames(3);
  EXPECT_NEAR(body->Velocity().z, 3.0f, 1e-3f);
  s.Frames(20);
  // Twenty more pushes of 1 would give 23 without the cap.
  EXPECT_NEAR(body->Velocity().z, 10.0f, 1e-3f);
  move.DenyMove();
  // Starting from rest after DenyMove() makes a single stray push visible in the next five steps.
  body->SetVelocity(Vector3::Zero());
  s.Frames(5);
  EXPECT_EQ(body->Velocity(), Vector3::Zero());
  move.AllowMove();  // the same loop again
  s.Frames(2);
  // Two steps give 2; a second loop running beside the first would give 4.
  EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-3f);
}
