/*
 * Checks a writer that saves byte snapshots to one file on a worker thread and reports each result
 * through a callback on the thread that asks. Submit hands over the bytes, WaitUntilIdle or Answer
 * waits and runs callbacks, and destruction finishes the waiting work or gives up after a limit.
 * Most tests write to a temporary folder; two pass in a write function that blocks on a future, so
 * the test decides when the write ends.
 */
#include "engine/platform/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace Engine::Platform {
namespace {

using TestSupport::ReadBytes;

TEST(BackgroundWriter, BurstOfSubmissionsEndsWithTheLast) {
  TestSupport::TempFolder dir;
  BackgroundWriter writer(dir.File("a.dat"));
  std::atomic<int> reported{0};
  // Stays below 256, so each snapshot has its own byte value and the file's final {199, 199} can
  // only come from the last one.
  constexpr int kSubmissions = 200;
  for (int i = 0; i < kSubmissions; ++i)
    writer.Submit({static_cast<uint8_t>(i), static_cast<uint8_t>(i)}, [&](bool ok, const std::string&) {
      if (ok) ++reported;
    });
  writer.WaitUntilIdle();
  EXPECT_EQ(ReadBytes(dir.File("a.dat")), (std::vector<uint8_t>{kSubmissions - 1, kSubmissions - 1}));
  // Superseded snapshots are never written, but every request is answered:
  // the write of a newer snapshot covers it.
  EXPECT_LE(writer.WritesDone(), static_cast<uint64_t>(kSubmissions));
  EXPECT_EQ(reported.load(), kSubmissions);
}

TEST(BackgroundWriter, AnswersRunOnTheThreadThatAsksInSubmissionOrder) {
  TestSupport::TempFolder dir;
  BackgroundWriter writer(dir.File("a.dat"));
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 20; ++i)
    writer.Submit({static_cast<uint8_t>(i)}, [&, i](bool, const std::string&) {
      // These vectors need no lock, because the callbacks run on this thread, as the last loop
      // checks.
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    });
  writer.WaitUntilIdle();
  ASSERT_EQ(order.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(BackgroundWriter, DestructionFinishesTheWaitingWrite) {
  TestSupport::TempFolder dir;
  {
    BackgroundWriter writer(dir.File("a.dat"));
    writer.Submit({1});
    // Whether {1} reaches the disk first is left open; only the newest bytes must be in the file
    // once the block has destroyed the writer.
    writer.Submit({2, 2});
  }
  EXPECT_EQ(ReadBytes(dir.File("a.dat")), (std::vector<uint8_t>{2, 2}));
}

TEST(BackgroundWriter, FailedWriteIsReportedToTheCallback) {
  TestSupport::TempFolder dir;
  BackgroundWriter writer(dir.File("no/such/folder/a.dat"));
  std::string error;
  // Starts as true, so only a callback that reports failure can turn it false.
  bool ok = true;
  writer.Submit({1}, [&](bool written, const std::string& why) {
    ok = written;
    error = why;
  });
  writer.WaitUntilIdle();
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(BackgroundWriter, AStuckWriteHoldsUpDestructionOnlyForTheShutdownWait) {
  TestSupport::TempFolder dir;
  auto release = std::make_shared<std::promise<void>>();
  // The write function holds its own copy of this future, so a worker that outlives the writer can
  // still wait on it.
  std::shared_future<void> gate = release->get_future().share();
  Engine::LogCapture log;
  bool answered = false, written = true;
  std::string why;
  auto start = std::chrono::steady_clock::now();
  {
    BackgroundWriter writer(dir.File("a.dat"), [gate](const std::string&, std::span<const uint8_t>, std::string&) {
      gate.wait();  // a disk that does not answer
      return true;
    });
    writer.SetShutdownWait(std::chrono::milliseconds(200));
    writer.Submit({1}, [&](bool ok, const std::string& error) {
      answered = true;
      written = ok;
      why = error;
    });
  }
  // The gate opens only at the end of the test, so a destructor that waited for the write would
  // hang. The 3 s leave a slow machine room beyond the 200 ms limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_TRUE(answered);
  EXPECT_FALSE(written);
  EXPECT_NE(why.find("still running"), std::string::npos) << why;
  EXPECT_TRUE(log.Contains("stopped waiting for the write of \"" + dir.File("a.dat") + "\" after 200 ms at exit"));
  release->set_value();  // the worker left behind ends now
}

TEST(BackgroundWriter, AnswerWaitsOnlySoLongAndAnswersLateWritesLater) {
  TestSupport::TempFolder dir;
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> gate = release->get_future().share();
  BackgroundWriter writer(dir.File("a.dat"), [gate](const std::string&, std::span<const uint8_t>, std::string&) {
    gate.wait();
    return true;
  });
  int answers = 0;
  uint64_t ticket = writer.Submit({1}, [&](bool, const std::string&) { ++answers; });
  // A wait that runs out returns false without running the callback, and the ticket stays usable
  // for the second call below.
  EXPECT_FALSE(writer.Answer(ticket, std::chrono::milliseconds(50)));
  EXPECT_EQ(answers, 0);
  release->set_value();
  EXPECT_TRUE(writer.Answer(ticket, std::chrono::seconds(5)));
  // The callback has run once over both calls, not once for each.
  EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace Engine::Platform
