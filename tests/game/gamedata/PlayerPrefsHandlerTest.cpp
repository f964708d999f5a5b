// Preference-backed values over an in-memory store (and the SQLite store for
// a restart).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/gamedata/BoolPlayerPrefsHandler.h"
#include "game/gamedata/FloatPlayerPrefsHandler.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"
#include "game/gamedata/StringPlayerPrefsHandler.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

using namespace Orlix::GameData::PPSave;
using Engine::Platform::MemoryPreferenceStore;
using Engine::Platform::ScopedPreferences;

namespace {

// Member order matters: the store must exist before ScopedPreferences installs it, and the
// installation is undone before the fixture lets go of the store.
class PlayerPrefsHandlerTest : public testing::Test {
 protected:
  std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
  ScopedPreferences use{store};
  Engine::LogCapture log;
};

// Every call uses the same key in the same store, so a handler that wrote its default would also
// make the next call fail its IsFirstInit check.
template <class Handler, class T>
void ExpectAbsentKeyLoadsTheDefault(MemoryPreferenceStore& store, const Engine::LogCapture& log, T defaultValue,
                                    TypeCode code) {
  Handler h("key", defaultValue);
  EXPECT_TRUE(h.IsFirstInit());
  EXPECT_EQ(h.Value(), defaultValue);
  EXPECT_EQ(h.TypeCode(), code);
  EXPECT_EQ(h.PlayerPrefName(), "key");
  EXPECT_FALSE(store.HasKey("key"));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsHandlerTest, AbsentKeyLoadsTheDefaultAndWritesNothing) {
  // Both bool defaults are tried, so a handler that returned a constant would fail one of them.
  ExpectAbsentKeyLoadsTheDefault<BoolPlayerPrefsHandler>(*store, log, true, TypeCode::Bool);
  ExpectAbsentKeyLoadsTheDefault<BoolPlayerPrefsHandler>(*store, log, false, TypeCode::Bool);
  ExpectAbsentKeyLoadsTheDefault<IntPlayerPrefsHandler>(*store, log, 1, TypeCode::Int);
  ExpectAbsentKeyLoadsTheDefault<FloatPlayerPrefsHandler>(*store, log, 0.25f, TypeCode::Float);
  ExpectAbsentKeyLoadsTheDefault<StringPlayerPrefsHandler>(*store, log, std::string("abc"), TypeCode::String);
}

TEST_F(PlayerPrefsHandlerTest, PresentKeyLoadsTheStoredValue) {
  store->SetInt("LevelNumber", 7);
  IntPlayerPrefsHandler h("LevelNumber", 1);
  EXPECT_FALSE(h.IsFirstInit());
  EXPECT_EQ(h.Value(), 7);
}

TEST_F(PlayerPrefsHandlerTest, AssigningTheHeldValueWritesAndLogsNothing) {
  IntPlayerPrefsHandler absent("LevelNumber", 1);
  // The key is absent, yet assigning the default still writes nothing, because the comparison is
  // with the held value and not with the store.
  absent.AssignValue(1);
  EXPECT_FALSE(store->HasKey("LevelNumber"));

  store->SetString("s", "same");
  StringPlayerPrefsHandler present("s", "");
  // Makes a needless write visible: if the handler stored "same" again, this text would be
  // overwritten.
  store->SetString("s", "changed behind its back");
  present.AssignValue("same");  // equal to the cache: the store is not touched
  EXPECT_EQ(store->GetString("s", ""), "changed behind its back");
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsHandlerTest, AChangedValueIsWrittenThroughAndLoggedInYellow) {
  BoolPlayerPrefsHandler b("IsMaleSkin", true);
  b.AssignValue(false);
  IntPlayerPrefsHandler i("LevelNumber", 1);
  i.AssignValue(2);
  FloatPlayerPrefsHandler f("f", 0);
  // The store keeps the full float, while the log line rounds it to six decimals: 3.14159265 is
  // shown as 3.141593.
  f.AssignValue(3.14159265f);
  StringPlayerPrefsHandler s("s", "");
  s.AssignValue("hello");

  // Bools are stored as ints. The fallback of -1 differs from both 0 and 1, so an absent key
  // cannot pass as false.
  EXPECT_EQ(store->GetInt("IsMaleSkin", -1), 0);
  EXPECT_EQ(store->GetInt("LevelNumber", -1), 2);
  EXPECT_EQ(store->GetFloat("f", -1), 3.14159265f);
  EXPECT_EQ(store->GetString("s", ""), "hello");
  EXPECT_EQ(i.Value(), 2);
  const std::vector<std::string> expected = {
      "<color=#FFEB04>IsMaleSkin save value False!</color>",
      "<color=#FFEB04>LevelNumber save value 2!</color>",
      "<color=#FFEB04>f save value 3.141593!</color>",
      "<color=#FFEB04>s save value hello!</color>",
  };
  EXPECT_EQ(log.Texts(), expected);
  for (const auto& e : log.Entries()) EXPECT_EQ(e.level, Engine::LogLevel::Info);
}

TEST_F(PlayerPrefsHandlerTest, AStoredBoolReadsTrueOnlyForOne) {
  // A stored 2 gives false even with a default of true, which rules out both "any nonzero is true"
  // and falling back to the default for odd values.
  const struct {
    int stored;
    bool defaultValue;
    bool expected;
  } cases[] = {{2, true, false}, {2, false, false}, {-1, true, false}, {0, true, false}, {1, false, true}};
  for (const auto& c : cases) {
    store->SetInt("flag", c.stored);
    BoolPlayerPrefsHandler h("flag", c.defaultValue);
    EXPECT_EQ(h.Value(), c.expected) << "stored " << c.stored << ", default " << c.defaultValue;
  }
}

TEST_F(PlayerPrefsHandlerTest, SaveOnAnAbsentKeyCreatesItSilentlyAndKeepsIsFirstInit) {
  IntPlayerPrefsHandler h("LevelGroupNumber", 0);
  // Unlike AssignValue, Save writes even when the value has not changed.
  h.Save();
  EXPECT_TRUE(store->HasKey("LevelGroupNumber"));
  EXPECT_EQ(store->GetInt("LevelGroupNumber", -1), 0);
  // The flag describes what the constructor found, so creating the key later does not clear it.
  EXPECT_TRUE(h.IsFirstInit());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsHandlerTest, TwoHandlersOnOneKeyAreIndependentUntilReload) {
  IntPlayerPrefsHandler first("PlayerMoneyCount", 10);
  IntPlayerPrefsHandler second("PlayerMoneyCount", 10);
  first.AssignValue(25);
  // The second handler answers from its own cache and does not see the write made through the
  // first.
  EXPECT_EQ(second.Value(), 10);
  EXPECT_EQ(log.Count("PlayerMoneyCount save value 25!"), 1u);

  second.Reload();
  EXPECT_EQ(second.Value(), 25);
  EXPECT_EQ(store->GetInt("PlayerMoneyCount", 0), 25);
  // Reload found 25 where the cache held 10, and it reports that change with the same line an
  // assignment logs, hence the second count.
  EXPECT_EQ(log.Count("PlayerMoneyCount save value 25!"), 2u);

  second.Reload();  // nothing changed: no line
  EXPECT_EQ(log.Entries().size(), 2u);
}

// A value type the store has no kind for still gets a handler, with a warning.
class DoublePrefsHandler final : public BaseGenericPlayerPrefsHandler<double> {
 public:
  // A virtual call made while the base constructor runs would not reach the GetValue override
  // below, so the load is started from this constructor.
  DoublePrefsHandler(std::string key, double defaultValue) : BaseGenericPlayerPrefsHandler(std::move(key), defaultValue) {
    LoadValue();
  }

