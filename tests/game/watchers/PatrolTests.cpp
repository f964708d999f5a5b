// The watcher's patrol on a real navigation mesh with a real agent: points
// visited in order with their headings and stays, the gate, stopping and
// resuming, a watcher that does not patrol, one point; and the choice of the
// turn-away point.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/GameTypes.h"
#include "game/watchers/EnemyMoveModule.h"
#include "game/watchers/MoveData.h"

using Game::Watchers::EnemyMoveModule;
using Game::Watchers::MoveData;
using Strings = std::vector<std::string>;

namespace {

// The component a patrol runs on, as a guard's controller would hold it.
class Walker : public Engine::Component {
 public:
  EnemyMoveModule moveModule;
};

struct Patrol : testing::Test {
  Engine::Runtime runtime;
  Walker* walker = nullptr;
  Engine::NavMeshAgent* agent = nullptr;
  Strings events;  // "walk@<point>" and "stop(<clip>)@<point>", in order
  std::vector<int> eventFrames;
  int frame = 0;

  Patrol() {
    Game::RegisterAllTypes();
    // A 20 x 20 floor with its top at y = 0 and the mesh built from it.
    Engine::GameObject* level = Engine::GameObject::Create("Level");
    Engine::GameObject* floor = Engine::GameObject::Create("Floor", &level->GetTransform());
    floor->GetTransform().SetPosition({0, -0.25f, 0});
    floor->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::PrimitiveMesh::Box({20, 0.5f, 20}));
    level->AddComponent<Engine::NavMeshSurface>();

    Engine::GameObject* body = Engine::GameObject::Create("Guard");
    agent = body->AddComponent<Engine::NavMeshAgent>();
    walker = body->AddComponent<Walker>();
    Module().navMeshAgent = agent;
    Module().isWalkInCircles = true;
    Module().walkInCirclesSpeed = 2;
    Module().speed = 3.5f;
    Module().OnWalkInCircles.Subscribe([this] { Note("walk@" + std::to_string(Module().PointNum())); });
    Module().OnStop.Subscribe([this](std::string clip) { Note("stop(" + clip + ")@" + std::to_string(Module().PointNum())); });
  }
  EnemyMoveModule& Module() { return walker->moveModule; }
  Engine::Transform& Body() { return walker->GetTransform(); }

  // A patrol point at (x, 0, z) with a heading, a stay and a scanning clip.
  void Point(float x, float z, float angle, float time, const std::string& clip) {
    Engine::GameObject* go = Engine::GameObject::Create("P" + std::to_string(Module().walkingPoints.size()));
    go->GetTransform().SetPosition({x, 0, z});
    MoveData data;
    data.point = &go->GetTransform();
    data.angle = angle;
    data.speedRotate = 180;
    data.time = time;
    data.animationName = clip;
    Module().walkingPoints.push_back(data);
  }
  void Start() {
    Module().Init(walker);
    Module().SetCurrentMovePoint();
    Module().WalkInCircles();
  }
  void Note(const std::string& e) {
    events.push_back(e);
    eventFrames.push_back(frame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i, ++frame) runtime.RunFrames(1, 1.0f / 60);
  }
  // Frames until `n` events have been seen (at most 60 s).
  void UntilEvents(size_t n) {
    for (int i = 0; i < 3600 && events.size() < n; ++i) Frames(1);
  }
  float Yaw() { return Body().LocalEulerAngles().y; }
  float FlatDistanceTo(float x, float z) { return EnemyMoveModule::Distance(Body().Position(), {x, 0, z}); }
};

