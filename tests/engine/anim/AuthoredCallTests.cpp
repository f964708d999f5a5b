// Authored calls: click lists and clip events are one record (BoundCall)
// through one registry (MethodRegistry), with typed arguments checked at
// load against the method's declared signature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/MethodRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"

using namespace Engine;

namespace {

// Records each call it receives, with its argument as text.
class CallProbe : public Component {
 public:
  std::vector<std::string> calls;
  // Kept as a pointer because the recorded text holds only a name, which cannot tell a copy's
  // Buddy from the template's.
  CallProbe* followed = nullptr;

  void Ping() { calls.push_back("Ping"); }
  void SetCount(int32_t n) { calls.push_back("SetCount " + std::to_string(n)); }
  // std::to_string writes a float with six decimals, so 1.5 is recorded as "SetScale 1.500000".
  void SetScale(float s) { calls.push_back("SetScale " + std::to_string(s)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  void Toggle(bool on) { calls.push_back(on ? "Toggle on" : "Toggle off"); }
  // Accepts null and records it as "nothing".
  void Follow(CallProbe* other) {
    followed = other;
    calls.push_back("Follow " + (other ? other->GetGameObject().Name() : std::string("nothing")));
  }
};

// Both tests call this before loading anything, since calls are checked at load against what is
// registered here. The parameter type of each method decides which JSON key its call must use:
// int32_t takes "int", float "float", a string "string", bool "bool", and a component pointer
// "object". Ping takes none of them.
void RegisterAll() {
  RegisterCoreTypes();
  RegisterAssetTypes();
  RegisterUiTypes();
  RegisterAnimTypes();
  RegisterType<CallProbe>("CallProbe");
  MethodRegistry::Register<CallProbe>("CallProbe", "Ping", &CallProbe::Ping);
  MethodRegistry::Register<CallProbe>("CallProbe", "SetCount", &CallProbe::SetCount);
  MethodRegistry::Register<CallProbe>("CallProbe", "SetScale", &CallProbe::SetScale);
  MethodRegistry::Register<CallProbe>("CallProbe", "Say", &CallProbe::Say);
  MethodRegistry::Register<CallProbe>("CallProbe", "Toggle", &CallProbe::Toggle);
  MethodRegistry::Register<CallProbe>("CallProbe", "Follow", &CallProbe::Follow);
}

// Events carry no target: they run on the object that plays the clip. The three cover a string, a
// bool and no argument, and all lie within the one-second curve.
const char* kBeatClip = R"({"kind": "AnimationClip", "fields": {"name": "Beat", "wrapMode": "Once",
  "curves": [{"path": "", "property": "LocalPosition", "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1, "value": [1, 0, 0, 0]}]}],
  "events": [{"time": 0.1, "method": "CallProbe.Say", "string": "boom"},
             {"time": 0.2, "method": "CallProbe.Toggle", "bool": true},
             {"time": 0.3, "method": "CallProbe.Ping"}]}})";

// A template whose button's click list is `calls` (JSON list text), with a
// child "Buddy" (a CallProbe) and a child "Plain" (nothing).
std::string PanelWithClickList(const std::string& calls) {
  // The order of the components is fixed by the tests: Button is number 1, which is where the
  // expected error paths point. The list text is pasted in as it is, so malformed calls reach the
  // loader. Loading the panel also needs clips/Beat.json in the same database. Automatic play is
  // off so that no clip event mixes with the calls from a click.
  return R"({"kind": "template", "name": "Panel", "components": [
    {"type": "CallProbe"},
    {"type": "Button", "fields": {"onClick": )" +
         calls + R"(}},
    {"type": "ClipPlayer", "fields": {"clips": ["clips/Beat.json"], "playAutomatically": false}}],
    "children": [{"name": "Buddy", "components": [{"type": "CallProbe"}]}, {"name": "Plain"}]})";
}

