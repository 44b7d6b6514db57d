#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace zuv::basic {

// Compiles the module in `path`, calls `entry` (Main by default) and writes Debug.Print lines
// to `out`. Compile errors and a runtime error go to `err` as "FILE:LINE:COL: message".
// Returns 0 on success, 1 on a compile or runtime error, 2 when the file cannot be read.
// `run_under`, when given, makes the call itself: it gets the engine and the call, so that a
// host can set budgets and watch the run; a RuntimeError it throws is reported as the run's.
class Engine;
using RunUnder = std::function<void(Engine& engine, const std::function<void()>& call)>;
int RunBasicFile(const std::string& path, const std::string& entry, std::ostream& out,
                 std::ostream& err, const RunUnder& run_under = {});

}  // namespace zuv::basic
