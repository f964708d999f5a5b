/*
 * Builds a whole game in memory from JSON text, so that tests can run the disguise mechanic
 * without content files. The helper functions write clips, levels and the mechanic template;
 * Fixture registers the types those texts name, installs recording services and adds the files to
 * the runtime's asset database. The files refer to each other by path, from the scene to the
 * mechanic, its level group and the levels, so a renamed file or object has to be changed in each
 * text that mentions it. Tests step the game with Frames() and then read what happened from
 * Timeline() and Reports().
 */
#pragma once
// A small disguise mechanic for the tests: a mechanic template with a
// recording thief, a canvas with its route bar and clips, and levels of a
// few stages, loaded from memory; the publisher layer records its calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ServiceHub.h"
#include "game/GameTypes.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "support/placeholder/PlaceholderTypes.h"

namespace DisguiseTest {

// The thief as the mechanic sees it: it notes every call it gets.
class RecordingPlayer : public Game::Player::PlayerController {
 public:
  std::vector<std::string> calls;
  void Init() override { Note("Init"); }
  void StartGame() override { Note("StartGame"); }
  void ClearPlayer() override { Note("ClearPlayer"); }

 private:
  // Also logged, so a test can read the thief's calls among the game's lines.
  void Note(const std::string& call) {
    // The list gives the thief's calls alone, while the log line places them among the other lines
    // that Timeline() collects.
    calls.push_back(call);
    Engine::Log::Info("player " + call);
  }
};

// The single curve rises by 1 over one second, so the clip has a real length to wait for. The name
// goes into the JSON unescaped and must not hold quotes or backslashes.
inline std::string Clip(const std::string& name) {
  return R"({"kind": "AnimationClip", "fields": {"name": ")" + name + R"(", "wrapMode": "Once",
    "curves": [{"path": "", "property": "LocalPosition",
                "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1, "value": [0, 1, 0, 0]}]}]}})";
}

// A level of `stages` stage objects (Stage0, Stage1, ...), an end point 10
// units ahead of the thief's start, and the given reward ("" keeps the default).
inline std::string LevelFile(int stages, const std::string& reward) {
  std::string refs, children;
  for (int i = 0; i < stages; ++i) {
    // The same name goes into the list of references and into the child object, which is how a
    // stage is found. Two stages give the references "Stage0", "Stage1".
    std::string name = "Stage" + std::to_string(i);
    refs += (i ? ", \"" : "\"") + name + "\"";
    // Each child ends with a comma because the End object follows; with no stages the text is
    // still valid JSON.
    children += R"({"name": ")" + name + R"(", "components": [{"type": "Stage"}]}, )";
  }
  // The reward is pasted in as raw JSON, so "250" becomes a number. Leaving the field out, rather
  // than writing zero, is what keeps the default.
  std::string money = reward.empty() ? "" : R"(, "moneyFromComplete": )" + reward;
  return R"({"kind": "template", "name": "Level", "components": [{"type": "MainMechanicLevel", "fields": {
      "finishScreenUIPrefab": "ui/Win.json", "stages": [)" + refs + R"(], "endPoint": "End")" + money + R"(}}],
    "children": [)" + children + R"({"name": "End", "transform": {"localPosition": [0, 0, 10]}}]})";
}

// The mechanic template with `player` as its thief object, named "Player".
inline std::string MechanicFile(const std::string& player) {
  // The player argument is a complete JSON object and cannot be empty, since a comma follows it.
  // Fields such as "Canvas/Bar/Fill" are paths through the children below, so names and nesting
  // have to agree with them.
  return R"({"kind": "template", "name": "Disguise", "components": [
        {"type": "MainMechanic", "fields": {"levelGroups": ["groups/Main.json"], "levelParentObject": "Levels",
                                            "baseMechanicCanvas": "Canvas", "player": "Player"}}],
      "children": [
        {"name": "Levels"},
        )" + player + R"(,
        {"name": "Canvas", "components": [
          {"type": "MainMechanicCanvas", "fields": {
            "mainStartScreen": "Canvas/Start", "failScreenUI": "ui/Lose.json", "finishScreenPlace": "Canvas/Screens",
            "baseButtonTemplate": "Canvas/Pickers", "levelProcess": "Canvas/Bar", "proccessAnimation": "Canvas"}},
          {"type": "ClipPlayer", "fields": {"playAutomatically": false,
            "clips": ["clips/ProccessStart.json", "clips/ProccessEnd.json"]}}],
         "children": [
          {"name": "Start", "active": false, "components": [{"type": "CanvasGroup"}, {"type": "StartScreenUI"}]},
          {"name": "Screens"}, {"name": "Pickers"},
          {"name": "Bar", "components": [{"type": "ProccessLevel_v2", "fields": {
              "startImg": "Canvas/Bar/Start", "fill": "Canvas/Bar/Fill", "endImg": "Canvas/Bar/End",
              "currLevelText": "Canvas/Bar/Current", "nextLevelText": "Canvas/Bar/Next"}}],
           "children": [
            {"name": "Start", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
            {"name": "Fill", "components": [{"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal"}}]},
            {"name": "End", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
            {"name": "Current", "components": [{"type": "Text"}]}, {"name": "Next", "components": [{"type": "Text"}]}]}]}]})";
}
// The object has to be called "Player" to match the mechanic's field, and its type has to match
// the name Fixture registers.
constexpr const char* kRecordingPlayer = R"({"name": "Player", "components": [{"type": "RecordingPlayer"}]})";

