// The authoring rules the validator checks on a level: a small level built
// from the shipped blocks passes, and each broken rule is found at its
// object and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentFindings.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "game/GameTypes.h"
#include "game/LevelContentCheck.h"

namespace {

// Start, a speed zone, one Park stage with a guard, the finish; the thief
// stands at the start. The stage's next position lies past the finish volume
// (z 31..33), every patrol and turn-away point on the route's mesh.
constexpr const char* kGoodLevel = R"({"kind": "template", "name": "Level",
  "components": [
    {"type": "MainMechanicLevel", "fields": {"finishScreenUIPrefab": "ui/WinScreen.json", "stages": ["Stage1"],
                                             "endPoint": "Finish/Party/EndPoint"}},
    {"type": "NavMeshSurface", "fields": {"agentRadius": 0.5, "agentHeight": 2, "maxClimb": 0.4, "cellSize": 0.3}}],
  "children": [
    {"template": "blocks/park/Start.json", "name": "Start"},
    {"template": "blocks/park/Path.json", "name": "Path1"},
    {"template": "blocks/park/SpeedPath.json", "name": "Speed", "transform": {"localPosition": [0, 0, 4]},
     "overrides": [{"path": "SpeedZone/Zone", "component": "SpeedUpTrigger", "fields": {"newSpeed": 8}}]},
    {"template": "blocks/park/Path.json", "name": "Path2", "transform": {"localPosition": [0, 0, 8]}},
    {"template": "blocks/park/Stage.json", "name": "Stage1", "transform": {"localPosition": [0, 0, 12]},
     "overrides": [{"component": "Stage", "fields": {"nextStagePosition": "Next", "enemy": "Guard",
       "buttonsTemplatePrefab": "ui/picker/DisguisePicker2.json",
       "stageObjects": [
         {"name": "bench", "transformationObject": {"transformationObject": "props/park/Bench.json", "changedStatus": "Invisible"},
          "transformationObjectIcon": {"sprite": "sprites/props/bench.sprite.json"}},
         {"name": "traffic cone", "transformationObject": {"transformationObject": "props/park/TrafficCone.json", "changedStatus": "Visible"},
          "transformationObjectIcon": {"sprite": "sprites/props/traffic_cone.sprite.json"}}]}}]},
    {"template": "blocks/park/Finish.json", "name": "Finish", "transform": {"localPosition": [0, 0, 30]}},
    {"name": "Next", "transform": {"localPosition": [0, 0, 35]}},
    {"template": "characters/Thief.json", "name": "Thief", "transform": {"localPosition": [0, 0, 1]},
     "overrides": [{"component": "PlayerController", "fields": {"kickTime": 0.5}}]},
    {"template": "watchers/Guard.json", "name": "Guard", "transform": {"localPosition": [0, 0, 22]},
     "overrides": [
       {"path": "Body", "component": "RigBuilder", "fields": {"layers": [{"rig": "Guard/Body/Rig"}]}},
       {"component": "Enemy", "fields": {"moveModule": {"walkingPoints": [
         {"point": "Patrol1", "turnAwayPoints": ["Away1", "Away2"]}, {"point": "Patrol2", "turnAwayPoints": ["Away1"]}]}}}]},
    {"name": "Patrol1", "transform": {"localPosition": [-0.9, 0, 22]}},
    {"name": "Patrol2", "transform": {"localPosition": [0.9, 0, 22.4]}},
    {"name": "Away1", "transform": {"localPosition": [-4, 0, 22.2]}},
    {"name": "Away2", "transform": {"localPosition": [4, 0, 21.8]}}]})";

// One edit that breaks the good level, together with the place where the validator must report it.
struct BrokenRule {
  // Becomes the test's name suffix, so it must be unique in the table and hold only characters
  // valid in an identifier.
  const char* rule;
  // Only the first occurrence is replaced, so the text must be long enough to hit the intended
  // spot first.
  const char* replace;  // in the good level
  const char* with;
  // The path starts with the root object's name, as in "Level/Speed/SpeedZone/Zone" for an object
  // nested in a block.
  const char* objectPath;
  // Starts with the component type and then follows the nested fields, with zero-based list
  // indices such as walkingPoints[1].
  const char* field;
};

// Serves both the plain test of the good level and the parameterized tests of the broken ones.
struct LevelRules : testing::TestWithParam<BrokenRule> {
  Engine::Runtime runtime;  // its database reads the shipped content
  // The level text names its components by type, so the types are registered before a test loads
  // it.
  LevelRules() { Game::RegisterAllTypes(); }

  // Loads the level text as a template and returns what the validator finds in it, by value, so
  // the result outlives the template and the findings object.
  std::vector<Engine::ContentFindings::Finding> Check(const std::string& level) {
    auto& db = runtime.Get<Engine::AssetDatabase>();
    // The text is registered under a content path so that it loads the same way as a file, with
    // its references to blocks, props and characters resolved by the same database.
    db.AddMemoryFile("levels/Fixture.json", level);
    std::shared_ptr<Engine::Template> t = db.Load<Engine::Template>("levels/Fixture.json");
    // This function returns a value, so a fatal assertion cannot be used here; a failed load is
    // recorded and the check below is skipped, which gives an empty list.
    EXPECT_NE(t, nullptr) << "the fixture loads";
    Engine::ContentFindings findings("levels/Fixture.json");
    if (t) Game::LevelContentCheck::Run(*t, findings);
    return findings.List();
  }
};

