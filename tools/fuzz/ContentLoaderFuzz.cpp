// Fuzz target: any bytes as a content file. The loader must report errors,
// never crash, leak or hang; what loads is also instantiated into a live
// runtime (copying, reference remapping, scene references, hooks).
#include <cstdint>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/assets/AssetTestTypes.h"

namespace {

// Files the input may nest or refer to.
const char* kEye = R"({"kind": "template", "name": "Eye",
  "components": [{"type": "TestEye", "fields": {"range": 5, "lens": "Lens"}}], "children": [{"name": "Lens"}]})";
const char* kMarker = R"({"kind": "template", "name": "Marker", "components": [{"type": "TestMarker"}]})";
const char* kLevels = R"({"kind": "TestLevelGroup", "fields": {"levels": ["templates/Eye.json"]}})";
const char* kWorld = R"({"kind": "scene", "objects": [{"name": "World", "children": [{"name": "Balance",
  "components": [{"type": "TestMarker"}]}]}]})";

bool Setup() {
  AssetTest::RegisterTestTypes();
  Engine::Log::SetStderrEnabled(false);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = Setup();
  (void)ready;
  Engine::Runtime rt;
  Engine::AssetDatabase db("/nonexistent/fuzz-content");
  db.SetLogErrors(false);
  db.AddMemoryFile("templates/Eye.json", kEye);
  db.AddMemoryFile("templates/Marker.json", kMarker);
  db.AddMemoryFile("data/Levels.json", kLevels);
  db.AddMemoryFile("scenes/World.json", kWorld);
  db.AddMemoryFile("fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
  const Engine::AssetKind* kind = nullptr;
  if (!db.LoadAny("fuzz.json", &kind).empty()) return 0;
  Engine::SceneAsset::Load(db, "scenes/World.json", rt.GetScene());
  if (auto t = db.Load<Engine::Template>("fuzz.json")) {
    t->Instantiate();
    t->Instantiate();
  } else if (auto s = db.Load<Engine::SceneAsset>("fuzz.json")) {
    s->LoadInto(rt.GetScene());
  }
  rt.RunFrames(1);
  return 0;
}
