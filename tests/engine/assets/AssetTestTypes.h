/*
 * Every record and component here lists its members in VisitFields, pairing each with the key it
 * has in the JSON files, and a FieldVisitor walks that list. The members have no other link to the
 * files. RegisterTestTypes makes the types known by name, so it has to run before a file that
 * names them is loaded. FixtureDir then tells the tests where those files are.
 */
#pragma once
// Small components and records that use every kind of authoring field, for
// the loader tests and the fuzz target.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/BoundCall.h"
#include "engine/assets/ImageData.h"
#include "engine/assets/MethodRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"

namespace AssetTest {

enum class Mood : int32_t { Calm = 0, Alert = 1 };
// The values are separate bits, so senses can be combined: Sight and Smell together are 1 | 4 = 5.
enum class Sense : int32_t { None = 0, Sight = 1, Hearing = 2, Smell = 4 };

}  // namespace AssetTest

// The pairs are typed by hand, so a new enumerator needs an entry here as well as in the enum.
MH_ENUM(AssetTest::Mood, {"Calm", 0}, {"Alert", 1})
MH_FLAGS_ENUM(AssetTest::Sense, {"None", 0}, {"Sight", 1}, {"Hearing", 2}, {"Smell", 4})

namespace AssetTest {

struct Tuning {
  float turnSpeed = 0;
  std::vector<int32_t> steps;
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("turnSpeed", turnSpeed);
    v.Field("steps", steps);
  }
};

struct LevelGroup {
  std::string title;
  std::vector<Engine::AssetRef<Engine::Template>> levels;
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("title", title);
    v.Field("levels", levels);
  }
};

class Marker;

// A group whose levels load on first use.
struct LazyGroup {
  std::vector<Engine::DeferredTemplateRef<Marker>> levels;
  void VisitFields(Engine::FieldVisitor& v) { v.Field("levels", levels); }
};

class Eye : public Engine::Component {
 public:
  float range = 1;
  // In the fixtures lens points inside the eye's own template while watched names an object of the
  // scene, so the two cover both ways a reference is resolved.
  Engine::Ref<Engine::Transform> lens;
  Engine::Ref<class Marker> watched;
  void VisitFields(Engine::FieldVisitor& v) override {
    v.Field("range", range);
    v.Field("lens", lens);
    v.Field("watched", watched);
  }
};

class Marker : public Engine::Component {
 public:
  int32_t value = 0;
  // Not visited, so no file can set it: it stays 0 in a loaded template and reads 1 in an
  // instantiated copy.
  int created = 0;
  void SetValue(int32_t v) { value = v; }
  void OnCreated() override { ++created; }
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("value", value); }
};

class Guard : public Engine::Component {
 public:
  // The defaults differ from what Guard.json sets (speed 1 against 2.5, count 0 against 4), so a
  // field the loader skips shows up in the tests.
  float speed = 1;
  int32_t count = 0;
  bool alert = false;
  std::string label;
  Engine::Vector3 offset;
  Engine::Color tint;
  Mood mood = Mood::Calm;
  Sense senses = Sense::None;
  Tuning tuning;
  Engine::Ref<Eye> view;
  Engine::Ref<Engine::Transform> viewTransform;
  std::vector<Engine::Ref<Engine::GameObject>> waypoints;
  Engine::Ref<Marker> balance;
  Engine::AssetRef<Engine::Template> spawn;
  Engine::TemplateRef<Marker> bonus;
  Engine::AssetRef<Engine::ImageData> icon;
  Engine::AssetRef<LevelGroup> group;
  std::vector<Engine::BoundCall> onClick;

  // A member missing from this list is invisible to every visitor, so a new field needs a line
  // here too.
  void VisitFields(Engine::FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("count", count);
    v.Field("alert", alert);
    v.Field("label", label);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("mood", mood);
    v.Field("senses", senses);
    v.Field("tuning", tuning);
    v.Field("view", view);
    v.Field("viewTransform", viewTransform);
    v.Field("waypoints", waypoints);
    v.Field("balance", balance);
    v.Field("spawn", spawn);
    v.Field("bonus", bonus);
    v.Field("icon", icon);
    v.Field("group", group);
    v.Field("onClick", onClick);
  }
};

inline void RegisterTestTypes() {
  Engine::RegisterCoreTypes();
  Engine::RegisterAssetTypes();
  Engine::RegisterType<Guard>("TestGuard");
  Engine::RegisterType<Eye>("TestEye");
  Engine::RegisterType<Marker>("TestMarker");
  Engine::AssetLoaders::RegisterRecord<LevelGroup>("TestLevelGroup");
  Engine::AssetLoaders::RegisterRecord<LazyGroup>("TestLazyGroup");
  // The method is later looked up as "TestMarker.SetValue", and its int32_t parameter is what
  // makes the registry report an Int argument.
  Engine::MethodRegistry::Register<Marker>("TestMarker", "SetValue", &Marker::SetValue);
}

// MH_SOURCE_DIR (set for every test), else the source tree compiled into the
// program (benchmarks), else the working folder.
inline std::string FixtureDir() {
  const char* src = std::getenv("MH_SOURCE_DIR");
#ifdef MH_SOURCE_TREE
  // An empty variable counts as unset here.
  if (!src || !*src) src = MH_SOURCE_TREE;
#endif
  return std::string(src ? src : ".") + "/tests/fixtures/assets";
}

}  // namespace AssetTest
