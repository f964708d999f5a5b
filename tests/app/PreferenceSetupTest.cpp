// The start-up message about the preference store on a full disk and on a
// read-only data folder: the saved progress loads and plays, the player is
// told why nothing is saved, and no reset is advised for a disk's fault.
#include "app/PreferenceSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace {

namespace Platform = Engine::Platform;

struct Case {
  const char* name;
  void (*spoil)(const std::string& folder);
  const char* reason;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void Fill(const std::string& folder) { TestSupport::FillDisk(folder); }
void MakeReadOnly(const std::string& folder) { CHILD_CHECK(TestSupport::MakeReadOnly(folder)); }

class PreferenceSetupOnABadDisk : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!TestSupport::CanMountSmallDisk()) GTEST_SKIP() << TestSupport::kNoSmallDisk;
  }
  TestSupport::TempFolder dir_;
};

TEST_P(PreferenceSetupOnABadDisk, LoadsTheSavedProgressAndSaysWhyNothingIsSaved) {
  const Case c = GetParam();
  EXPECT_EXIT(
      {
        Engine::Log::SetStderrEnabled(false);
        CHILD_CHECK(TestSupport::MountSmallDisk(dir_.Path(), 512));
        CHILD_CHECK(Platform::DataFolder::Use(dir_.Path()));
        CHILD_CHECK(App::InstallPreferenceStore());
        CHILD_CHECK(Platform::Preferences::SetInt("LevelNumber", 12) == Platform::PreferenceStore::SetResult::Saved);
        Platform::Preferences::Use(nullptr);  // closes the file, as at exit

        c.spoil(dir_.Path());
        Engine::LogCapture log;
        CHILD_CHECK(App::InstallPreferenceStore());
        CHILD_CHECK(Platform::Preferences::GetInt("LevelNumber", 1) == 12);
        CHILD_CHECK(log.Contains(std::string("progress cannot be saved for now: ") + c.reason));
        CHILD_CHECK(log.Contains("the saved progress is loaded and plays as usual"));
        CHILD_CHECK(!log.Contains("--reset-progress"));
        CHILD_CHECK(!log.Contains("unusable"));
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Disks, PreferenceSetupOnABadDisk,
                         ::testing::Values(Case{"full", Fill, "the disk is full"},
                                           Case{"readOnly", MakeReadOnly, "the data folder is read-only"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
