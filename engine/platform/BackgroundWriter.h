#pragma once
// BackgroundWriter: writes one file on a worker thread of its own, so the
// caller never waits for the disk.
//  - Submit hands over a complete snapshot of the new contents and returns
//    at once (it takes a lock that the worker holds only to swap buffers).
//  - Writes happen one at a time, in order, through SafeFile::WriteAtomically.
//    A snapshot submitted while a write is running waits; a newer one
//    replaces it, so the file always ends with the last snapshot submitted
//    and a burst of submissions costs at most two writes.
//  - The worker starts with the first Submit. Destruction waits for the
//    running and the waiting write, then stops the worker.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Platform {

class BackgroundWriter {
 public:
  // Called on the worker thread after each write: ok, or the reason it failed.
  using Done = std::function<void(bool ok, const std::string& error)>;

  explicit BackgroundWriter(std::string path);
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  const std::string& Path() const { return path_; }

  void Submit(std::vector<uint8_t> bytes, Done done = {});
  // Blocks until no write is running or waiting (shutdown, tests).
  void WaitUntilIdle();
  // Number of writes carried out so far (successful or not).
  uint64_t WritesDone() const;

 private:
  struct Job {
    std::vector<uint8_t> bytes;
    Done done;
  };
  void Loop();

  std::string path_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Job> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  uint64_t writesDone_ = 0;
  std::thread worker_;
};

}  // namespace Engine::Platform
