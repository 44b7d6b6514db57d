#include "engine/run_limits.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/process_memory.h"
#include "platform/settings.h"
#include "zuvbasic/engine.h"
#include "zuveza/error.h"

namespace zuv {

namespace {

double NumberSetting(const char* key) {
  const std::string text = ReadSetting("LIMITS", key, "");
  if (text.empty()) return 0;
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !(value >= 0)) {
    Raise(errTypeMismatch, "",
          std::string("The key ") + key + " of section LIMITS in the settings file holds \"" +
              text + "\", which is no number of 0 or more.");
  }
  return value;
}

std::mutex limits_mutex;
std::optional<RunLimits> chosen_limits;

// One thread for the process, looking at the run in progress every few milliseconds. A run
// announces itself with two atomic operations and no lock; the thread ends after a second
// without a run.
class Watchdog {
 public:
  // Never destroyed: a join at process exit, under a loader's lock, would wait forever.
  static Watchdog& Instance() {
    static Watchdog* watchdog = new Watchdog;
    return *watchdog;
  }
  void Watch(RunWatch* run) {
    current_.store(run);
    if (!alive_.load()) Start();
  }
  // After this the thread no longer looks at `run`, which may then end.
  void Unwatch() {
    current_.store(nullptr);
    while (looking_.load()) std::this_thread::yield();
  }
  bool Alive() const { return alive_.load(); }

 private:
  void Start() {
    std::lock_guard<std::mutex> guard(start_mutex_);
    if (alive_.load()) return;
    if (thread_.joinable()) thread_.join();  // the last one has left Loop
    alive_.store(true);
    thread_ = std::thread([this] { Loop(); });
  }
  void Loop() {
    auto idle_since = std::chrono::steady_clock::now();
    for (;;) {
      looking_.store(true);
      if (RunWatch* run = current_.load()) {
        Look(*run);
        idle_since = std::chrono::steady_clock::now();
      }
      looking_.store(false);
      if (std::chrono::steady_clock::now() - idle_since > std::chrono::seconds(1)) {
        // Leaving is announced before the last look, so a run that Watch announced after that
        // look finds the thread gone and starts another.
        std::lock_guard<std::mutex> guard(start_mutex_);
        alive_.store(false);
        if (!current_.load()) return;
        alive_.store(true);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  static void Look(RunWatch& run) {
    if (run.tripped != RunWatch::Tripped::None) return;
    if (detail::run_stop_requested.exchange(false)) {
      run.tripped = RunWatch::Tripped::Interrupt;
      run.engine.SetRunning(false);
      return;
    }
    if (run.limits.memory_megabytes == 0) return;
    const uint64_t now = ProcessMemoryBytes();
    if (run.baseline == 0) run.baseline = now;
    if (now > run.baseline && now - run.baseline > run.limits.memory_megabytes << 20) {
      run.tripped = RunWatch::Tripped::Memory;
      run.engine.SetRunning(false);
    }
  }

  std::atomic<RunWatch*> current_{nullptr};
  std::atomic<bool> looking_{false};  // the thread may be reading *current_
  std::atomic<bool> alive_{false};
  std::mutex start_mutex_;
  std::thread thread_;
};

std::string Whole(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

RunLimits LimitsFromSettings() {
  RunLimits limits;
  limits.seconds = NumberSetting("TIMEOUT");
  limits.steps = static_cast<uint64_t>(NumberSetting("MAXSTEPS"));
  const std::string memory = ReadSetting("LIMITS", "MAXMEMORY", "");
  limits.memory_megabytes =
      memory.empty() ? kDefaultMemoryMegabytes : static_cast<uint64_t>(NumberSetting("MAXMEMORY"));
  return limits;
}

RunLimits CurrentRunLimits() {
  std::lock_guard<std::mutex> guard(limits_mutex);
  if (!chosen_limits) chosen_limits = LimitsFromSettings();
  return *chosen_limits;
}

void SetRunLimits(const RunLimits& limits) {
  std::lock_guard<std::mutex> guard(limits_mutex);
  chosen_limits = limits;
}

void RequestRunStop() {
  detail::run_stop_requested.store(true);
}

void RunWatch::WatchFromInside() {
  try {
    RunGoesOn();
  } catch (...) {
    engine.SetRunObserver(outer_);
    throw;
  }
}

void RunWatch::RunGoesOn() {
  watched_ = true;
  Watchdog::Instance().Watch(this);
}

void RunWatch::Unwatch() {
  Watchdog::Instance().Unwatch();
}

bool RunWatchdogAlive() {
  return Watchdog::Instance().Alive();
}

std::string RunWatch::StopReason() const {
  const std::string stopped = " and was stopped (On Error cannot go on after it).";
  switch (tripped) {
    case Tripped::Memory:
      return "The run went over its memory limit of " + std::to_string(limits.memory_megabytes) +
             " MB" + stopped;
    case Tripped::Interrupt:
      return "The run was interrupted (Ctrl-C)" + stopped;
    case Tripped::None:
      break;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  if (limits.seconds > 0 && elapsed.count() >= limits.seconds) {
    return "The run went over its time limit of " + Whole(limits.seconds) + " seconds" + stopped;
  }
  if (limits.steps > 0) {
    return "The run went over its step limit of " + std::to_string(limits.steps) + " steps" +
           stopped;
  }
  return "The run was stopped.";
}

}  // namespace zuv