 protected:
  // The value passes through float in both directions, so a double can lose precision; 1.5 and 2.5
  // are exact in float, which allows the equality checks in the test.
  double GetValue() override {
    return Engine::Platform::Preferences::GetFloat(PlayerPrefName(), static_cast<float>(_defaultValue));
  }
  SetResult SetValue(double v) override { return Engine::Platform::Preferences::SetFloat(PlayerPrefName(), static_cast<float>(v)); }
};

TEST_F(PlayerPrefsHandlerTest, AnUnsupportedTypeIsWarnedAboutAndStillWorks) {
  DoublePrefsHandler h("d", 1.5);
  EXPECT_EQ(h.TypeCode(), TypeCode::NotRegister);
  // Construction alone gives exactly one entry, the warning; loading adds none.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].text,
            "WARNING! double is wrong type for PlayerPrefs. Если уверен, что все пучком - то забей");
  EXPECT_EQ(h.Value(), 1.5);
  h.AssignValue(2.5);
  EXPECT_EQ(store->GetFloat("d", 0), 2.5f);
}

TEST(PlayerPrefsHandlerWithoutStore, LoadsTheDefaultAndLogsWhatIsMissing) {
  // Installs no store at all. The capture comes next, before the handler, because the message is
  // logged during construction.
  ScopedPreferences none(nullptr);
  Engine::LogCapture log;
  IntPlayerPrefsHandler h("LevelNumber", 1);
  EXPECT_EQ(h.Value(), 1);
  EXPECT_TRUE(log.Contains("\"LevelNumber\" before a preference store is installed"));
}

