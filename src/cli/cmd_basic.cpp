#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/command.h"
#include "cli/run_limit_options.h"
#include "zuvbasic/engine.h"
#include "zuvbasic/runner.h"

namespace zuv::cli {

int RunBasic(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {
      {"--entry", true}, kRunLimitOptions[0], kRunLimitOptions[1], kRunLimitOptions[2]};
  Arguments a(args, kOptions);
  a.ExpectPositional(1, "Basic file");
  const RunLimits limits = ApplyRunLimitOptions(a);
  // A file that is missing is bad input (1), not a wrong command line.
  std::ifstream readable(a.Positional()[0]);
  if (!readable || std::filesystem::is_directory(a.Positional()[0])) {
    throw HostFailure("cannot read " + a.Positional()[0]);
  }
  InterruptStopsTheRun interrupt;
  return basic::RunBasicFile(
      a.Positional()[0], a.Value("--entry").value_or("Main"), std::cout, std::cerr,
      [&](basic::Engine& engine, const std::function<void()>& call) {
        engine.SetBudget(std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::duration<double>(limits.seconds)),
                         limits.steps);
        RunWatch watch(engine, limits);
        try {
          call();
        } catch (const basic::RuntimeError& e) {
          if (e.Number() != 18) throw;  // stopped by a limit or by Ctrl-C
          basic::RuntimeError stopped(18, watch.StopReason(), e.Source(), e.Unwinds());
          if (e.Located()) stopped.Locate(e.Part(), e.Line(), e.Column());
          throw stopped;
        }
      });
}

extern const Command kBasicCommand{
    "basic",
    "zuveza basic FILE.bas [--entry NAME] [--timeout SECONDS] [--max-steps N] [--max-memory MB]",
    "Run a standalone Basic module.",
    "Compiles FILE.bas, calls Main (or NAME) and prints its Debug.Print output. Errors go to\n"
    "stderr as FILE:LINE:COL: message, with exit status 1. The limits are those of zuveza run\n"
    "--help.\n",
    RunBasic};

}  // namespace zuv::cli
