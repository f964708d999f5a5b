// Shattering targets in a running scene: the pieces made from the shipped
// prop meshes, how they are placed, weighed and thrown, how later rounds cut
// them again, how they land, and the prepared-in-advance path.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Extansions.h"
#include "game/mechanics/bonus/destroy/DestroyedObject.h"
#include "tests/game/destroy/PieceChecks.h"

namespace DestroyTest {
namespace {

using Game::FreakObjects::DestroyedObject;
using Game::FreakObjects::ObjectData;

// Directory order is unspecified, so the names are sorted to keep the runs in a fixed order. A
// missing folder makes directory_iterator throw, so the working directory or MH_SOURCE_DIR has to
// lead to the source tree.
std::vector<std::string> PropFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/content/meshes/props"))
    if (entry.path().string().ends_with(".mesh.json")) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Rounds each channel to steps of 0.0001 so that colours can be set keys despite tiny float
// differences: 0.50001 and 0.5 both give 5000.
std::tuple<long, long, long, long> ColorKey(Engine::Color c) {
  return {std::lround(c.r * 1e4), std::lround(c.g * 1e4), std::lround(c.b * 1e4), std::lround(c.a * 1e4)};
}

// Each frame lasts exactly one fixed step, so the frame count is also the number of physics steps.
void StepFrames(Engine::Runtime& rt, int frames) { rt.RunFrames(frames, rt.GetTime().fixedDeltaTime); }

TEST(MeshDestroyProps, EveryPieceIsClosedAndTogetherTheyKeepTheVolumeMassAndColours) {
  const auto files = PropFiles();
  // Without a minimum, an almost empty folder would let the loop below pass with little or nothing
  // checked.
  ASSERT_GE(files.size(), 10u);
  struct Round {
    int32_t cascades, iterations;
  };
  const Round rounds[] = {{1, 1}, {2, 1}, {2, 2}, {3, 1}};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    auto prop = LoadProp(file);
    ASSERT_TRUE(prop);
    // A hole in the source would reappear in its pieces, so the prop is checked before any cut is
    // blamed for it.
    ASSERT_EQ(UnmatchedEdges(*prop), 0u) << "the shipped mesh itself is closed";
    const double whole = SignedVolume(*prop);
    std::set<std::tuple<long, long, long, long>> colours;
    for (const auto& c : prop->colors) colours.insert(ColorKey(c));
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      // Seed 1 picks {2, 1} and seed 4 picks {1, 1}, so twelve seeds run each of the four rounds
      // three times.
      const Round& round = rounds[seed % 4];
      SCOPED_TRACE("seed " + std::to_string(seed));
      // A new runtime per seed makes the random cuts repeatable, and it has to exist before Target
      // creates its objects.
      Engine::Runtime runtime(Engine::RuntimeOptions{seed});
      Target target(prop);
      target.destroy->mass = 6.0f;
      target.destroy->cutCascades = round.cascades;
      target.destroy->iterationCount = round.iterations;
      target.destroy->DestroyMesh();
      const auto& pieces = target.destroy->Pieces();
      ASSERT_FALSE(pieces.empty());
      double volume = 0, mass = 0;
      for (const ObjectData& piece : pieces) {
        const Engine::Mesh& m = *piece.meshFilter->GetMesh();
        EXPECT_EQ(UnmatchedEdges(m), 0u);
        // Same winding as the source: a cap turned inside out would subtract.
        EXPECT_GT(SignedVolume(m) * whole, 0.0);
        // Volumes are summed with their sign and compared as a ratio to the whole, so the check
        // holds whichever way the prop is wound.
        volume += SignedVolume(m);
        mass += piece.Mass();
        ASSERT_EQ(m.colors.size(), m.positions.size());
        // Blending two different colours along a cut edge, or giving a cap a colour of its own,
        // would produce a key outside the prop's set.
        for (const auto& c : m.colors) EXPECT_TRUE(colours.count(ColorKey(c))) << "a colour the prop does not have: " << c.r << " " << c.g << " " << c.b << " " << c.a;
      }
      EXPECT_NEAR(volume / whole, 1.0, 0.02);
      // The pieces may lose or gain 2 percent in total, here 5.88 to 6.12.
      EXPECT_NEAR(mass, 6.0, 6.0 * 0.02);
    }
  }
}