TEST(PlayerPrefsHandlerRestart, AValueSetBeforeARestartIsReadAfterIt) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  {
    // The block ends the handler, the runtime and the scoped preferences, in that order, before
    // the file is opened again, so the value read afterwards has to come from disk.
    ScopedPreferences use(Engine::Platform::SqlitePreferenceStore::Open(path));
    Engine::Runtime runtime;
    BoolPlayerPrefsHandler skin("IsMaleSkin", true);
    EXPECT_TRUE(skin.Value());
    skin.AssignValue(false);
  }
  auto reopened = Engine::Platform::SqlitePreferenceStore::Open(path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("IsMaleSkin", -1), 0);
  ScopedPreferences use(reopened);
  Engine::Runtime runtime;
  // The default is true again, so the false below can only be the stored value.
  BoolPlayerPrefsHandler skin("IsMaleSkin", true);
  EXPECT_FALSE(skin.Value());
  EXPECT_FALSE(skin.IsFirstInit());
}

}  // namespace

namespace {

TEST_F(PlayerPrefsHandlerTest, ARefusedNaNLeavesTheLastAcceptedValueInTheCache) {
  FloatPlayerPrefsHandler volume("Volume", 0.5f);
  // Moves the value off its default of 0.5, so the checks can tell "last accepted" from "reset to
  // the default".
  volume.AssignValue(0.75f);
  // Drops the line logged for 0.75; otherwise the check for "save value" below would find it.
  log.Clear();
  // NaN compares unequal to every value, itself included, so the test for an unchanged value
  // cannot stop it; the refusal has to come from the write, and the cache must follow only an
  // accepted one.
  volume.AssignValue(std::nanf(""));
  EXPECT_EQ(volume.Value(), 0.75f);
  EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.75f);
  EXPECT_FALSE(log.Contains("save value"));
  EXPECT_TRUE(log.Contains("cannot store NaN"));
  // The cache still differs from NaN, so a later real value is written.
  volume.AssignValue(0.25f);
  EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.25f);
}

TEST(PlayerPrefsHandlerFailedSave, AValueTheStoreCouldNotWriteIsNotLoggedAsSaved) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  ScopedPreferences use(Engine::Platform::SqlitePreferenceStore::Open(path));
  ASSERT_NE(Engine::Platform::Preferences::Installed(), nullptr);
  IntPlayerPrefsHandler level("LevelNumber", 1);
  // Another connection holds the write lock past the store's busy timeout.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. The handler
  // was built earlier, so only its assignment meets the lock.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Engine::LogCapture log;
  level.AssignValue(5);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(log.Contains("saving \"LevelNumber\""));
  EXPECT_FALSE(log.Contains("LevelNumber save value 5!"));
  // Differs from the NaN case: a value that could not be written stays in the cache, while a
  // refused one does not.
  EXPECT_EQ(level.Value(), 5);  // it holds for the run
}

}  // namespace