TEST(AuthoredCalls, AClickListAndAClipEventReachTheirMethodsWithTypedArguments) {
  RegisterAll();
  Runtime runtime;
  AssetDatabase& db = runtime.Get<AssetDatabase>();
  // Added before the panel is loaded, because the panel's ClipPlayer refers to it.
  db.AddMemoryFile("clips/Beat.json", kBeatClip);
  db.AddMemoryFile("templates/Panel.json", PanelWithClickList(R"([
      {"target": "", "method": "CallProbe.SetCount", "int": 3},
      {"target": "", "method": "CallProbe.SetScale", "float": 1.5},
      {"target": "", "method": "CallProbe.Follow", "object": "Buddy"},
      {"target": "Buddy", "method": "GameObject.SetActive", "bool": false}])"));
  auto panel = db.Load<Template>("templates/Panel.json");
  ASSERT_TRUE(panel);
  GameObject* copy = panel->Instantiate();
  auto* probe = copy->GetComponent<CallProbe>();
  GameObject& buddy = copy->GetTransform().Find("Buddy")->GetGameObject();

  // The calls run in list order. The fourth goes to Buddy's GameObject and not to a probe, so it
  // leaves no text and is checked through ActiveSelf instead.
  copy->GetComponent<Button>()->Press();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"SetCount 3", "SetScale 1.500000", "Follow Buddy"}));
  // The object argument was pointed at the copy's own Buddy.
  EXPECT_EQ(probe->followed, buddy.GetComponent<CallProbe>());
  EXPECT_FALSE(buddy.ActiveSelf());

  probe->calls.clear();
  ASSERT_TRUE(copy->GetComponent<ClipPlayer>()->Play("Beat"));
  // 40 frames of 0.05 s make 2 s, twice the clip's length. Each event still appears once, in order
  // of time, as the clip does not loop.
  runtime.RunFrames(40, 0.05f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say boom", "Toggle on", "Ping"}));
}

// One faulty input and the error it must give. The pointers are borrowed, so the strings behind
// them have to outlive the table. The path is relative to the call in the click-list cases and
// complete in the clip cases.
struct BadCall {
  const char* what;
  const char* file;
  const char* content;
  const char* jsonPath;
  const char* message;  // a fragment of the message
};