TEST(MeshDestroy, OneCascadeMakesUpToTwoWeighedThrownPiecesAndHidesTheObject) {
  Engine::Runtime runtime(Engine::RuntimeOptions{3});
  // The crate raised off its pivot, so that no piece's box holds the origin.
  auto raised = LoadProp("crate.mesh.json");
  for (Vector3& p : raised->positions) p += Vector3(0, 2, 0);
  // The positions were edited directly, so the stored bounds have to be rebuilt; the placement
  // checks below compare against them.
  raised->RecalculateBounds();
  Target target(raised, {2, 0, 1});
  target.destroy->mass = 10.0f;
  target.destroy->explodeForce = 2.0f;
  target.destroy->DestroyMesh();
  const auto& pieces = target.destroy->Pieces();
  ASSERT_GE(pieces.size(), 1u);
  // One cut splits the mesh into two halves at most.
  ASSERT_LE(pieces.size(), 2u);
  EXPECT_TRUE(target.destroy->IsDestroyed());
  EXPECT_FALSE(target.meshObject->ActiveSelf());
  const float whole = Extansions::Volume(*target.mesh);
  for (const ObjectData& piece : pieces) {
    Engine::GameObject* go = piece.GameObject();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->Name(), "Mesh");
    EXPECT_EQ(go->GetTransform().Parent(), &target.root->GetTransform());
    EXPECT_TRUE(go->GetComponent<Engine::ConvexMeshCollider>());
    const Engine::Mesh& m = *piece.meshFilter->GetMesh();
    // Mass is shared out by volume, so a piece with a quarter of the crate's volume weighs 2.5.
    EXPECT_NEAR(piece.rigidbody->Mass(), 10.0f * Extansions::Volume(m) / whole, 1e-4f);
    // The piece sits where it was in the crate, centred on its own centroid.
    const Vector3 offset = go->GetTransform().Position() - Vector3(2, 0, 1);
    // The box starts as a point on the first vertex, because a default box could pull the origin
    // in. Adding the offset takes piece vertices, which are relative to their own centroid, back
    // to the crate's space.
    Engine::Bounds box(m.positions.front() + offset, Vector3::Zero());
    for (const Vector3& p : m.positions) box.Encapsulate(p + offset);
    EXPECT_TRUE(target.mesh->GetBounds().Contains(offset));
    EXPECT_NEAR((box.Min() - target.mesh->GetBounds().Min()).y, 0.0f, 1e-4f) << "both halves reach the base";
    // Thrown along its own box centre in the crate's space.
    const Vector3 v = piece.rigidbody->Velocity();
    // With a force of 2, a box centre of (0, 2.5, 0) gives a velocity of (0, 5, 0). The target
    // stands at (2, 0, 1), so a throw worked out from world positions would not match.
    EXPECT_NEAR((v - box.center * 2.0f).Magnitude(), 0.0f, 1e-4f);
  }
}

