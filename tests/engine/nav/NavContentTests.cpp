// Navigation components in authoring data: they load, and bad values or an
// agent with no surface in its level are precise errors.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/render/RenderTypes.h"
#include "support/AssetErrorMatch.h"
#include "tests/engine/nav/NavFixture.h"

using namespace NavTest;

namespace {

// Each test here calls this before loading, since the JSON names its components by type. The tests
// share one process and World's constructor registers the navigation types again, so repeated
// registration has to be harmless.
void RegisterTypes() {
  RegisterCoreTypes();
  RegisterAssetTypes();
  RegisterRenderTypes();
  RegisterNavTypes();
}

// One row of the table. jsonPath decides the outcome: when it is set, an error at that path with
// that message is wanted; when it is null, message is not read and is left null too.
struct Case {
  const char* name;
  const char* json;
  const char* jsonPath;  // null: the file must load cleanly
  const char* message;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Case. Failure
// output then shows the row's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Indices in the expected paths count from 0 in document order: /components/1/fields/radius is the
// second component, because the surface comes first. That surface is there so that the radius is
// the only thing wrong in the row. Agents without a surface appear twice: a plain one is an error,
// while one with surfaceFromLevel set loads cleanly.
const Case kCases[] = {
    {"AgentWithoutASurface",
     R"({"kind": "template", "name": "T", "children": [{"name": "Watcher", "components": [{"type": "NavMeshAgent"}]}]})",
     "/children/0/components/0/fields", "a NavMeshAgent needs a NavMeshSurface in its level"},
    {"AgentWithASurfaceElsewhereInTheLevel",
     R"({"kind": "template", "name": "T", "components": [{"type": "NavMeshSurface"}],
        "children": [{"name": "Watcher", "components": [{"type": "NavMeshAgent"}]}]})",
     nullptr, nullptr},
    {"AgentPlacedIntoALevel",
     R"({"kind": "template", "name": "T", "components": [{"type": "NavMeshAgent", "fields": {"surfaceFromLevel": true}}]})",
     nullptr, nullptr},
    {"NegativeAgentRadius",
     R"({"kind": "template", "name": "T", "components": [{"type": "NavMeshSurface"},
        {"type": "NavMeshAgent", "fields": {"radius": -1}}]})",
     "/components/1/fields/radius", "an agent's radius must be above 0"},
    {"NegativeObstacleSize",
     R"({"kind": "template", "name": "T", "components": [{"type": "NavMeshObstacle", "fields": {"size": [1, -1, 1]}}]})",
     "/components/0/fields/size", "an obstacle's size cannot be negative"},
    {"ZeroCellSize",
     R"({"kind": "template", "name": "T", "components": [{"type": "NavMeshSurface", "fields": {"cellSize": 0}}]})",
     "/components/0/fields/cellSize", "the cell size must be above 0"},
    {"NegativeMaxClimb",
     R"({"kind": "template", "name": "T", "components": [{"type": "NavMeshSurface", "fields": {"maxClimb": -0.5}}]})",
     "/components/0/fields/maxClimb", "the highest step cannot be negative"},
    {"SlopeAboveAVerticalWall",
     R"({"kind": "template", "name": "T", "components": [{"type": "NavMeshSurface", "fields": {"maxSlope": 120}}]})",
     "/components/0/fields/maxSlope", "the steepest walkable slope is an angle from 0 to 90 degrees"},
    {"UnknownObstacleShape",
     R"({"kind": "template", "name": "T", "components": [{"type": "NavMeshObstacle", "fields": {"shape": "Cone"}}]})",
     "/components/0/fields/shape", ""},
};

// Fixture for the TEST_P only. The plain TESTs that share its name derive from ::testing::Test and
// run in the suite NavContent, while the table's rows run in Cases/NavContent.
class NavContent : public ::testing::TestWithParam<Case> {};

TEST_P(NavContent, LoadsOrNamesTheFieldAndWhatIsWrong) {
  RegisterTypes();
  const Case& c = GetParam();
  AssetDatabase db(".");
  db.SetLogErrors(false);
  db.AddMemoryFile("t.json", c.json);
  AssetErrors errors = db.LoadAny("t.json");
  // The else pairs with this if even without braces, because gtest's assertion macros are written
  // to avoid the dangling else.
  if (c.jsonPath)
    EXPECT_TRUE(TestSupport::HasErrorAt(errors, c.jsonPath, c.message))
        << "wanted " << c.jsonPath << ": " << c.message << "; got:" << TestSupport::Listed(errors);
  else
    EXPECT_TRUE(errors.empty()) << TestSupport::Listed(errors);
}

