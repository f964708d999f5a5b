// The process-level store in use.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"

using namespace Engine::Platform;

TEST(Preferences, WithoutAStoreEveryCallLogsAndReadsGiveDefaults) {
  ScopedPreferences none(nullptr);
  Engine::LogCapture log;
  EXPECT_FALSE(Preferences::HasKey("LevelNumber"));
  // With no store set, a read returns the default its caller passed, so each expected value
  // repeats the second argument.
  EXPECT_EQ(Preferences::GetInt("LevelNumber", 1), 1);
  EXPECT_EQ(Preferences::GetFloat("f", 0.5f), 0.5f);
  EXPECT_EQ(Preferences::GetString("s", "d"), "d");
  Preferences::SetInt("LevelNumber", 4);
  Preferences::DeleteAll();
  // The earlier write of 4 is logged and dropped rather than held, so this read still gives its
  // default of 1.
  EXPECT_EQ(Preferences::GetInt("LevelNumber", 1), 1);
  // Seven calls were made above: HasKey, three different getters, SetInt, DeleteAll and the
  // repeated GetInt. A call added to this test changes the count.
  EXPECT_EQ(log.Count("before a preference store is installed; call Engine::Platform::Preferences::Use"), 7u);
  EXPECT_TRUE(log.Contains("write of \"LevelNumber\""));
}

TEST(Preferences, CallsReachTheInstalledStoreAndScopesRestoreThePrevious) {
  auto outer = std::make_shared<MemoryPreferenceStore>();
  ScopedPreferences useOuter(outer);
  {
    auto inner = std::make_shared<MemoryPreferenceStore>();
    ScopedPreferences useInner(inner);
    Preferences::SetInt("k", 2);
    EXPECT_EQ(inner->GetInt("k", 0), 2);
    EXPECT_EQ(Preferences::Installed(), inner.get());
  }
  EXPECT_EQ(Preferences::Installed(), outer.get());
  // The value 2 went into the inner store alone, so the outer one has no such key once the inner
  // scope ends.
  EXPECT_FALSE(Preferences::HasKey("k"));
  Preferences::SetString("s", "v");
  EXPECT_EQ(outer->GetString("s", ""), "v");
}
