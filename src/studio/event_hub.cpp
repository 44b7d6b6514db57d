#include "studio/event_hub.h"

#include <algorithm>

namespace zuv::studio {

namespace {

std::string Frame(const nlohmann::json& event) {
  return "data: " + event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n\n";
}

}  // namespace

std::shared_ptr<EventHub::Stream> EventHub::Subscribe(const std::string& window) {
  std::shared_ptr<Stream> stream(new Stream(*this, window));
  std::lock_guard lock(mutex_);
  streams_.push_back(stream.get());
  Presence& p = presence_[window];
  ++p.streams;
  p.seen = true;
  // Something at once, so that the page learns without delay that its stream is open.
  stream->frames_.push_back(": connected\n\n");
  for (const auto& [id, message] : messages_) stream->frames_.push_back(Frame(message));
  return stream;
}

void EventHub::PushLocked(const std::string& window, const nlohmann::json& event) {
  const std::string frame = Frame(event);
  for (Stream* s : streams_) {
    if (window == "*" || s->window_ == window) s->frames_.push_back(frame);
  }
}

void EventHub::Publish(const std::string& window, nlohmann::json event) {
  {
    std::lock_guard lock(mutex_);
    PushLocked(window, event);
  }
  changed_.notify_all();
}

void EventHub::PublishAll(nlohmann::json event) {
  Publish("*", std::move(event));
}

int64_t EventHub::ShowMessage(const std::string& title, const std::string& text) {
  int64_t id;
  {
    std::lock_guard lock(mutex_);
    id = next_message_++;
    nlohmann::json message = {{"type", "message"}, {"id", id}, {"title", title}, {"text", text}};
    messages_[id] = message;
    PushLocked("*", message);
  }
  changed_.notify_all();
  return id;
}

void EventHub::CloseMessage(int64_t id) {
  {
    std::lock_guard lock(mutex_);
    if (messages_.erase(id) == 0) return;
    PushLocked("*", {{"type", "message-closed"}, {"id", id}});
  }
  changed_.notify_all();
}

std::vector<std::string> EventHub::AbandonedWindows(Clock::duration grace) {
  std::vector<std::string> abandoned;
  std::lock_guard lock(mutex_);
  const Clock::time_point now = Clock::now();
  for (auto& [window, p] : presence_) {
    if (p.seen && !p.named && p.streams == 0 && now - p.gone > grace) {
      p.named = true;
      abandoned.push_back(window);
    }
  }
  return abandoned;
}

void EventHub::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

void EventHub::Dropped(const std::string& window) {
  Presence& p = presence_[window];
  if (--p.streams == 0) p.gone = Clock::now();
}

std::optional<std::string> EventHub::Stream::Next(std::chrono::milliseconds wait) {
  std::unique_lock lock(hub_.mutex_);
  hub_.changed_.wait_for(lock, wait, [&] { return hub_.closed_ || !frames_.empty(); });
  if (hub_.closed_) return std::nullopt;
  if (frames_.empty()) return std::string(": keep-alive\n\n");
  std::string frame = std::move(frames_.front());
  frames_.pop_front();
  return frame;
}

EventHub::Stream::~Stream() {
  std::lock_guard lock(hub_.mutex_);
  hub_.streams_.erase(std::find(hub_.streams_.begin(), hub_.streams_.end(), this));
  hub_.Dropped(window_);
}

}  // namespace zuv::studio
