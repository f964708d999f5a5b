/*
 * Checks the local progress, social and haptic services and the call recorder they share. The
 * progress tests change counters through one LocalProgressManager and read them through a new one
 * on the same path, so what they see comes from the file and not from memory. Failures are
 * provoked with a broken JSON file or a write function that refuses data, and the log is captured
 * to confirm what was reported.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/ServiceHub.h"
#include "engine/platform/SocialSdk.h"

using namespace Engine::Platform;
namespace fs = std::filesystem;

namespace {
// The process id keeps test runs going on at once apart, and the name keeps tests apart. Anything
// left under the same path is deleted first; the caller removes the folder at the end.
fs::path TempDir(const char* name) {
  fs::path p = fs::temp_directory_path() / (std::string("mh-") + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}
}  // namespace

TEST(ProgressManager, CountersPersistAcrossInstances) {
  fs::path dir = TempDir("progress");
  std::string file = (dir / "progress.json").string();
  {
    LocalProgressManager pm(file);
    EXPECT_EQ(pm.GetCurrentLevel(), 1);
    pm.OverrideLevel(7);
    pm.StartStage(-1);
    pm.CompleteStage(6, -1, -1);
    pm.CompleteStage(6, -1, -1);
    // Each of the two completions adds one to the stage, from 0 to 2; the failure below adds
    // nothing.
    EXPECT_EQ(pm.GetCurrentStage(), 2);
    pm.FailStage(-1, -1);
    EXPECT_EQ(pm.GetCurrentStage(), 2);
  }
  LocalProgressManager again(file);
  EXPECT_EQ(again.GetCurrentLevel(), 7);
  EXPECT_EQ(again.GetCurrentStage(), 2);
  fs::remove_all(dir);
}

TEST(ProgressManager, UnreadableCounterFileStartsAfresh) {
  fs::path dir = TempDir("progress-bad");
  std::string file = (dir / "progress.json").string();
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // manager opens the file.
  std::ofstream(file) << "{not json";
  LocalProgressManager pm(file);
  EXPECT_EQ(pm.GetCurrentLevel(), 1);
  EXPECT_EQ(pm.GetCurrentStage(), 0);
  fs::remove_all(dir);
}

// Each write syncs: a set to the counters the file holds already writes
// nothing, but an unreadable file is replaced at the next set whatever it sets.
TEST(ProgressManager, OnlyASetThatChangesTheFileWritesIt) {
  fs::path dir = TempDir("progress-same");
  std::string file = (dir / "progress.json").string();
  {
    LocalProgressManager pm(file);
    pm.OverrideLevel(1);
    pm.StartStage(0);
    EXPECT_FALSE(fs::exists(file)) << "no file reads as level 1, stage 0 already";
    pm.OverrideLevel(2);
    // Read while pm still exists, which proves that the set itself writes the file and not the
    // destructor.
    EXPECT_EQ(LocalProgressManager(file).GetCurrentLevel(), 2);
  }
  std::ofstream(file) << "{not json";
  // Level 1 equals the value an unreadable file falls back to, so comparing counters alone would
  // skip this write and leave the broken text in place.
  LocalProgressManager(file).OverrideLevel(1);
  // Capture starts after the line above, whose own load meets the broken file and may report it.
  Engine::LogCapture log;
  EXPECT_EQ(LocalProgressManager(file).GetCurrentLevel(), 1);
  EXPECT_FALSE(log.Contains("unreadable")) << "the set replaced the unreadable file";
  fs::remove_all(dir);
}

TEST(ProgressManager, AFailedSaveKeepsTheLastGoodCountersAndSaysSo) {
  fs::path dir = TempDir("progress-full");
  std::string file = (dir / "progress.json").string();
  LocalProgressManager(file).OverrideLevel(3);
  Engine::LogCapture log;
  // A full disk: every write of file data is refused.
  SafeFile::SetWriteFunctionForTests([](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  LocalProgressManager(file).OverrideLevel(8);
  // The replacement holds for the whole process, so it is withdrawn before anything else needs to
  // write.
  SafeFile::SetWriteFunctionForTests(nullptr);
  EXPECT_TRUE(log.Contains("cannot save the publisher progress file"));
  EXPECT_TRUE(log.Contains("No space left on device"));
  // Level 3 was saved before the disk filled; reading it back shows that the failed save of 8 did
  // not damage the file.
  EXPECT_EQ(LocalProgressManager(file).GetCurrentLevel(), 3);
  fs::remove_all(dir);
}

TEST(CallRecorder, KeepsCallsInMemoryAndAsJsonLines) {
  fs::path dir = TempDir("recorder");
  std::string file = (dir / "calls.jsonl").string();
  // No counter file is given here, so the only file in the folder is the recorder's.
  LocalProgressManager pm;
  pm.Recorder().SetFile(file);
  pm.OverrideStage(0);
  pm.CompleteStage(6, -1, -1);
  EXPECT_EQ(pm.Recorder().Calls(), (std::vector<std::string>{"OverrideStage(0)", "CompleteStage(6, -1, -1)"}));
  // The manager is still alive, so the lines must reach the file as calls are made, not when the
  // recorder closes.
  std::ifstream in(file);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  auto j = nlohmann::json::parse(second);
  EXPECT_EQ(j["service"], "progress");
  EXPECT_EQ(j["call"], "CompleteStage");
  // Arguments are stored as JSON numbers, not as text.
  EXPECT_EQ(j["args"], nlohmann::json({6, -1, -1}));
  fs::remove_all(dir);
}

TEST(SocialSdk, CallbackRunsWhenInitialisationCompletes) {
  LocalSocialSdk sdk(false);
  int calls = 0;
  sdk.Init([&] { ++calls; });
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(calls, 0);
  sdk.CompleteInitialization();
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(calls, 1);
  // A repeated completion must not run the callback again.
  sdk.CompleteInitialization();
  EXPECT_EQ(calls, 1);
}

TEST(Haptics, PluginHonoursItsEnabledFlag) {
  RecordingHaptics h;
  h.Play(HapticPulse::HeavyImpact);
  h.SetEnabled(false);
  h.Play(HapticPulse::Success);
  h.SetEnabled(true);
  h.Play(HapticPulse::Selection);
  // The pulse played while disabled is dropped, not saved up for when the flag comes back on.
  EXPECT_EQ(h.Recorder().Calls(), (std::vector<std::string>{"HeavyImpact()", "Selection()"}));
}