TEST(MeshDestroy, LaterRoundsCutEveryPieceAgainAndRemoveTheOldPieces) {
  Engine::Runtime runtime(Engine::RuntimeOptions{11});
  Target target(LoadProp("barrel.mesh.json"));
  target.destroy->mass = 1.0f;
  target.destroy->iterationCount = 2;
  target.destroy->DestroyMesh();
  // Ref turns false once its object is destroyed, which is how the end of the test sees that these
  // pieces are gone. Raw pointers would be left dangling.
  std::vector<Engine::Ref<Engine::GameObject>> second;
  for (const ObjectData& piece : target.destroy->Pieces()) second.emplace_back(piece.GameObject());
  EXPECT_GE(second.size(), 2u);
  // Each round at most doubles the count here: one mesh, two pieces, then four.
  EXPECT_LE(second.size(), 4u);
  // Replaced pieces leave the hierarchy only once a frame has run, so the children are counted
  // after it.
  StepFrames(runtime, 1);
  // Only the second round's pieces remain under the target, beside the mesh.
  EXPECT_EQ(target.root->GetTransform().ChildCount(), second.size() + 1);
  // A later call cuts them again.
  target.destroy->iterationCount = 1;
  // Pieces already exist, so this call cuts those and not the hidden mesh.
  target.destroy->DestroyMesh();
  EXPECT_GE(target.destroy->Pieces().size(), second.size());
  StepFrames(runtime, 1);
  for (const auto& old : second) EXPECT_FALSE(old) << "cut again, so gone";
}

// Covers both ways to have no mesh: a filter that holds none, then no filter at all. Neither call
// may make pieces, and the first must leave the mesh object visible.
TEST(MeshDestroy, NothingHappensWithoutAMesh) {
  Engine::Runtime runtime;
  Target target(nullptr);
  target.destroy->DestroyMesh();
  EXPECT_TRUE(target.destroy->Pieces().empty());
  EXPECT_TRUE(target.meshObject->ActiveSelf());
  target.destroy->meshFilter = nullptr;
  target.destroy->DestroyMesh();
  EXPECT_TRUE(target.destroy->Pieces().empty());
}

TEST(MeshDestroy, AMeshOnTheShatteringObjectItselfLeavesItsPiecesBesideItAndSaysSo) {
  Engine::Runtime runtime(Engine::RuntimeOptions{2});
  Engine::GameObject* level = Engine::GameObject::Create("Level");
  Engine::GameObject* prop = Engine::GameObject::Create("Crate", &level->GetTransform());
  auto* filter = prop->AddComponent<Engine::MeshFilter>();
  filter->SetMesh(LoadProp("crate.mesh.json"));
  auto* destroy = prop->AddComponent<Game::FreakObjects::MeshDestroy>();
  // AutoInit() has to find the filter on the same object, as nothing assigns it here.
  destroy->AutoInit();
  EXPECT_EQ(destroy->meshFilter.Get(), filter);
  // The capture has to be in place before DestroyMesh(), or the message would be missed.
  Engine::LogCapture log;
  destroy->DestroyMesh();
  ASSERT_FALSE(destroy->Pieces().empty());
  EXPECT_TRUE(log.Contains("the mesh object \"Crate\" is this object or one of its parents"));
  EXPECT_FALSE(prop->ActiveSelf());
  // Shattering switches the mesh object off, and here that is the shattering object itself. Pieces
  // placed under it would be hidden too, so they go to its parent and must be active all the way
  // up.
  for (const ObjectData& piece : destroy->Pieces()) {
    EXPECT_EQ(piece.GameObject()->GetTransform().Parent(), &level->GetTransform());
    EXPECT_TRUE(piece.GameObject()->ActiveInHierarchy());
  }
}

