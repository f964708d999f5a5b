#pragma once
// Runs a call that might block for ever (on a pipe, a stuck disk) on a
// thread of its own and tells whether it returned in time. When it did not,
// `unblock` runs (open the pipe's other end, say) and the call gets a little
// longer to end, so that the test's objects outlive it.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace TestSupport {

inline bool FinishesWithin(std::chrono::milliseconds limit, std::function<void()> call,
                           std::function<void()> unblock = {}) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([call = std::move(call), done] {
    call();
    done->set_value();
  }).detach();
  if (finished.wait_for(limit) == std::future_status::ready) return true;
  if (unblock) unblock();
  finished.wait_for(std::chrono::seconds(5));
  return false;
}

}  // namespace TestSupport