TEST_F(Patrol, VisitsItsPointsInOrderTurningToEachHeadingAndStayingItsTime) {
  Point(4, 0, 90, 0.5f, "scanA");
  Point(4, 4, 180, 0, "");
  Start();
  EXPECT_EQ(events, Strings{"walk@0"}) << "the first leg starts at once";
  EXPECT_FLOAT_EQ(agent->speed, 2) << "patrolling speed";

  UntilEvents(2);
  EXPECT_EQ(events, (Strings{"walk@0", "stop(scanA)@0"}));
  EXPECT_LT(FlatDistanceTo(4, 0), 0.25f);
  EXPECT_NEAR(Yaw(), 90, 0.01f) << "turned to the point's absolute heading";
  EXPECT_TRUE(agent->IsStopped());

  UntilEvents(3);
  EXPECT_EQ(events.back(), "walk@1");
  // The stay counts from the end of the turn (0.5 s = 30 frames; the wait
  // resumes in the routine phase, a frame or two later).
  const int stay = eventFrames[2] - eventFrames[1];
  EXPECT_GE(stay, 30);
  EXPECT_LE(stay, 33);
  EXPECT_FALSE(agent->IsStopped());

  UntilEvents(4);
  EXPECT_NEAR(Yaw(), 180, 0.01f);
  UntilEvents(5);
  EXPECT_EQ(events, (Strings{"walk@0", "stop(scanA)@0", "walk@1", "stop()@1", "walk@0"}))
      << "after the last point it starts over with the first";
  EXPECT_EQ(Module().CurrentMovePoint(), &Module().walkingPoints[0]) << "the patrol does not change it";
}

// One row per edge case: the points, what the test does to the patrol once
// it runs, and the events seen.
struct EdgeRow {
  const char* name;
  bool isWalkInCircles;
  int points;  // on a line: (4, 0), (4, 4), (0, 4)
  std::function<void(Patrol&)> drive;
  Strings events;
  int standsAt;  // the point it ends standing at, -1 where it started
};

void PrintTo(const EdgeRow& row, std::ostream* os) { *os << row.name; }

struct PatrolEdge : Patrol, testing::WithParamInterface<EdgeRow> {};

TEST_P(PatrolEdge, EventsAndWhereTheWatcherEndsUp) {
  const EdgeRow& row = GetParam();
  const float xs[] = {4, 4, 0}, zs[] = {0, 4, 4};
  for (int i = 0; i < row.points; ++i) Point(xs[i], zs[i], 90.0f * static_cast<float>(i), 0.2f, "c" + std::to_string(i));
  Module().isWalkInCircles = row.isWalkInCircles;
  Start();
  row.drive(*this);
  EXPECT_EQ(events, row.events);
  if (row.standsAt < 0) {
    EXPECT_LT(FlatDistanceTo(0, 0), 1e-3f);
  } else {
    EXPECT_LT(FlatDistanceTo(xs[row.standsAt], zs[row.standsAt]), 0.25f);
  }
}

// Waits for the start of the leg to `point` and lets it run half a second.
void MidLegTo(Patrol& p, int point) {
  const std::string walk = "walk@" + std::to_string(point);
  for (int i = 0; i < 3600 && (p.events.empty() || p.events.back() != walk); ++i) p.Frames(1);
  p.Frames(30);
  ASSERT_GT(p.FlatDistanceTo(4, 0), 0.25f) << "left the first point";
}

const EdgeRow kEdges[] = {
    {"NotPatrolling", false, 2,
     [](Patrol& p) {
       EXPECT_FLOAT_EQ(p.agent->speed, 3.5f) << "only the speed is taken";
       p.Frames(120);
       p.Module().StopWalkInCircles();
       p.Frames(10);
     },
     {}, -1},
    {"OnePointWalksOnceThenTurnsZeroDegreesEachPass", true, 1,
     [](Patrol& p) {
       p.UntilEvents(2);
       const int arrived = p.frame;
       p.UntilEvents(6);
       // Each later pass: the stay, a frame to find itself there, a turn of
       // zero degrees on the next tween update.
       EXPECT_LE(p.frame - arrived, 2 * (12 + 4));
       EXPECT_NEAR(p.Yaw(), 0, 0.01f);
     },
     {"walk@0", "stop(c0)@0", "walk@0", "stop(c0)@0", "walk@0", "stop(c0)@0"}, 0},
    {"CheckMidLegThenResumeHeadsForTheFollowingPoint", true, 3,
     [](Patrol& p) {
       MidLegTo(p, 1);
       p.Module().StopWalkInCircles();
       p.Frames(60);
       p.Module().WalkInCircles();
       p.UntilEvents(6);
     },
     {"walk@0", "stop(c0)@0", "walk@1", "stop()@1", "walk@2", "stop(c2)@2"}, 2},
    {"GateClearedMidLegHoldsOnlyAfterTheNextPointsStay", true, 3,
     [](Patrol& p) {
       MidLegTo(p, 1);
       p.Module().SetIsCanWalkInCircle(false);
       p.Frames(60 * 8);
       EXPECT_EQ(p.events.size(), 4u) << "held at point 1";
       p.Module().SetIsCanWalkInCircle(true);
       p.UntilEvents(6);
     },
     {"walk@0", "stop(c0)@0", "walk@1", "stop(c1)@1", "walk@2", "stop(c2)@2"}, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, PatrolEdge, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<EdgeRow>& info) { return std::string(info.param.name); });

