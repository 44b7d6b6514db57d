#include "studio/host_queue.h"

#include <stdexcept>

namespace zuv::studio {

std::future<nlohmann::json> HostQueue::Post(Action action) {
  Item item{std::move(action), {}};
  std::future<nlohmann::json> answer = item.answer.get_future();
  {
    std::lock_guard lock(mutex_);
    if (closed_) {
      item.answer.set_exception(std::make_exception_ptr(std::runtime_error("studio closed")));
      return answer;
    }
    items_.push_back(std::move(item));
  }
  ready_.notify_one();
  if (wake_) wake_();
  return answer;
}

bool HostQueue::RunOne(std::chrono::milliseconds wait) {
  Item item;
  {
    std::unique_lock lock(mutex_);
    if (!ready_.wait_for(lock, wait, [&] { return !items_.empty(); })) return false;
    item = std::move(items_.front());
    items_.pop_front();
  }
  try {
    item.answer.set_value(item.action());
  } catch (...) {
    item.answer.set_exception(std::current_exception());
  }
  return true;
}

void HostQueue::Close() {
  std::deque<Item> left;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    left.swap(items_);
  }
  for (Item& item : left) {
    item.answer.set_exception(std::make_exception_ptr(std::runtime_error("studio closed")));
  }
}

}  // namespace zuv::studio
