// Fuzz target: any bytes as a content file, loaded through the asset
// database the game uses, with every type content may name registered
// (Game::RegisterAllTypes: meshes, fonts, sprites, clips, the game's
// components and records) and the loader's test types. The loader must
// report errors, never crash, leak or hang; what loads as a template or a
// scene is also instantiated into a live runtime that runs a frame (copying,
// reference remapping, scene references, the components' first hooks).
//
// The input's first bytes choose the file it stands for, as the content
// folder would: JSON ('{' or '[' after any white space) is "fuzz.json"; a PNG
// signature is "fuzz.png"; anything else is a TrueType file "fuzz.ttf".
// Other files resolve in the shipped content folder, so an input can name
// real templates, clips, meshes and fonts. Each input gets a fresh runtime
// and with it a fresh database (the runtime's own, as in the game), and
// starts without saved files or preferences: loaded assets are mutable
// records, and an input must replay alone as it ran.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTestTypes.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "game/GameTypes.h"

namespace {

// Files the loader's test fixtures nest or refer to.
const char* kEye = R"({"kind": "template", "name": "Eye",
  "components": [{"type": "TestEye", "fields": {"range": 5, "lens": "Lens"}}], "children": [{"name": "Lens"}]})";
const char* kMarker = R"({"kind": "template", "name": "Marker", "components": [{"type": "TestMarker"}]})";
const char* kLevels = R"({"kind": "TestLevelGroup", "fields": {"levels": ["templates/Eye.json"]}})";
const char* kWorld = R"({"kind": "scene", "objects": [{"name": "World", "children": [{"name": "Balance",
  "components": [{"type": "TestMarker"}]}]}]})";

std::string& DataFolderPath() {
  static std::string path;
  return path;
}

void RemoveDataFolder() {
  std::error_code ec;
  if (!DataFolderPath().empty()) std::filesystem::remove_all(DataFolderPath(), ec);
}

// Components that save (settings, call records) write into a folder of the
// fuzzer's own; preferences stay in memory.
bool Setup() {
  Game::RegisterAllTypes();
  AssetTest::RegisterTestTypes();
  Engine::Log::SetStderrEnabled(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "mh-fuzz-data-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  DataFolderPath() = pattern;
  atexit(RemoveDataFolder);
  Engine::Platform::DataFolder::Use(pattern);
  return true;
}

// Each input starts from a first start: no saved files, no preferences.
void ForgetSavedState() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolderPath(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  Engine::Platform::Preferences::Use(std::make_shared<Engine::Platform::MemoryPreferenceStore>());
}

const char* FileNameFor(const uint8_t* data, size_t size) {
  size_t i = 0;
  while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\n' || data[i] == '\r')) ++i;
  if (i < size && (data[i] == '{' || data[i] == '[')) return "fuzz.json";
  if (size >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return "fuzz.png";
  return "fuzz.ttf";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = Setup();
  (void)ready;
  ForgetSavedState();
  Engine::Runtime rt;
  Engine::AssetDatabase& db = rt.Get<Engine::AssetDatabase>();
  db.SetLogErrors(false);
  db.AddMemoryFile("templates/Eye.json", kEye);
  db.AddMemoryFile("templates/Marker.json", kMarker);
  db.AddMemoryFile("data/Levels.json", kLevels);
  db.AddMemoryFile("scenes/World.json", kWorld);
  const std::string name = FileNameFor(data, size);
  db.AddMemoryFile(name, std::string(reinterpret_cast<const char*>(data), size));
  const Engine::AssetKind* kind = nullptr;
  if (!db.LoadAny(name, &kind).empty()) return 0;
  Engine::SceneAsset::Load(db, "scenes/World.json", rt.GetScene());
  if (auto t = db.Load<Engine::Template>(name)) {
    t->Instantiate();
    t->Instantiate();
  } else if (auto s = db.Load<Engine::SceneAsset>(name)) {
    s->LoadInto(rt.GetScene());
  }
  rt.RunFrames(1);
  return 0;
}