// The row's name becomes the end of the test's name, as in /ZeroCellSize, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NavContent, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes from JSON to a walking agent. The floor is 0.5 thick and centred at y = -0.25, so its top
// is at y = 0, and it spans -8 to 8, which holds both the start (-5, -5) and the goal (5, 5). The
// straight way is about 14.1 m, under 3 s at speed 5 once up to speed, well inside the 1800 frames
// WalkUntilArrived allows.
TEST(NavContent, AnAuthoredLevelBuildsItsMeshAndItsAgentWalks) {
  RegisterTypes();
  World w;
  AssetDatabase db(".");
  db.SetLogErrors(false);
  db.AddMemoryFile("floor.mesh.json", R"({"kind": "Mesh", "parts": [{"shape": "box", "size": [16, 0.5, 16]}]})");
  db.AddMemoryFile("level.json", R"({"kind": "template", "name": "Level",
    "components": [{"type": "NavMeshSurface", "fields": {"agentRadius": 0.4, "cellSize": 0.2}}],
    "children": [
      {"name": "Floor", "transform": {"localPosition": [0, -0.25, 0]},
       "components": [{"type": "MeshFilter", "fields": {"mesh": "floor.mesh.json"}}]},
      {"name": "Guard", "transform": {"localPosition": [-5, 0, -5]},
       "components": [{"type": "NavMeshAgent", "fields": {"speed": 5, "stoppingDistance": 0.5}}]}]})");
  // Load reports its reasons here. They are joined into one string so that the assertion can print
  // them, and it ends the test before a null level is used.
  AssetErrors errors;
  auto level = std::static_pointer_cast<Template>(db.Load(typeid(Template), "level.json", &errors));
  std::string all;
  for (const auto& e : errors) all += "\n  " + e.Format();
  ASSERT_TRUE(level) << all;
  GameObject* copy = level->Instantiate();
  NavMeshAgent* guard = copy->GetTransform().Find("Guard")->GetGameObject().GetComponent<NavMeshAgent>();
  ASSERT_NE(guard, nullptr);
  EXPECT_FLOAT_EQ(guard->speed, 5);
  // No frame has run since Instantiate, so the mesh must already exist by the time that call
  // returns.
  ASSERT_TRUE(guard->SetDestination({5, 0, 5}));
  w.WalkUntilArrived(*guard);
  // Stops within its stopping distance.
  float d = Flat(guard->GetTransform().Position(), {5, 0, 5});
  // The two bounds work together: the upper one shows that the agent arrived, the lower one that
  // it halted short of the point instead of walking onto it.
  EXPECT_LE(d, 0.5f + 1e-3f);
  EXPECT_GT(d, 0.3f);
}

// Sends its object's agent to (5, 0, 5) from its creation hook.
struct SendsFromCreation : Component {
  // Keeps the result of SetDestination for the test to read later; it stays false if the hook
  // never runs.
  bool sent = false;
  // The scene lists this component before the NavMeshAgent, so the hook relies on its sibling
  // components existing before any hook is called.
  void OnCreated() override { sent = GetComponent<NavMeshAgent>()->SetDestination({5, 0, 5}); }
};

TEST(NavContent, ASceneGetsItsMeshBeforeAnyCreationHookWhereverTheSurfaceIs) {
  RegisterTypes();
  RegisterType<SendsFromCreation>("SendsFromCreation");
  World w;
  AssetDatabase db(".");
  db.SetLogErrors(false);
  db.AddMemoryFile("floor.mesh.json", R"({"kind": "Mesh", "parts": [{"shape": "box", "size": [16, 0.5, 16]}]})");
  // The guard's root comes before the level's.
  db.AddMemoryFile("scene.json", R"({"kind": "scene", "objects": [
      {"name": "Guard", "transform": {"localPosition": [-5, 0, -5]},
       "components": [{"type": "SendsFromCreation"}, {"type": "NavMeshAgent"}]},
      {"name": "Level", "components": [{"type": "NavMeshSurface"}], "children": [
        {"name": "Floor", "transform": {"localPosition": [0, -0.25, 0]},
         "components": [{"type": "MeshFilter", "fields": {"mesh": "floor.mesh.json"}}]}]}]})");
  ASSERT_TRUE(SceneAsset::Load(db, "scene.json", w.runtime.GetScene()));
  GameObject* guard = w.runtime.GetScene().Find("Guard");
  ASSERT_NE(guard, nullptr);
  // Read before any frame is stepped, so the request succeeded during loading, although the
  // surface belongs to the later root.
  EXPECT_TRUE(guard->GetComponent<SendsFromCreation>()->sent);
  NavMeshAgent& agent = *guard->GetComponent<NavMeshAgent>();
  w.WalkUntilArrived(agent);
  // The scene sets no stoppingDistance, so the agent is expected on the point itself, unlike the
  // guard above with its 0.5.
  EXPECT_LT(Flat(agent.GetTransform().Position(), {5, 0, 5}), 1e-3f);
}

}  // namespace
