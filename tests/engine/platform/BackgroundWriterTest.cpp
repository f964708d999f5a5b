#include "engine/platform/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <atomic>

#include "support/TempFolder.h"

namespace Engine::Platform {
namespace {

using TestSupport::ReadBytes;

TEST(BackgroundWriter, BurstOfSubmissionsEndsWithTheLast) {
  TestSupport::TempFolder dir;
  BackgroundWriter writer(dir.File("a.dat"));
  std::atomic<int> reported{0};
  constexpr int kSubmissions = 200;
  for (int i = 0; i < kSubmissions; ++i)
    writer.Submit({static_cast<uint8_t>(i), static_cast<uint8_t>(i)}, [&](bool ok, const std::string&) {
      if (ok) ++reported;
    });
  writer.WaitUntilIdle();
  EXPECT_EQ(ReadBytes(dir.File("a.dat")), (std::vector<uint8_t>{kSubmissions - 1, kSubmissions - 1}));
  // Every write reports once; superseded snapshots are never written.
  EXPECT_EQ(static_cast<uint64_t>(reported.load()), writer.WritesDone());
  EXPECT_GE(reported.load(), 1);
}

TEST(BackgroundWriter, DestructionFinishesTheWaitingWrite) {
  TestSupport::TempFolder dir;
  {
    BackgroundWriter writer(dir.File("a.dat"));
    writer.Submit({1});
    writer.Submit({2, 2});
  }
  EXPECT_EQ(ReadBytes(dir.File("a.dat")), (std::vector<uint8_t>{2, 2}));
}

TEST(BackgroundWriter, FailedWriteIsReportedToTheCallback) {
  TestSupport::TempFolder dir;
  BackgroundWriter writer(dir.File("no/such/folder/a.dat"));
  std::string error;
  bool ok = true;
  writer.Submit({1}, [&](bool written, const std::string& why) {
    ok = written;
    error = why;
  });
  writer.WaitUntilIdle();
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
}  // namespace Engine::Platform
