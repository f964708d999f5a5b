#pragma once
// BackgroundWriter: writes one file on a worker thread of its own, so the
// caller never waits for the disk, and answers each request on the caller's
// thread when the write that covers it is done.
//  - Submit hands over a complete snapshot of the new contents and returns
//    at once (it takes a lock that the worker holds only to swap buffers).
//  - Writes happen one at a time, in order, through the write function
//    (SafeFile::WriteAtomically). A snapshot submitted while a write is
//    running waits; a newer one replaces it, so the file always ends with the
//    last snapshot submitted and a burst of submissions costs at most two
//    writes. A replaced request is not dropped: the write of the newer
//    snapshot covers it.
//  - Answers (the Done of each request) never run on the worker: they run,
//    in submission order, inside Answer / AnswerAll / WaitUntilIdle and the
//    destructor, on the thread that calls them.
//  - The worker starts with the first Submit. Destruction waits for the
//    running and the waiting write at most ShutdownWait(); a write still
//    stuck after that is left to finish (or not) on its own, with an error
//    logged and its requests answered as failed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Platform {

class BackgroundWriter {
 public:
  // An answer: ok, or the reason the covering write failed.
  using Done = std::function<void(bool ok, const std::string& error)>;
  // Writes the whole file; false with `error` set on failure.
  using WriteFunction = std::function<bool(const std::string& path, std::span<const uint8_t> bytes, std::string& error)>;
  static constexpr std::chrono::milliseconds kDefaultShutdownWait{5000};

  // `write` defaults to SafeFile::WriteAtomically.
  explicit BackgroundWriter(std::string path, WriteFunction write = {});
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  const std::string& Path() const { return path_; }

  // Queues a write of `bytes`; returns the request's ticket (1, 2, ... in
  // submission order).
  uint64_t Submit(std::vector<uint8_t> bytes, Done done = {});
  // The ticket of the last request submitted (0 before the first).
  uint64_t LastTicket() const;

  // Waits at most `maxWait` for the writes that cover every request up to
  // `ticket`, then answers every request up to `ticket` whose write is done.
  // True when none up to `ticket` is left unanswered.
  bool Answer(uint64_t ticket, std::chrono::milliseconds maxWait);
  // Waits without bound for every request submitted so far and answers them.
  void AnswerAll();
  // Blocks until no write is running or waiting, then answers (shutdown, tests).
  void WaitUntilIdle() { AnswerAll(); }
  // Number of writes carried out so far (successful or not).
  uint64_t WritesDone() const;

  // How long destruction waits for a running write (default kDefaultShutdownWait).
  void SetShutdownWait(std::chrono::milliseconds wait) { shutdownWait_ = wait; }

 private:
  struct Shared;

  std::string path_;
  std::chrono::milliseconds shutdownWait_ = kDefaultShutdownWait;
  // Shared with the worker, which may outlive this object after a stuck write.
  std::shared_ptr<Shared> shared_;
};

}  // namespace Engine::Platform