struct Fixture {
  std::shared_ptr<Engine::Platform::MemoryPreferenceStore> store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  // Takes store in its initialiser, so store has to stay declared above it.
  Engine::Platform::ScopedPreferences prefs{store};
  std::shared_ptr<Engine::Platform::LocalProgressManager> progress = std::make_shared<Engine::Platform::LocalProgressManager>();
  std::shared_ptr<Engine::Platform::RecordingHaptics> haptics = std::make_shared<Engine::Platform::RecordingHaptics>();
  // Declared last, so it is destroyed first among the members, while the preferences and recorders
  // still exist.
  Engine::Runtime runtime;

  Fixture() {
    // Types are registered before any template is loaded, because the JSON refers to components by
    // these names.
    Game::RegisterAllTypes();
    TestSupport::RegisterPlaceholderTypes();
    Engine::RegisterType<RecordingPlayer>("RecordingPlayer");
    Engine::Platform::ServiceHub::Install(progress);
    Engine::Platform::Haptics::Install(haptics);
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    // These two paths are the ones listed by the ClipPlayer in MechanicFile().
    for (const char* clip : {"ProccessStart", "ProccessEnd"})
      db.AddMemoryFile(std::string("clips/") + clip + ".json", Clip(clip));
    db.AddMemoryFile("ui/Win.json", R"({"kind": "template", "name": "Win", "active": false,
                                       "components": [{"type": "WinScreenUI"}]})");
    db.AddMemoryFile("ui/Lose.json", R"({"kind": "template", "name": "Lose", "components": [{"type": "LoseScreenUI"}]})");
    // The pair covers an ordinary level with two stages and its own reward, and one with no stages
    // and the default reward.
    db.AddMemoryFile("levels/Two.json", LevelFile(2, "250"));
    db.AddMemoryFile("levels/Empty.json", LevelFile(0, ""));
    // The order matters to tests that play through the group: Two comes first, then Empty.
    db.AddMemoryFile("groups/Main.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Two.json", "levels/Empty.json"]}})");
    db.AddMemoryFile("mechanics/Main.json", MechanicFile(kRecordingPlayer));
    // The game scene: the global controller whose main mechanic is the one above.
    db.AddMemoryFile("levels/Bonus.json", R"({"kind": "template", "name": "Bonus", "components": [{"type": "PlaceholderLevel"}]})");
    db.AddMemoryFile("groups/Bonus.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Bonus.json"]}})");
    db.AddMemoryFile("mechanics/Other.json", R"({"kind": "template", "name": "Other", "components": [
        {"type": "PlaceholderMechanic", "fields": {"kind": "bonus", "levelGroups": ["groups/Bonus.json"], "levelParentObject": ""}}]})");
    // The tutorial and bonus slots share one placeholder mechanic, so only the main slot runs the
    // disguise code.
    db.AddMemoryFile("scenes/Game.json", R"({"kind": "scene", "objects": [
        {"name": "Light"}, {"name": "Mechanics"},
        {"name": "Game", "components": [{"type": "GlobalGameController", "fields": {
            "lightTransform": "Light",
            "mainWithBonusMechanicModule": {"baseMechanicPosition": "Mechanics", "tutorialMechanicPrefab": "mechanics/Other.json",
              "mainMechanicPrefab": "mechanics/Main.json", "bonusMechanicPrefab": "mechanics/Other.json"}}}]}]})");
  }
  ~Fixture() {
    // The services are installed globally and would outlive the fixture, so both are removed here;
    // otherwise a later test could still report to these recorders.
    Engine::Platform::ServiceHub::Install(nullptr);
    Engine::Platform::Haptics::Install(nullptr);
  }

  // The game-cycle, route bar and thief lines of `log`, colour tags removed.
  static std::vector<std::string> Timeline(const Engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (std::string text : log.Texts()) {
      // An opening tag such as <color=#00FF00> has 15 characters and </color> has 8, so a
      // 24-character line keeps 1. This fits only lines wrapped whole in a tag of that length.
      if (text.starts_with("<color=")) text = text.substr(15, text.size() - 15 - 8);
      for (const char* mark : {"GAME_CYCLE:: ", "PROCCESS", "RESET", "player "})
        if (text.find(mark) != std::string::npos) {
          lines.push_back(text);
          // A line that holds two of the marks is still added once.
          break;
        }
    }
    return lines;
  }
  std::vector<std::string> Reports() const { return progress->Recorder().Calls(); }
  // Frames are 1/60 s long, so 60 of them cover the one second of a clip.
  void Frames(int n) { runtime.RunFrames(n, 1.0f / 60); }
};

}  // namespace DisguiseTest
