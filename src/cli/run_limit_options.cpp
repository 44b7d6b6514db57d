#include "cli/run_limit_options.h"

#include <csignal>
#include <string>

#include "zuveza/error.h"

namespace zuv::cli {

namespace {

double NonNegative(const std::string& option, const std::string& text) {
  size_t used = 0;
  double value = -1;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !(value >= 0)) {
    throw UsageError(option + " " + text + " is no number of 0 or more");
  }
  return value;
}

void OnInterrupt(int) {
  RequestRunStop();
}

}  // namespace

RunLimits ApplyRunLimitOptions(const Arguments& a) {
  RunLimits limits;
  try {
    limits = LimitsFromSettings();
  } catch (const Error& e) {
    throw HostFailure(e.Description());
  }
  if (auto v = a.Value("--timeout")) limits.seconds = NonNegative("--timeout", *v);
  if (auto v = a.Value("--max-steps")) {
    limits.steps = static_cast<uint64_t>(NonNegative("--max-steps", *v));
  }
  if (auto v = a.Value("--max-memory")) {
    limits.memory_megabytes = static_cast<uint64_t>(NonNegative("--max-memory", *v));
  }
  SetRunLimits(limits);
  return limits;
}

InterruptStopsTheRun::InterruptStopsTheRun() : previous_(std::signal(SIGINT, OnInterrupt)) {}

InterruptStopsTheRun::~InterruptStopsTheRun() {
  std::signal(SIGINT, previous_);
}

}  // namespace zuv::cli
