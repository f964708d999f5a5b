/*
 * Feeds clip JSON to the asset database from memory, loads it as an AnimationClip and has a
 * ClipPlayer move an object with it. The type registrations run before the loads, which look kinds
 * and fields up by name. The clip is then played under the name in its JSON, not its file path.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTypes.h"

using namespace Engine;

// A clip written as a data asset loads through the asset database and plays.
TEST(ClipAssets, AClipFileLoadsAndPlaysOnAPlayer) {
  RegisterCoreTypes();
  RegisterAssetTypes();
  RegisterUiTypes();
  RegisterAnimTypes();
  Runtime runtime;
  AssetDatabase& db = runtime.Get<AssetDatabase>();
  db.AddMemoryFile("clips/Rise.json", R"({"kind": "AnimationClip", "fields": {
    "name": "Rise", "wrapMode": "Once",
    "curves": [{"path": "", "property": "LocalPosition",
                "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1, "value": [0, 2, 0, 0]}]}]}})");
  db.AddMemoryFile("clips/Broken.json", R"({"kind": "AnimationClip", "fields": {"wrapMode": "Sideways"}})");
  std::shared_ptr<AnimationClip> clip = db.Load<AnimationClip>("clips/Rise.json");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(db.Load<AnimationClip>("clips/Broken.json"), nullptr);

  GameObject* go = GameObject::Create("Lift");
  auto* player = go->AddComponent<ClipPlayer>();
  // Keeps playback tied to the explicit Play call below.
  player->playAutomatically = false;
  player->AddClip(clip);
  ASSERT_TRUE(player->Play("Rise"));
  runtime.RunFrames(30);
  // The curve climbs 2 units in 1 s, so y = 1 means the 30 default-length frames add up to about
  // half a second.
  EXPECT_NEAR(go->GetTransform().LocalPosition().y, 1.0f, 0.05f);
}
