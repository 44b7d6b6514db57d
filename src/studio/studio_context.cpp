#include "studio/studio_context.h"

#include "zuvbasic/engine.h"

namespace zuv::studio {

void RunSwitch::Attach(basic::Engine* engine) {
  std::lock_guard lock(mutex_);
  engine_ = engine;
}

void RunSwitch::Stop() {
  std::lock_guard lock(mutex_);
  if (engine_) engine_->SetRunning(false);
}

std::shared_ptr<RunSwitch> StudioContext::SwitchOf(const std::string& window) {
  std::lock_guard lock(switches_mutex);
  std::shared_ptr<RunSwitch>& s = switches[window];
  if (!s) s = std::make_shared<RunSwitch>();
  return s;
}

nlohmann::json FailureAnswer(int32_t number, const std::string& source,
                             const std::string& description) {
  return {{"error", {{"number", number}, {"source", source}, {"description", description}}}};
}

}  // namespace zuv::studio