TEST_F(Patrol, StoppingCutsOffATurnAndAGoToWalksAtTheOtherSpeed) {
  Point(4, 0, 180, 0, "");
  Point(4, 4, 0, 0, "");
  Start();
  // Until it stands at the first point and has begun to turn.
  for (int i = 0; i < 600 && FlatDistanceTo(4, 0) >= 0.25f; ++i) Frames(1);
  Frames(3);
  ASSERT_EQ(events, Strings{"walk@0"}) << "still turning";
  Module().StopWalkInCircles();
  Module().StopMove();
  const float yaw = Yaw();
  Frames(120);
  EXPECT_FLOAT_EQ(Yaw(), yaw) << "the turn was cut off";
  EXPECT_EQ(events, (Strings{"walk@0", "stop()@0"}));
  EXPECT_FLOAT_EQ(agent->speed, 3.5f);

  Module().Move({-4, 0, -4});
  int frames = 0;
  for (; frames < 600 && agent->HasPath(); ++frames) Frames(1);
  EXPECT_LT(FlatDistanceTo(-4, -4), 0.25f);
  // 11.3 m at 3.5 m/s is 3.2 s; at the patrol's 2 m/s it would be 5.7 s.
  EXPECT_LT(frames, 60 * 4);
  EXPECT_EQ(events.size(), 2u) << "a go-to is not a patrol leg";
}

// Turn-away points at the given x on the z = 0 line; the target at x = 0.
struct NearestRow {
  const char* name;
  std::vector<float> points;
  bool withTarget;
  int expected;  // index into points, -1 for none
};

void PrintTo(const NearestRow& row, std::ostream* os) { *os << row.name; }

class Nearest : public testing::TestWithParam<NearestRow> {};

TEST_P(Nearest, PicksTheClosestAndTheEarlierOfATie) {
  Engine::Runtime runtime;
  const NearestRow& row = GetParam();
  MoveData data;
  std::vector<Engine::Transform*> made;
  for (float x : row.points) {
    Engine::GameObject* go = Engine::GameObject::Create("T");
    go->GetTransform().SetPosition({x, 0, 0});
    made.push_back(&go->GetTransform());
    data.turnAwayPoints.emplace_back(made.back());
  }
  Engine::GameObject* target = Engine::GameObject::Create("Target");
  Engine::Transform* result = data.NearestPoint(row.withTarget ? &target->GetTransform() : nullptr);
  EXPECT_EQ(result, row.expected < 0 ? nullptr : made[static_cast<size_t>(row.expected)]);
}

INSTANTIATE_TEST_SUITE_P(Cases, Nearest,
                         testing::Values(NearestRow{"Closest", {5, -2, 3}, true, 1},
                                         NearestRow{"TieKeepsListOrder", {3, -3, 2.5f, -2.5f}, true, 2},
                                         NearestRow{"WithoutTargetTheFirst", {5, 1}, false, 0},
                                         NearestRow{"NoneIsNull", {}, true, -1}),
                         [](const testing::TestParamInfo<NearestRow>& info) { return std::string(info.param.name); });

}  // namespace
