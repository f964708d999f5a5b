// Authoring-bound calls (click lists) and the content validator.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentChecks.h"
#include "engine/assets/ContentFindings.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/assets/AssetTestTypes.h"
#include "support/TempFolder.h"

namespace AssetTest {
namespace {

using Engine::GameObject;

// The two calls in Guard.json set the value of the Prize to 7 and switch the Route off. Their
// targets are remapped when the template is instantiated, so they act on the copy's children and
// the template's Prize keeps its 3.
TEST(BoundCalls, ClickListCallsRegisteredMethodsOnTheCopy) {
  RegisterTestTypes();
  Engine::Runtime rt;
  auto& db = rt.Get<Engine::AssetDatabase>();
  db.SetContentRoot(FixtureDir());
  auto t = db.Load<Engine::Template>("templates/Guard.json");
  ASSERT_TRUE(t);
  GameObject* copy = t->Instantiate();
  auto* g = copy->GetComponent<Guard>();
  // Stops the test if a call was lost in loading, as the checks below need both.
  ASSERT_EQ(g->onClick.size(), 2u);
  Engine::BoundCall::InvokeAll(g->onClick);
  EXPECT_EQ(copy->GetTransform().Find("Prize")->GetGameObject().GetComponent<Marker>()->value, 7);
  EXPECT_FALSE(copy->GetTransform().Find("Route")->GetGameObject().ActiveSelf());
  // The template itself was not touched.
  EXPECT_EQ(t->Root().GetTransform().Find("Prize")->GetGameObject().GetComponent<Marker>()->value, 3);
}

TEST(BoundCalls, CallWithoutFittingTargetIsLoggedNotMade) {
  RegisterTestTypes();
  Engine::Runtime rt;
  GameObject* plain = GameObject::Create("Plain");
  Engine::LogCapture log;
  // The parts are the target, the "Type.Method" key and the argument. The argument is left at its
  // defaults, since the call is expected to fail before it is used.
  Engine::BoundCall noComponent{plain, "TestMarker.SetValue", {}};
  EXPECT_FALSE(noComponent.Invoke());
  EXPECT_TRUE(log.Contains("\"Plain\" has no TestMarker component"));
  // No method is registered under this key, so the call is refused although it has a target.
  Engine::BoundCall unknown{plain, "TestMarker.Nope", {}};
  EXPECT_FALSE(unknown.Invoke());
  // A null target makes Invoke return false. The same call still works through InvokeOn, which
  // supplies the object itself.
  Engine::BoundCall noTarget{nullptr, "GameObject.SetActive", {}};
  EXPECT_FALSE(noTarget.Invoke());
  // Run on a given object instead of the target: false is the bool argument.
  EXPECT_TRUE(noTarget.InvokeOn(plain));
  EXPECT_FALSE(plain->ActiveSelf());
  // Register is given only the method pointer, so the kind of argument is derived from the
  // signature: SetValue(int32_t) gives Int.
  EXPECT_EQ(Engine::MethodRegistry::Find("TestMarker.SetValue")->arg, Engine::MethodArg::Int);
  EXPECT_EQ(Engine::MethodRegistry::Find("GameObject.SetActive")->arg, Engine::MethodArg::Bool);
}

TEST(ContentValidatorTest, PrintsEveryErrorWithFileAndPath) {
  RegisterTestTypes();
  std::ostringstream out;
  size_t errors = Engine::ContentValidator::Run(FixtureDir(), out);
  std::string text = out.str();
  // A lower bound, so that adding another broken fixture does not break this test.
  EXPECT_GE(errors, 20u) << text;
  // A finding reads file, JSON path, message. The path leads to the exact field, here mood in the
  // first component.
  EXPECT_NE(text.find("errors/bad_enum.json:/components/0/fields/mood: unknown"), std::string::npos) << text;
  // Text that cannot be parsed has no inner path, so the finding is placed at the root, "/".
  EXPECT_NE(text.find("errors/malformed.json:/: malformed JSON"), std::string::npos) << text;
  // Calls are checked against the method's signature and their target's components.
  EXPECT_NE(text.find("errors/bad_calls.json:/components/0/fields/onClick/0/bool: TestMarker.SetValue takes an int "
                      "argument"), std::string::npos) << text;
  EXPECT_NE(text.find("errors/bad_calls.json:/components/0/fields/onClick/0/target: the target \"B\" has no "
                      "TestMarker component"), std::string::npos) << text;
  // The second call in the same file is correct. Its absence from the output shows that calls are
  // judged one by one, not as a whole list.
  EXPECT_EQ(text.find("errors/bad_calls.json:/components/0/fields/onClick/1"), std::string::npos) << text;
  // Scene references the start-up scene lacks are warnings, once each.
  std::string warning = "warning: templates/Eye.json:/components/0/fields/watched: the start-up scene scenes/Main.json "
                        "has no object \"World/Balance\"";
  size_t at = text.find(warning);
  EXPECT_NE(at, std::string::npos) << text;
  // The search resumes one character past the first hit, so it finds only a second copy. If there
  // was no first hit, npos + 1 wraps to 0 and the whole text is searched again, which finds
  // nothing.
  EXPECT_EQ(text.find(warning, at + 1), std::string::npos) << text;
  // Good files report no error (an error line starts with the file).
  EXPECT_EQ(text.find("\ntemplates/Guard.json:"), std::string::npos) << text;
  // The leading newline ties the match to the start of a line. A warning about the same file
  // begins with "warning: " and so does not count.
  EXPECT_EQ(text.find("\nscenes/World.json:"), std::string::npos) << text;
}

TEST(ContentValidatorTest, AFolderWithoutTheStartUpSceneIsAnError) {
  RegisterTestTypes();
  TestSupport::TempFolder folder;
  std::filesystem::create_directories(folder.File("templates"));
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the validator reads it.
  std::ofstream(folder.File("templates/Marker.json")) << R"({"kind": "template", "name": "M"})";
  std::ostringstream out;
  // The template itself is valid, so the absent scene accounts for the single error.
  EXPECT_EQ(Engine::ContentValidator::Run(folder.Path(), out), 1u) << out.str();
  EXPECT_NE(out.str().find("scenes/Main.json:/: missing asset: the start-up scene, which every start plays"),
            std::string::npos)
      << out.str();
}

TEST(ContentValidatorTest, FindingsOfRegisteredChecksAreErrorsWithObjectAndField) {
  RegisterTestTypes();
  // A rule of the kind the game registers: here, a child named "Bad" is wrong.
  Engine::ContentChecks::Register("no child named Bad", [](const Engine::Template& t, Engine::ContentFindings& out) {
    // Find gives null when there is no such child, so Good.json passes without a finding.
    if (Engine::Transform* bad = t.Root().GetTransform().Find("Bad"))
      out.Add(bad->GetGameObject(), "TestMarker.value", "a child may not be named Bad: rename it");
  });
  TestSupport::TempFolder folder;
  std::filesystem::create_directories(folder.File("templates"));
  std::filesystem::create_directories(folder.File("scenes"));
  // An empty scene is enough to avoid the error for a missing start-up scene, which leaves the
  // registered rule as the only source of errors.
  std::ofstream(folder.File("scenes/Main.json")) << R"({"kind": "scene", "objects": []})";
  std::ofstream(folder.File("templates/Good.json")) << R"({"kind": "template", "name": "G", "children": [{"name": "Fine"}]})";
  std::ofstream(folder.File("templates/Broken.json")) << R"({"kind": "template", "name": "B", "children": [{"name": "Bad"}]})";
  std::ostringstream out;
  EXPECT_EQ(Engine::ContentValidator::Run(folder.Path(), out), 1u) << out.str();
  // The object is named by its path from the template's root: root "B", child "Bad".
  EXPECT_NE(out.str().find("templates/Broken.json: object \"B/Bad\", field TestMarker.value: a child may not be named "
                           "Bad: rename it\n"),
            std::string::npos)
      << out.str();
  // The three files are the scene and both templates.
  EXPECT_NE(out.str().find("3 files checked, 1 error\n"), std::string::npos) << out.str();
  // The lambda above would otherwise stay registered after this test, so the same name is given a
  // rule that reports nothing.
  Engine::ContentChecks::Register("no child named Bad", [](const Engine::Template&, Engine::ContentFindings&) {});
}

}  // namespace
}  // namespace AssetTest