TEST(AuthoredCalls, LoadingNamesEachBadCallsFilePathAndWhatWasExpected) {
  RegisterAll();
  // Each faulty panel has a single call in its list, hence index 0.
  std::string clickList = "/components/1/fields/onClick/0";
  auto panel = [](const char* call) { return PanelWithClickList(std::string("[") + call + "]"); };
  // Held in an array because the cases keep c_str() pointers into these strings; temporaries would
  // be gone before the checks run. Cases refer to them by index, so a new panel belongs at the end
  // or the indices must be moved along.
  const std::string panels[] = {
      panel(R"({"target": "", "method": "CallProbe.Fly"})"),
      panel(R"({"target": ""})"),
      panel(R"({"target": "", "method": "Ping"})"),
      panel(R"({"target": "", "method": "CallProbe.Ping", "int": 1})"),
      panel(R"({"target": "", "method": "CallProbe.SetCount", "string": "3"})"),
      panel(R"({"target": "", "method": "CallProbe.SetCount"})"),
      panel(R"({"target": "", "method": "CallProbe.SetCount", "int": 1, "float": 2})"),
      panel(R"({"target": "", "method": "CallProbe.SetCount", "int": 1.5})"),
      panel(R"({"method": "CallProbe.Ping"})"),
      panel(R"({"target": null, "method": "CallProbe.Ping"})"),
      panel(R"({"target": "Nowhere", "method": "CallProbe.Ping"})"),
      panel(R"({"target": "Plain", "method": "CallProbe.Ping"})"),
      panel(R"({"target": "", "method": "CallProbe.Follow", "object": "Plain"})"),
      panel(R"({"target": "", "method": "CallProbe.Ping", "argument": ""})"),
  };
  // An empty path means that the error is reported on the call itself, as when a key is absent and
  // there is nothing to point at. A null target is treated like an absent one. With two arguments,
  // the blame falls on the one that does not fit: SetCount accepts "int", so the error is at
  // "float".
  const BadCall cases[] = {
      {"unknown method", "p0.json", panels[0].c_str(), "method", "unknown method \"CallProbe.Fly\""},
      {"no method", "p1.json", panels[1].c_str(), "", "a call needs a \"method\""},
      {"method without its type", "p2.json", panels[2].c_str(), "method", "unknown method \"Ping\""},
      {"argument to a method that takes none", "p3.json", panels[3].c_str(), "int",
       "CallProbe.Ping takes no argument, not \"int\""},
      {"argument of the wrong type", "p4.json", panels[4].c_str(), "string",
       "CallProbe.SetCount takes an int argument"},
      {"argument missing", "p5.json", panels[5].c_str(), "", "takes an int argument (\"int\": a whole number), and this call gives none"},
      {"two arguments", "p6.json", panels[6].c_str(), "float", "CallProbe.SetCount takes an int argument"},
      {"argument value of the wrong JSON type", "p7.json", panels[7].c_str(), "int", "expected an integer"},
      {"no target", "p8.json", panels[8].c_str(), "", "a call needs a \"target\""},
      {"null target", "p9.json", panels[9].c_str(), "", "a call needs a \"target\""},
      {"dangling target", "p10.json", panels[10].c_str(), "target", "dangling reference: no object at \"Nowhere\""},
      {"target lacks the method's component", "p11.json", panels[11].c_str(), "target",
       "the target \"Plain\" has no CallProbe component (CallProbe.Ping runs on one)"},
      {"object argument lacks the component", "p12.json", panels[12].c_str(), "object",
       "the argument object \"Plain\" has no CallProbe component"},
      {"the old record's text argument", "p13.json", panels[13].c_str(), "argument", "unknown field \"argument\""},
  };
  // The first three cases are wrong in the clip file itself. In the last two the clip is valid,
  // and only the object using it lacks the component, so the error is reported on the field that
  // brings the clip in. It names Say at 0.1 s, the clip's first event. The Animator case gets
  // there through its controller's Idle state.
  const BadCall clipCases[] = {
      {"clip event: unknown method", "clips/E0.json",
       R"({"kind": "AnimationClip", "fields": {"events": [{"time": 0, "method": "CallProbe.Fly"}]}})",
       "/fields/events/0/method", "unknown method \"CallProbe.Fly\""},
      {"clip event: argument of the wrong type", "clips/E1.json",
       R"({"kind": "AnimationClip", "fields": {"events": [{"time": 0, "method": "CallProbe.Say", "bool": true}]}})",
       "/fields/events/0/bool", "CallProbe.Say takes a string argument"},
      {"clip event: a target is no part of an event", "clips/E2.json",
       R"({"kind": "AnimationClip", "fields": {"events": [{"time": 0, "method": "CallProbe.Ping", "target": null}]}})",
       "/fields/events/0/target", "unknown field \"target\""},
      {"clip event: the playing object lacks the method's component", "t.json",
       R"({"kind": "template", "name": "T", "children": [{"name": "Plain", "components": [
           {"type": "ClipPlayer", "fields": {"clips": ["clips/Beat.json"]}}]}]})",
       "/children/0/components/0/fields/clips",
       "clip \"clips/Beat.json\" calls CallProbe.Say at 0.1 s, and \"Plain\" has no CallProbe component"},
      {"clip event: the animating object lacks the method's component", "a.json",
       R"({"kind": "template", "name": "A", "components": [{"type": "Animator", "fields": {"controller": "anim/Beat.json"}}]})",
       "/components/0/fields/controller", "state \"Idle\": clip \"clips/Beat.json\" calls CallProbe.Say"},
  };
  // No Runtime is made here: these checks belong to loading alone, and nothing is instantiated or
  // played. The clip and the controller are added up front because the panels and the last two
  // clip cases refer to them.
  AssetDatabase db;
  // The errors are expected and come back from LoadAny, so they need not be logged too.
  db.SetLogErrors(false);
  db.AddMemoryFile("clips/Beat.json", kBeatClip);
  db.AddMemoryFile("anim/Beat.json",
                   R"({"kind": "AnimatorController", "fields": {"states": [{"name": "Idle", "clip": "clips/Beat.json"}]}})");
  // Passes if one of the returned errors matches in file, exact path and message fragment; further
  // errors do not matter. All of them are gathered so that a failed check shows what was reported
  // instead.
  auto check = [&db](const BadCall& c, const std::string& path) {
    db.AddMemoryFile(c.file, c.content);
    AssetErrors errors = db.LoadAny(c.file);
    bool found = false;
    std::string all;
    for (const auto& e : errors) {
      all += "\n  " + e.Format();
      if (e.file == c.file && e.jsonPath == path && e.message.find(c.message) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.message << "\" at " << path << "; got:" << all;
  };
  // Joins the relative path only if there is one, to avoid a trailing slash. Case p0 gives
  // "/components/1/fields/onClick/0/method", while p5 gives "/components/1/fields/onClick/0".
  for (const BadCall& c : cases) check(c, *c.jsonPath ? clickList + "/" + c.jsonPath : clickList);
  for (const BadCall& c : clipCases) check(c, c.jsonPath);
  // The good forms load without a word.
  db.AddMemoryFile("good.json", PanelWithClickList(R"([{"target": "", "method": "CallProbe.Ping"},
      {"target": "Buddy", "method": "CallProbe.Follow", "object": ""}])"));
  // An empty error list means success. The second call also shows that an empty object path counts
  // as a given argument, not as a missing one.
  EXPECT_TRUE(db.LoadAny("good.json").empty());
}

}  // namespace
