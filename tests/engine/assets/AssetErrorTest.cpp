// Strict loading: each kind of content error names the file, the JSON
// pointer and what was expected; a failed load builds nothing that stays
// alive, and no input crashes the loader.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/assets/AssetTestTypes.h"

namespace AssetTest {
namespace {

using Engine::AssetDatabase;
using Engine::AssetErrors;
using Engine::Template;

// The file and JSON pointer must match exactly, while the message needs only to contain the
// fragment. An empty pointer stands for an error about the file as a whole, such as JSON that
// cannot be parsed.
struct ErrorCase {
  const char* file;
  const char* jsonPath;
  const char* message;  // a fragment of the message
};

// Pointers count from zero: "/children/0/components/0/fields/speed" is the speed field of the
// first component on the first child. An error caused by another file is expected at the reference
// to it, as with the missing asset under "/components/0/fields/spawn".
const ErrorCase kCases[] = {
    {"errors/malformed.json", "", "malformed JSON"},
    {"errors/unknown_field.json", "/components/0/fields/sped", "unknown field \"sped\""},
    {"errors/wrong_type.json", "/children/0/components/0/fields/speed", "expected a number, found a string"},
    {"errors/dangling_ref.json", "/components/0/fields/view", "dangling reference: no object at \"View/Nowhere\""},
    {"errors/missing_component.json", "/components/0/fields/view", "has no TestEye component"},
    {"errors/missing_asset.json", "/components/0/fields/spawn", "missing asset \"templates/Nope.json\""},
    {"errors/missing_nested.json", "/children/0/template", "missing asset \"templates/Gone.json\""},
    {"errors/cycle_a.json", "/children/0/template", "cycle of nested templates"},
    {"errors/unknown_type.json", "/components/0/type", "unknown component type \"NoSuchComponent\""},
    {"errors/bad_enum.json", "/components/0/fields/mood", "unknown AssetTest::Mood value \"Sleepy\""},
    {"errors/wrong_root.json", "/components/0/fields/bonus", "root carries a TestMarker"},
    {"errors/wrong_kind.json", "/components/0/fields/spawn", "is a \"TestLevelGroup\" asset"},
    {"errors/unknown_method.json", "/components/0/fields/onClick/0/method", "unknown method \"TestMarker.Fly\""},
    {"errors/bad_override.json", "/children/0/overrides/0/path", "no object at \"Lens/Missing\""},
    {"errors/double_override.json", "/children/0/overrides/1", "already overridden above"},
    {"errors/out_of_range.json", "/components/0/fields/count", "expected an integer from"},
    {"errors/unknown_kind.json", "/kind", "unknown asset kind \"prefab\""},
    {"errors/escape.json", "/components/0/fields/spawn", "may not leave the content folder"},
    {"errors/data_ref.json", "/fields/title", "expected a string, found an integer"},
    {"errors/not_an_image.png", "", "not a readable image"},
};

// GoogleTest builds a new fixture for each test, so no loaded asset or memory file carries over in
// db. The database is constructed before SetUp registers the types, which is early enough because
// loading starts only in the test bodies.
class AssetErrorTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestTypes(); }
  AssetDatabase db{FixtureDir()};
};

TEST_F(AssetErrorTest, EachErrorNamesFileJsonPathAndExpectation) {
  // Load the good files first, so what stays alive afterwards is only theirs.
  for (const char* good : {"templates/Eye.json", "templates/Marker.json", "data/Levels.json"})
    ASSERT_TRUE(db.LoadAny(good).empty()) << good;
  // These failures are expected and are checked through the returned list, so they are kept out of
  // the log.
  db.SetLogErrors(false);
  for (const ErrorCase& c : kCases) {
    // Taken anew for each case, so a leak is reported against the file that caused it and does not
    // fail the cases after it.
    size_t live = Engine::Object::LiveCount();
    AssetErrors errors = db.LoadAny(c.file);
    EXPECT_EQ(Engine::Object::LiveCount(), live) << c.file << ": a failed load left objects alive";
    // One matching error is enough; a file may report others besides it. The full list goes into
    // the failure text, so a changed message or pointer can be read straight from the test output.
    bool found = false;
    for (const auto& e : errors)
      if (e.file == c.file && e.jsonPath == c.jsonPath && e.message.find(c.message) != std::string::npos) found = true;
    std::string all;
    for (const auto& e : errors) all += "\n  " + e.Format();
    EXPECT_TRUE(found) << c.file << " should report \"" << c.message << "\" at " << c.jsonPath << "; got:" << all;
  }
}

// Load returns only a null result, so the reason has to be read from the log, and error logging
// stays on here. The object count is taken once the runtime has its scene, and a scene file that
// fails must leave it unchanged, with no half-built objects added.
TEST_F(AssetErrorTest, FailedLoadReturnsNullLogsAndTouchesNoScene) {
  Engine::Runtime rt;
  size_t before = rt.GetScene().ObjectCount();
  Engine::LogCapture log;
  EXPECT_FALSE(db.Load<Template>("errors/wrong_type.json"));
  EXPECT_TRUE(log.Contains("errors/wrong_type.json:/children/0/components/0/fields/speed: expected a number"));
  EXPECT_FALSE(Engine::SceneAsset::Load(db, "errors/unknown_type.json", rt.GetScene()));
  EXPECT_EQ(rt.GetScene().ObjectCount(), before);
  // Asking for the wrong kind of asset is an error too.
  EXPECT_FALSE(db.Load<Engine::SceneAsset>("templates/Marker.json"));
  EXPECT_TRUE(log.Contains("expected a \"scene\" asset"));
}

