#pragma once

#include "cli/command.h"
#include "engine/run_limits.h"

namespace zuv::cli {

// --timeout SECONDS, --max-steps N and --max-memory MB, for the commands that run macros.
inline constexpr OptionSpec kRunLimitOptions[] = {
    {"--timeout", true}, {"--max-steps", true}, {"--max-memory", true}};
inline constexpr char kRunLimitUsage[] = "[--timeout SECONDS] [--max-steps N] [--max-memory MB]";

// The settings file's limits with the options given on top; every run of the command then
// uses them. A value that is no number of 0 or more is a usage error.
RunLimits ApplyRunLimitOptions(const Arguments& arguments);

// While it lives, Ctrl-C stops the running macro (its run fails with a message) instead of
// killing the host.
class InterruptStopsTheRun {
 public:
  InterruptStopsTheRun();
  InterruptStopsTheRun(const InterruptStopsTheRun&) = delete;
  InterruptStopsTheRun& operator=(const InterruptStopsTheRun&) = delete;
  ~InterruptStopsTheRun();

 private:
  void (*previous_)(int);
};

}  // namespace zuv::cli
