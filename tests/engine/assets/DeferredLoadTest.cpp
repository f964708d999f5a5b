// References that load on first use (DeferredTemplateRef): the file that
// names them loads without them, the first use loads and checks them, and
// what is wrong is reported where they are written.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTestTypes.h"
#include "engine/core/Log.h"

namespace AssetTest {
namespace {

using Engine::AssetDatabase;

constexpr const char* kMarkerLevel = R"({"kind": "template", "name": "L", "components": [{"type": "TestMarker", "fields": {"value": 1}}]})";

std::string Group(const std::string& level) {
  return R"({"kind": "TestLazyGroup", "fields": {"levels": [")" + level + R"("]}})";
}

class DeferredLoad : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestTypes(); }
  AssetDatabase db{FixtureDir()};
};

TEST_F(DeferredLoad, TheLevelLoadsAtItsFirstUseOnceForEveryCopy) {
  db.AddMemoryFile("levels/L.json", kMarkerLevel);
  db.AddMemoryFile("groups/G.json", Group("levels/L.json"));
  auto group = db.Load<LazyGroup>("groups/G.json");
  ASSERT_TRUE(group);
  Engine::TemplateRef<Marker> copy = group->levels[0];  // as a group handler holds it
  EXPECT_EQ(copy.path, "levels/L.json");
  // Changed after the group loaded: the first use reads the file as it is then.
  db.AddMemoryFile("levels/L.json", R"({"kind": "template", "name": "L", "components": [{"type": "TestMarker", "fields": {"value": 7}}]})");
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_EQ(copy->Root().GetComponent<Marker>()->value, 7);
  EXPECT_EQ(group->levels[0].Get(), copy.Get()) << "the copies share one load";
}

// What the group's own load reports (a path that cannot load at all) and what
// the first use reports (a level that is there but wrong).
TEST_F(DeferredLoad, ErrorsAreReportedAtTheGroupOrAtTheFirstUse) {
  struct Case {
    const char* name;
    const char* level;  // the level file's text, or null for none
    std::string path;
    const char* groupError;  // null: the group loads
    const char* useError;    // logged at the first use
  };
  const Case cases[] = {
      {"missing", nullptr, "levels/Nope.json", "missing asset \"levels/Nope.json\"", nullptr},
      {"outside", nullptr, "../L.json", "may not leave the content folder", nullptr},
      {"broken", R"({"kind": "template", "name": "L", "components": [{"type": "Nope"}]})", "levels/L.json", nullptr,
       "groups/G.json:/fields/levels/0: the asset \"levels/L.json\" failed to load: levels/L.json:/components/0/type: "
       "unknown component type \"Nope\""},
      {"wrong root", R"({"kind": "template", "name": "L"})", "levels/L.json", nullptr,
       "groups/G.json:/fields/levels/0: expected a template whose root carries a TestMarker component"},
      {"not a template", R"({"kind": "TestLevelGroup", "fields": {}})", "levels/L.json", nullptr,
       "groups/G.json:/fields/levels/0: expected a \"template\" asset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssetDatabase fresh{FixtureDir()};
    if (c.level) fresh.AddMemoryFile("levels/L.json", c.level);
    fresh.AddMemoryFile("groups/G.json", Group(c.path));
    Engine::LogCapture log;
    auto group = fresh.Load<LazyGroup>("groups/G.json");
    if (c.groupError) {
      EXPECT_FALSE(group);
      EXPECT_TRUE(log.Contains(c.groupError));
      continue;
    }
    ASSERT_TRUE(group);
    EXPECT_TRUE(log.Entries().empty()) << "nothing is wrong until the level is used";
    EXPECT_EQ(group->levels[0].Get(), nullptr);
    EXPECT_EQ(group->levels[0].Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains(c.useError)) << testing::PrintToString(log.Texts());
    const size_t logged = log.Entries().size();
    EXPECT_EQ(group->levels[0].Get(), nullptr);
    EXPECT_EQ(log.Entries().size(), logged) << "reported once";
  }
}

TEST_F(DeferredLoad, WithoutDeferringTheGroupLoadsItsLevelsAndFailsWithThem) {
  db.SetDeferLoads(false);
  db.SetLogErrors(false);
  db.AddMemoryFile("levels/L.json", R"({"kind": "template", "name": "L"})");
  db.AddMemoryFile("groups/G.json", Group("levels/L.json"));
  Engine::AssetErrors errors = db.LoadAny("groups/G.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].jsonPath, "/fields/levels/0");
}

TEST_F(DeferredLoad, AReferenceThatOutlivesItsDatabaseReadsAsEmpty) {
  Engine::TemplateRef<Marker> kept;
  {
    AssetDatabase gone{FixtureDir()};
    gone.AddMemoryFile("levels/L.json", kMarkerLevel);
    gone.AddMemoryFile("groups/G.json", Group("levels/L.json"));
    kept = gone.Load<LazyGroup>("groups/G.json")->levels[0];
  }
  EXPECT_EQ(kept.Get(), nullptr);
}

}  // namespace
}  // namespace AssetTest