TEST_F(AssetErrorTest, OneLoadReportsEveryProblem) {
  // Five separate faults: an unknown key, a boolean for a number, a fraction for an integer, a
  // colour that is not hex and a two-number offset. Loading must go on past each of them.
  db.AddMemoryFile("many.json", R"({"kind": "template", "name": "M", "colour": 1,
    "components": [{"type": "TestGuard", "fields": {"speed": true, "count": 1.5, "tint": "#XYZ", "offset": [1, 2]}}]})");
  AssetErrors errors = db.LoadAny("many.json");
  std::vector<std::string> paths;
  for (const auto& e : errors) paths.push_back(e.jsonPath);
  // Compares the whole list, so an extra, missing or reordered error fails. The order is not that
  // of the JSON: offset is reported before tint, though tint is written first.
  EXPECT_EQ(paths, (std::vector<std::string>{"/colour", "/components/0/fields/speed", "/components/0/fields/count",
                                             "/components/0/fields/offset", "/components/0/fields/tint"}));
}

TEST_F(AssetErrorTest, AFileThatFailsThroughItsOwnDependencyIsNotCalledMissing) {
  // Outer names Middle, which exists but names a file that does not.
  db.AddMemoryFile("Outer.json", R"({"kind": "template", "components": [{"type": "TestGuard", "fields": {"spawn": "Middle.json"}}]})");
  // Middle is added after Outer, which works because references are followed only when LoadAny
  // runs.
  db.AddMemoryFile("Middle.json", R"({"kind": "template", "components": [{"type": "TestGuard", "fields": {"spawn": "Gone.json"}}]})");
  db.SetLogErrors(false);
  AssetErrors errors = db.LoadAny("Outer.json");
  // The failure stays a single error at Outer's own reference, with Middle's file, pointer and
  // message nested in its text. Someone who sees only Outer fail can still trace it to Gone.json.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Format(),
            "Outer.json:/components/0/fields/spawn: the asset \"Middle.json\" failed to load: "
            "Middle.json:/components/0/fields/spawn: missing asset \"Gone.json\" (no such file in the content folder)");
  // The file that is really absent is still called missing.
  AssetErrors middle = db.LoadAny("Middle.json");
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_EQ(middle[0].message, "missing asset \"Gone.json\" (no such file in the content folder)");
}

// Builds balanced JSON with 5000 children nested inside one another, each adding an object and an
// array. The syntax is valid, so what it tries is the depth: a loader that recursed without a
// limit could run out of stack. It is expected to be refused with an error.
TEST_F(AssetErrorTest, MalformedInputNeverCrashes) {
  std::string deep = R"({"kind": "template")";
  for (int i = 0; i < 5000; ++i) deep += R"(, "children": [{"name": "n")";
  for (int i = 0; i < 5000; ++i) deep += "}]";
  deep += "}";
  // The inputs go from no JSON at all, through roots that are not objects, to well-formed files
  // with wrong types deep inside. String literals with no comma between them join into one input,
  // so a dropped comma would silently merge two cases.
  const std::string inputs[] = {
      "",
      "null",
      "[1, 2, 3]",
      "{\"kind\": 7}",
      "{\"kind\": \"template\", \"components\": {}}",
      "{\"kind\": \"template\", \"components\": [null, 3, {\"type\": 5}, {\"type\": \"TestGuard\", \"fields\": []}]}",
      "{\"kind\": \"template\", \"children\": [{\"template\": 3}, {\"template\": \"\"}, {\"template\": \"bad.json\"}]}",
      "{\"kind\": \"template\", \"components\": [{\"type\": \"TestGuard\", \"fields\": {\"view\": {\"path\": 1, \"scene\": 2},"
      " \"waypoints\": [{}, null, {\"scene\": \"x\", \"component\": \"Nope\"}], \"tuning\": [], \"speed\": 1e300,"
      " \"senses\": [\"Sight\", 3], \"onClick\": [{\"target\": {}}]}}]}",
      "{\"kind\": \"scene\", \"objects\": [{\"name\": \"a/b\"}, {\"transform\": {\"type\": \"TestGuard\", \"localRotation\": [0, 0, 0, 0]}}]}",
      "{\"kind\": \"TestLevelGroup\", \"fields\": {\"levels\": [\"bad.json\", 1, null]}, \"extra\": 1}",
      deep,
  };
  db.SetLogErrors(false);
  // A template that contains itself, for the inputs that refer to bad.json. It must be in place
  // before the loop, or they would meet a missing file instead of a cycle.
  db.AddMemoryFile("bad.json", "{\"kind\": \"template\", \"children\": [{\"template\": \"bad.json\"}]}");
  for (size_t i = 0; i < std::size(inputs); ++i) {
    // Each input gets its own path, so no load can be answered with the result of an earlier one.
    // The number in the name is the index into the list, with the deep file last at 10.
    std::string path = "input" + std::to_string(i) + ".json";
    db.AddMemoryFile(path, inputs[i]);
    // Surviving the load is not enough: every input must also report at least one error, so none
    // is quietly accepted as an empty asset.
    EXPECT_FALSE(db.LoadAny(path).empty()) << "input " << i << " should fail";
  }
}

}  // namespace
}  // namespace AssetTest
