#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "zuvbasic/engine.h"

namespace zuv {

// What one run of a macro may use; 0 means no limit.
struct RunLimits {
  double seconds = 0;
  uint64_t steps = 0;
  uint64_t memory_megabytes = 0;
};

// Without a word from the host or the settings file a run may grow the process by this much.
inline constexpr uint64_t kDefaultMemoryMegabytes = 2048;

// The settings file's section LIMITS: TIMEOUT (seconds), MAXSTEPS and MAXMEMORY (megabytes),
// each missing key its default (no time or step limit). A value that is no number is refused
// (13), naming the key.
RunLimits LimitsFromSettings();

// The limits of runs in this process: those the host set, else LimitsFromSettings as read when
// first asked. An engine takes them when it is made.
RunLimits CurrentRunLimits();
void SetRunLimits(const RunLimits& limits);

// Asks the macro running now to stop, as Ctrl-C does; async-signal-safe.
void RequestRunStop();

namespace detail {
inline std::atomic<bool> run_stop_requested{false};
}

// Whether the watchdog's thread runs; it ends a second after the last run, and a library that
// is unloaded must not leave it behind.
bool RunWatchdogAlive();

// One outermost call of macro code under its limits: a watchdog stops the engine when the
// process has grown past the memory limit since the watchdog first saw the run, or when
// RequestRunStop was called. A run stopped so fails with error 18, which On Error cannot take.
// The watchdog hears of the run from the engine at its first loop back-edge or call, so that a
// run that never reaches one pays nothing for the watch.
class RunWatch final : public basic::RunObserver {
 public:
  // Inline: every run of a macro passes here.
  RunWatch(basic::Engine& watched, const RunLimits& run_limits)
      : engine(watched), limits(run_limits), outer_(watched.SetRunObserver(this)) {
    if (limits.seconds > 0) start_ = std::chrono::steady_clock::now();
    // A call back into a running engine starts no run of its own to hear of.
    if (outer_) [[unlikely]] {
      WatchFromInside();
      return;
    }
    // A Ctrl-C from before the run is not for it; one during it counts even before the
    // watchdog hears of the run.
    detail::run_stop_requested.store(false, std::memory_order_relaxed);
  }
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;
  ~RunWatch() override {
    if (watched_) [[unlikely]]
      Unwatch();
    engine.SetRunObserver(outer_);
  }

  // Why error 18 ended this run, for its message.
  std::string StopReason() const;

  void RunGoesOn() override;

  // For the watchdog.
  basic::Engine& engine;
  const RunLimits limits;
  uint64_t baseline = 0;  // process memory when the watchdog first saw the run
  enum class Tripped { None, Memory, Interrupt };
  std::atomic<Tripped> tripped{Tripped::None};

 private:
  void WatchFromInside();
  void Unwatch();

  basic::RunObserver* outer_;  // a watch of this engine's run that called back into it
  bool watched_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace zuv
