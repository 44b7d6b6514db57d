#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>

namespace zuv::studio {

// Actions of the pages, queued by the HTTP threads and run one at a time on the host's thread:
// only that thread touches the component.
class HostQueue {
 public:
  using Action = std::function<nlohmann::json()>;

  // `wake` (if any) is called on the queuing thread after each action is queued, for a host
  // thread that waits in an event loop of its own rather than in RunOne.
  explicit HostQueue(std::function<void()> wake = {}) : wake_(std::move(wake)) {}

  // Queues `action`; the future holds its answer, or the exception it ended with. After Close
  // the action is refused at once.
  std::future<nlohmann::json> Post(Action action);
  // Runs the next action, waiting at most `wait` for one. False when none came.
  bool RunOne(std::chrono::milliseconds wait);
  // Refuses further actions and answers those still queued with an error.
  void Close();

 private:
  struct Item {
    Action action;
    std::promise<nlohmann::json> answer;
  };
  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Item> items_;
  bool closed_ = false;
};

}  // namespace zuv::studio
