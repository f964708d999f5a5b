/*
 * Writes whole-file snapshots on a worker thread and delivers the results on whichever thread
 * calls Answer, AnswerAll or the destructor. Submit numbers each request and replaces a snapshot
 * not yet started, so a burst of saves costs few writes while each request still gets the result
 * of the write that covered it. One mutex guards the shared state; the worker's writes and the
 * callbacks run outside it. Object and worker both hold that state by shared pointer, so a stuck
 * write can outlive the object.
 */
#include "engine/platform/BackgroundWriter.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"

namespace Engine::Platform {

struct BackgroundWriter::Shared {
  struct Request {
    uint64_t ticket = 0;
    Done done;
    bool finished = false;  // its covering write is over
    bool ok = false;
    std::string error;
  };

  std::string path;
  WriteFunction write;
  std::mutex mutex;
  std::condition_variable wake;      // the worker: a snapshot is waiting, or stop
  std::condition_variable progress;  // the answering thread: a write finished
  std::optional<std::vector<uint8_t>> pending;
  uint64_t pendingTicket = 0;  // the newest request the pending snapshot covers
  uint64_t submitted = 0;
  uint64_t writesDone = 0;
  std::deque<Request> requests;  // not yet answered, in ticket order
  bool busy = false;
  bool stopping = false;
  std::thread worker;

  // Called with `mutex` held after the write that covers tickets up to `upTo`.
  void Finish(uint64_t upTo, bool ok, const std::string& error) {
    // Failed writes count too. If tickets 2 and 3 arrive while 1 is being written, Finish(1)
    // settles the first, then a single write of snapshot 3 settles both others, leaving writesDone
    // at 2.
    ++writesDone;
    for (Request& r : requests)
      if (r.ticket <= upTo && !r.finished) {
        r.finished = true;
        r.ok = ok;
        r.error = error;
      }
    progress.notify_all();
  }

  void Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return pending || stopping; });
      // Pending is checked before stopping, so a stop request still lets the last snapshot be
      // written.
      if (!pending) return;  // stopping with nothing left to write
      std::vector<uint8_t> bytes = std::move(*pending);
      // Taken together with the bytes, since Submit may raise pendingTicket while the write runs
      // unlocked.
      uint64_t upTo = pendingTicket;
      pending.reset();
      // Set before unlocking: pending is already empty, and waiters would otherwise take the
      // worker for idle.
      busy = true;
      lock.unlock();
      std::string error;
      bool ok = write(path, bytes, error);
      lock.lock();
      busy = false;
      Finish(upTo, ok, error);
    }
  }
};

namespace {

// Runs answers outside the lock, in order.
void RunAnswers(std::vector<std::pair<BackgroundWriter::Done, std::pair<bool, std::string>>>& answers) {
  for (auto& [done, result] : answers)
    if (done) done(result.first, result.second);
}

}  // namespace

BackgroundWriter::BackgroundWriter(std::string path, WriteFunction write)
    : path_(std::move(path)), shared_(std::make_shared<Shared>()) {
  shared_->path = path_;
  shared_->write = write ? std::move(write) : WriteFunction(SafeFile::WriteAtomically);
}

