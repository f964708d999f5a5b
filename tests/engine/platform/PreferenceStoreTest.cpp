// Behaviour shared by both preference stores, run on each.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

using namespace Engine::Platform;

namespace {

// make receives the test's own temporary folder, so every test starts on an empty store.
struct StoreMaker {
  const char* name;
  std::function<std::shared_ptr<PreferenceStore>(const TempFolder&)> make;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const StoreMaker& m, std::ostream* os) { *os << m.name; }

// The names become the endings of the test names, so they must be unique and made of letters,
// digits or underscores.
const StoreMaker kMakers[] = {
    {"Memory", [](const TempFolder&) { return std::make_shared<MemoryPreferenceStore>(); }},
    {"Sqlite", [](const TempFolder& t) { return SqlitePreferenceStore::Open(t.File("prefs.db")); }},
};

class PreferenceStoreTest : public testing::TestWithParam<StoreMaker> {
 protected:
  void SetUp() override {
    store = GetParam().make(folder);
    ASSERT_NE(store, nullptr);
  }
  TempFolder folder;
  // Declared after folder and so destroyed before it: the fixture lets go of the store before its
  // folder goes away.
  std::shared_ptr<PreferenceStore> store;
};

// HasKey is asked again at the end because a read that falls back to its default must not create
// the key.
TEST_P(PreferenceStoreTest, AbsentKeyGivesEachDefaultAndStaysAbsent) {
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
  EXPECT_FALSE(store->HasKey("missing"));
}

TEST_P(PreferenceStoreTest, SetValuesReadBackByKind) {
  // The smallest int, written as a subtraction because 2147483648 does not fit an int.
  store->SetInt("i", -2147483647 - 1);
  store->SetFloat("f", 0.1f);
  store->SetString("s", "Привет, \"quotes\" and ' -- ;");
  store->SetString("empty", "");
  EXPECT_EQ(store->GetInt("i", 0), -2147483647 - 1);
  EXPECT_EQ(store->GetFloat("f", 0), 0.1f);
  EXPECT_EQ(store->GetString("s", ""), "Привет, \"quotes\" and ' -- ;");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "x"), "");
}

// Kinds are not converted: with the int 5 stored, GetFloat returns its default 1.5 and not 5.0.
TEST_P(PreferenceStoreTest, ReadOfAnotherKindGivesDefaultAndASetReplacesTheKind) {
  store->SetInt("k", 5);
  EXPECT_EQ(store->GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("k", "d"), "d");
  store->SetString("k", "text");
  EXPECT_TRUE(store->HasKey("k"));
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k", ""), "text");
}

// Only NaN is refused; infinity is stored and read back like other floats.
TEST_P(PreferenceStoreTest, NaNIsRefusedAndTheOldValueKept) {
  Engine::LogCapture log;
  store->SetFloat("f", 3.0f);
  store->SetFloat("f", std::nanf(""));
  EXPECT_EQ(store->GetFloat("f", 0), 3.0f);
  EXPECT_TRUE(log.Contains("cannot store NaN under \"f\""));
  store->SetFloat("inf", INFINITY);
  EXPECT_EQ(store->GetFloat("inf", 0), INFINITY);
}

TEST_P(PreferenceStoreTest, DeleteAllRemovesEveryKey) {
  store->SetInt("a", 1);
  store->SetString("b", "x");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  // The store has to stay usable after being emptied.
  store->SetInt("a", 2);
  EXPECT_EQ(store->GetInt("a", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, testing::ValuesIn(kMakers),
                         [](const testing::TestParamInfo<StoreMaker>& info) { return std::string(info.param.name); });

}  // namespace
