#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "studio/event_hub.h"

namespace zuv::basic {
class Engine;
}

namespace zuv::studio {

class StudioExplorer;
class StudioEditor;

// The one cross-thread touch of a run: the Stop button of a page reaches the engine's run flag
// from an HTTP thread while the host thread runs the macro.
class RunSwitch {
 public:
  void Attach(basic::Engine* engine);
  void Stop();

 private:
  std::mutex mutex_;
  basic::Engine* engine_ = nullptr;
};

// What the studio's windows share. Everything but the hub and the run switches belongs to the
// host thread.
struct StudioContext {
  EventHub hub;
  StudioExplorer* explorer = nullptr;
  bool explorer_shown = false;
  std::map<std::string, StudioEditor*> editors;
  std::vector<std::string> opened;  // editors shown during the action that is running
  int next_editor = 1;

  std::mutex switches_mutex;
  std::map<std::string, std::shared_ptr<RunSwitch>> switches;
  std::shared_ptr<RunSwitch> SwitchOf(const std::string& window);
};

// An event that failed, as the page shows it: the component's number, source and message.
nlohmann::json FailureAnswer(int32_t number, const std::string& source,
                             const std::string& description);

}  // namespace zuv::studio
