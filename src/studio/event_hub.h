#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zuv::studio {

// Server push to the pages: every window's page holds an event stream; events go to one window
// or to all. Message boxes stay pending until a page closes them, so a page that reloads shows
// them again. Thread-safe: the host thread publishes, the HTTP threads stream.
class EventHub {
 public:
  using Clock = std::chrono::steady_clock;
  class Stream;

  // The stream of `window`'s page; it first carries the pending message boxes.
  std::shared_ptr<Stream> Subscribe(const std::string& window);
  void Publish(const std::string& window, nlohmann::json event);
  void PublishAll(nlohmann::json event);

  // A message box for every page; answers its id.
  int64_t ShowMessage(const std::string& title, const std::string& text);
  // A page closed the box; every page takes it down.
  void CloseMessage(int64_t id);

  // Windows whose page was connected once and has been gone for longer than `grace` (a reload
  // comes back well within it). Each is named once.
  std::vector<std::string> AbandonedWindows(Clock::duration grace);
  // Ends every stream.
  void Close();

  class Stream {
   public:
    // The next event as an SSE frame, or a keep-alive comment after `wait`; none once closed.
    std::optional<std::string> Next(std::chrono::milliseconds wait);
    ~Stream();

   private:
    friend class EventHub;
    Stream(EventHub& hub, std::string window) : hub_(hub), window_(std::move(window)) {}
    EventHub& hub_;
    std::string window_;
    std::deque<std::string> frames_;  // guarded by the hub's mutex
  };

 private:
  struct Presence {
    int streams = 0;
    bool seen = false;
    bool named = false;
    Clock::time_point gone;
  };
  void PushLocked(const std::string& window, const nlohmann::json& event);
  void Dropped(const std::string& window);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Stream*> streams_;
  std::map<std::string, Presence> presence_;
  std::map<int64_t, nlohmann::json> messages_;
  int64_t next_message_ = 1;
  bool closed_ = false;
};

}  // namespace zuv::studio