BackgroundWriter::~BackgroundWriter() {
  Shared& s = *shared_;
  bool drained;
  {
    std::unique_lock lock(s.mutex);
    s.stopping = true;
    s.wake.notify_all();
    // The worker drains the waiting snapshot before it leaves, so nothing
    // submitted is lost at shutdown, unless the disk does not answer at all.
    drained = s.progress.wait_for(lock, shutdownWait_, [&s] { return !s.pending && !s.busy; });
  }
  if (s.worker.joinable()) {
    if (drained) {
      // The lock has been released by now; the worker needs it to leave Loop, so joining under it
      // would deadlock.
      s.worker.join();
    } else {
      Log::Error("stopped waiting for the write of \"" + path_ + "\" after " + std::to_string(shutdownWait_.count()) +
                 " ms at exit; the file keeps its old contents unless that write still ends");
      s.worker.detach();  // it holds its own reference to the shared state
    }
  }
  std::vector<std::pair<Done, std::pair<bool, std::string>>> answers;
  {
    std::lock_guard lock(s.mutex);
    for (Shared::Request& r : s.requests) {
      if (r.finished)
        answers.push_back({std::move(r.done), {r.ok, std::move(r.error)}});
      else
        answers.push_back({std::move(r.done), {false, "the write was still running when the game stopped waiting for it"}});
    }
    // A detached worker may still call Finish later; it then finds no requests to mark.
    s.requests.clear();
  }
  RunAnswers(answers);
}

uint64_t BackgroundWriter::Submit(std::vector<uint8_t> bytes, Done done) {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  const uint64_t ticket = ++s.submitted;
  Shared::Request request;
  request.ticket = ticket;
  request.done = std::move(done);
  s.requests.push_back(std::move(request));
  // An older snapshot still waiting is dropped here, but its request stays queued and is settled
  // by this newer write.
  s.pending = std::move(bytes);
  s.pendingTicket = ticket;
  if (!s.worker.joinable()) {
    try {
      s.worker = std::thread([shared = shared_] { shared->Loop(); });
    } catch (const std::system_error& e) {
      // No thread to be had: write here rather than lose the save.
      Log::Error(std::string("cannot start the save thread (") + e.what() + "); writing \"" + path_ +
                 "\" on the calling thread");
      // The mutex stays held during this write, so other callers block until it ends. The callback
      // still waits for Answer, and the next Submit tries to start a thread again.
      std::vector<uint8_t> now = std::move(*s.pending);
      s.pending.reset();
      std::string error;
      bool ok = s.write(path_, now, error);
      s.Finish(ticket, ok, error);
      return ticket;
    }
  }
  lock.unlock();
  s.wake.notify_one();
  return ticket;
}

uint64_t BackgroundWriter::LastTicket() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->submitted;
}

bool BackgroundWriter::Answer(uint64_t ticket, std::chrono::milliseconds maxWait) {
  Shared& s = *shared_;
  std::vector<std::pair<Done, std::pair<bool, std::string>>> answers;
  bool all;
  {
    std::unique_lock lock(s.mutex);
    auto covered = [&s, ticket] {
      return std::none_of(s.requests.begin(), s.requests.end(),
                          [ticket](const Shared::Request& r) { return r.ticket <= ticket && !r.finished; });
    };
    // A wait of zero only collects what has already finished.
    if (maxWait.count() > 0) s.progress.wait_for(lock, maxWait, covered);
    // Finish settles all tickets up to a limit, so finished requests sit at the front and popping
    // from there keeps ticket order.
    while (!s.requests.empty() && s.requests.front().ticket <= ticket && s.requests.front().finished) {
      Shared::Request& r = s.requests.front();
      answers.push_back({std::move(r.done), {r.ok, std::move(r.error)}});
      s.requests.pop_front();
    }
    // True means nothing up to this ticket is left unanswered, not that the writes succeeded.
    all = s.requests.empty() || s.requests.front().ticket > ticket;
  }
  RunAnswers(answers);
  return all;
}

void BackgroundWriter::AnswerAll() {
  Shared& s = *shared_;
  uint64_t ticket;
  {
    std::unique_lock lock(s.mutex);
    // This wait has no time limit. Once idle, all requests so far are finished, so Answer needs no
    // wait; anything a callback submits gets a higher ticket and is left for a later call.
    s.progress.wait(lock, [&s] { return !s.pending && !s.busy; });
    ticket = s.submitted;
  }
  Answer(ticket, std::chrono::milliseconds(0));
}

uint64_t BackgroundWriter::WritesDone() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->writesDone;
}

}  // namespace Engine::Platform
