#include "engine/platform/BackgroundWriter.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"

namespace Engine::Platform {

BackgroundWriter::BackgroundWriter(std::string path) : path_(std::move(path)) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The worker drains the waiting job before it leaves, so nothing submitted
  // is lost at shutdown.
  if (worker_.joinable()) worker_.join();
}

void BackgroundWriter::Submit(std::vector<uint8_t> bytes, Done done) {
  std::unique_lock lock(mutex_);
  pending_ = Job{std::move(bytes), std::move(done)};
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread([this] { Loop(); });
    } catch (const std::system_error& e) {
      // No thread to be had: write here rather than lose the save.
      Log::Error(std::string("cannot start the save thread (") + e.what() + "); writing \"" + path_ +
                 "\" on the calling thread");
      Job job = std::move(*pending_);
      pending_.reset();
      lock.unlock();
      std::string error;
      bool ok = SafeFile::WriteAtomically(path_, job.bytes, error);
      {
        std::lock_guard relock(mutex_);
        ++writesDone_;
      }
      if (job.done) job.done(ok, error);
      return;
    }
  }
  lock.unlock();
  wake_.notify_one();
}

void BackgroundWriter::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !busy_ && !pending_; });
}

uint64_t BackgroundWriter::WritesDone() const {
  std::lock_guard lock(mutex_);
  return writesDone_;
}

void BackgroundWriter::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping with nothing left to write
    Job job = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();

    std::string error;
    bool ok = SafeFile::WriteAtomically(path_, job.bytes, error);
    if (job.done) job.done(ok, error);

    lock.lock();
    busy_ = false;
    ++writesDone_;
    if (!pending_) idle_.notify_all();
  }
}

}  // namespace Engine::Platform
