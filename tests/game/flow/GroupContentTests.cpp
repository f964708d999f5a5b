// Level groups as content: a group or a mechanic the game could not walk does not load.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "game/GameTypes.h"

namespace {

// Each shape of a group without levels must give one error at the same path.
TEST(LevelGroupContent, AGroupWithoutLevelsFailsAtItsLevelsField) {
  Game::RegisterAllTypes();
  Engine::Runtime runtime;
  Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
  // The errors are expected here, so they are read from the returned list and kept out of the log.
  db.SetLogErrors(false);
  // An empty list, a missing levels field and a missing fields object all count as having no
  // levels.
  const char* texts[] = {
      R"({"kind": "LevelGroup", "fields": {"levels": []}})",
      R"({"kind": "LevelGroup", "fields": {}})",
      R"({"kind": "LevelGroup"})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    db.AddMemoryFile("groups/Empty.json", text);
    Engine::AssetErrors errors = db.LoadAny("groups/Empty.json");
    // The size is asserted first because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Format(), "groups/Empty.json:/fields/levels: a level group needs at least one level");
  }
}

TEST(LevelGroupContent, AMechanicWithoutLevelGroupsFailsAtItsField) {
  Game::RegisterAllTypes();
  Engine::Runtime runtime;
  Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
  db.SetLogErrors(false);
  // The mechanic is the first entry of its components array, which is where the 0 in the expected
  // error path comes from.
  db.AddMemoryFile("mechanics/Empty.json", R"({"kind": "template", "name": "Tutorial",
      "components": [{"type": "TutorialMechanic", "fields": {"levelGroups": []}}]})");
  Engine::AssetErrors errors = db.LoadAny("mechanics/Empty.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Format(),
            "mechanics/Empty.json:/components/0/fields/levelGroups: a mechanic needs at least one level group");
}

}  // namespace