TEST(MeshDestroy, ShatteredPiecesNeverSinkIntoTheFloorAndRestOnItAfterThreeSeconds) {
  for (const char* file : {"crate.mesh.json", "vase.mesh.json", "snowman.mesh.json", "bench.mesh.json"}) {
    SCOPED_TRACE(file);
    Engine::Runtime runtime(Engine::RuntimeOptions{5});
    Engine::GameObject* floor = Engine::GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, so the floor's surface is at y = 0 and the heights
    // below can be read as distances from it.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<Engine::BoxCollider>()->size = {40, 1, 40};
    Target target(LoadProp(file));
    target.destroy->mass = 4.0f;
    target.destroy->explodeForce = 3.0f;
    target.destroy->cutCascades = 3;
    target.destroy->DestroyMesh();
    // Three cascades have to give enough pieces for the landing to involve several bodies, some of
    // them touching each other.
    ASSERT_GE(target.destroy->Pieces().size(), 4u);
    // Measures the actual vertices in world space, so a tilted piece is judged by its lowest
    // corner and not by its pivot.
    auto lowestPoint = [](const ObjectData& piece) {
      const Engine::Transform& t = piece.GameObject()->GetTransform();
      float lowest = 1e9f;
      for (const Vector3& p : piece.meshFilter->GetMesh()->positions) lowest = std::min(lowest, t.TransformPoint(p).y);
      return lowest;
    };
    // 3 s of physics steps, watched every 0.1 s on the way.
    for (int tenth = 1; tenth <= 30; ++tenth) {
      // Five steps make 0.1 s at a fixed step of 0.02 s, and thirty rounds of them make the 3 s.
      StepFrames(runtime, 5);
      for (const ObjectData& piece : target.destroy->Pieces())
        // A hard landing may dip in for a step or two, never through.
        ASSERT_GT(lowestPoint(piece), -0.15f) << "sunk into the floor at " << tenth * 0.1f << " s";
    }
    // At rest the limits are tighter than during the fall: from 0.02 below the surface to 0.08
    // above it.
    for (const ObjectData& piece : target.destroy->Pieces()) {
      EXPECT_GT(lowestPoint(piece), -0.02f) << "resting inside the floor";
      EXPECT_LT(lowestPoint(piece), 0.08f) << "not lying on the floor";
      // Settled: a piece with a round side may still rock a little.
      EXPECT_LT(piece.rigidbody->Velocity().Magnitude(), 0.3f);
    }
  }
}

TEST(DestroyedObject, PreparedPiecesWaitHiddenAndSetPhysicsReleasesThem) {
  Engine::Runtime runtime(Engine::RuntimeOptions{9});
  Target target(LoadProp("stump.mesh.json"));
  target.destroy->mass = 2.0f;
  target.destroy->cutCascades = 2;
  target.destroy->PrepareDestroyedObject();
  // The prepared component sits on the mesh object, not on the object that holds MeshDestroy.
  auto* prepared = target.meshObject->GetComponent<DestroyedObject>();
  ASSERT_TRUE(prepared);
  ASSERT_FALSE(prepared->objects.empty());
  Engine::Transform* holder = prepared->PiecesParent();
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->GetGameObject().Name(), "Target (destroyed)");
  EXPECT_EQ(holder->Parent(), &target.meshObject->GetTransform());
  EXPECT_FALSE(holder->GetGameObject().ActiveSelf());
  EXPECT_TRUE(target.meshObject->ActiveSelf()) << "the intact object stays outside play";

  // Preparing again replaces the earlier pieces and keeps the tuning.
  prepared->explosionForce = 4.0f;
  // The force of 4 is set before this second preparation, so the launch speed at the end also
  // proves that the value was kept.
  target.destroy->PrepareDestroyedObject();
  // The first set of pieces is gone only after a frame, so the counts below need this step.
  StepFrames(runtime, 1);
  EXPECT_EQ(target.meshObject->GetComponents<DestroyedObject>().size(), 1u);
  EXPECT_EQ(target.meshObject->GetTransform().ChildCount(), 1u);
  // The earlier holder was replaced along with its pieces, so the old pointer must not be used
  // again.
  holder = prepared->PiecesParent();

  prepared->SetPhysics();
  // The holder has to leave the mesh object, which is switched off in the same call; as its child
  // the pieces would stay hidden.
  EXPECT_EQ(holder->Parent(), &target.root->GetTransform());
  EXPECT_TRUE(holder->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(target.meshObject->ActiveSelf());
  for (ObjectData& piece : prepared->objects) {
    // Velocity change 4 away from a point 1 m below the object (radius 10).
    const Vector3 v = piece.rigidbody->Velocity();
    // Pieces lie at different distances from the point, so only a lower bound on the speed is
    // checked. The point is below them, so the push has to lead upwards.
    EXPECT_GT(v.Magnitude(), 3.0f);
    EXPECT_GT(v.y, 0.0f);
  }
}

}  // namespace
}  // namespace DestroyTest