// Puts each finding on its own line for failure messages, so an unexpected finding can be traced
// without a debugger.
std::string Listed(const std::vector<Engine::ContentFindings::Finding>& findings) {
  std::string text;
  for (const auto& f : findings) text += f.objectPath + " " + f.field + ": " + f.message + "\n";
  return text;
}

// The baseline for the table below: if the good level had a finding of its own, every broken
// variant would report it too and miss its count of one. It runs without a parameter, so it must
// not call GetParam.
TEST_F(LevelRules, ALevelThatKeepsEveryRuleHasNoFinding) {
  auto findings = Check(kGoodLevel);
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

// Applies one edit to a fresh copy of the good level and expects that edit alone to be reported.
TEST_P(LevelRules, EachBrokenRuleIsFoundAtItsObjectAndField) {
  const BrokenRule& c = GetParam();
  std::string level = kGoodLevel;
  size_t at = level.find(c.replace);
  // Stops a case whose search text no longer occurs in the good level; otherwise replace would
  // throw for a position past the end.
  ASSERT_NE(at, std::string::npos) << c.replace;
  level.replace(at, std::string(c.replace).size(), c.with);
  auto findings = Check(level);
  // Exactly one finding is required, so a rule that also sets off another one fails here. The
  // assertion is fatal because the next lines read the first element.
  ASSERT_EQ(findings.size(), 1u) << Listed(findings);
  EXPECT_EQ(findings[0].objectPath, c.objectPath) << findings[0].message;
  EXPECT_EQ(findings[0].field, c.field) << findings[0].message;
}

// Each edit is kept small enough to break one rule. Moving Next from z 35 to 27 puts the target
// short of the finish volume at z 31..33. Away2 is the turn-away point moved off the route because
// only the first patrol point uses it, while Away1 is shared by both and would touch two fields.
// The cases that match the start of the guard's moveModule insert a new field in front of the
// existing text, so the patrol stays intact.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelRules,
    testing::Values(
        BrokenRule{"PickerWithMoreButtonsThanOptions", "DisguisePicker2", "DisguisePicker3", "Level/Stage1",
                   "Stage.buttonsTemplatePrefab"},
        BrokenRule{"ThiefStandsStill", R"("kickTime": 0.5)", R"("kickTime": 0.5, "moveModule": {"speed": 0})",
                   "Level/Thief", "PlayerController.moveModule.speed"},
        BrokenRule{"SpeedZoneWithoutSpeed", R"("newSpeed": 8)", R"("newSpeed": -2)", "Level/Speed/SpeedZone/Zone",
                   "SpeedUpTrigger.newSpeed"},
        BrokenRule{"TargetShortOfTheFinish", "[0, 0, 35]", "[0, 0, 27]", "Level/Stage1", "Stage.nextStagePosition"},
        BrokenRule{"WatcherWithoutPatrol",
                   R"({"point": "Patrol1", "turnAwayPoints": ["Away1", "Away2"]}, {"point": "Patrol2", "turnAwayPoints": ["Away1"]})",
                   "",
                   "Level/Guard", "Enemy.moveModule.walkingPoints"},
        BrokenRule{"FirstPointWithoutTurnAway", R"("turnAwayPoints": ["Away1", "Away2"])", R"("turnAwayPoints": [])",
                   "Level/Guard", "Enemy.moveModule.walkingPoints[0].turnAwayPoints"},
        BrokenRule{"PatrolPointOffTheRoute", "[0.9, 0, 22.4]", "[0.9, 0, 40]", "Level/Guard",
                   "Enemy.moveModule.walkingPoints[1].point"},
        BrokenRule{"TurnAwayPointOffTheRoute", "[4, 0, 21.8]", "[7, 0, 21.8]", "Level/Guard",
                   "Enemy.moveModule.walkingPoints[0].turnAwayPoints[1]"},
        BrokenRule{"TurnAwayTimeUnset", R"("moveModule": {"walkingPoints")",
                   R"("searchModule": {"turnAwayTime": -1}, "moveModule": {"walkingPoints")", "Level/Guard",
                   "Enemy.searchModule.turnAwayTime"},
        BrokenRule{"StrikeDelayUnset", R"("moveModule": {"walkingPoints")",
                   R"("stikeBlowDelay": -1, "moveModule": {"walkingPoints")", "Level/Guard", "Enemy.stikeBlowDelay"},
        BrokenRule{"WatcherPatrolsAtNoSpeed", R"("moveModule": {"walkingPoints")",
                   R"("moveModule": {"walkInCirclesSpeed": 0, "walkingPoints")", "Level/Guard",
                   "Enemy.moveModule.walkInCirclesSpeed"},
        BrokenRule{"RigBuilderWithoutLayer", R"("layers": [{"rig": "Guard/Body/Rig"}])", R"("layers": [])", "Level/Guard/Body",
                   "RigBuilder.layers"}),
    [](const testing::TestParamInfo<BrokenRule>& info) { return std::string(info.param.rule); });

}  // namespace
