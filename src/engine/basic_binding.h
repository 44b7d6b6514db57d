#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/macro_error.h"
#include "engine/run_limits.h"
#include "zuvbasic/engine.h"
#include "zuveza/error.h"
#include "zuveza/ref.h"

namespace zuv {

class CalcExtension;

// Raises a macro's runtime error as the component's error type, with its place.
[[noreturn]] void RaiseMacroError(const basic::RuntimeError& e);

// Rethrows `e`, or, for the error 18 of a run the limits stopped, raises it with their message.
[[noreturn]] void RaiseStopped(const Error& e, const RunWatch& watch);

// Runs an engine call; a macro's runtime error becomes the component's error type.
template <class Body>
[[gnu::always_inline]] inline auto MacroCall(Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const basic::RuntimeError& e) {
    RaiseMacroError(e);
  }
}

// One generated procedure of a loaded module. Engine failures arrive as MacroError: the
// runtime number and description of the macro's error, and where it stood.
class BasicProcedure final : public RefCounted {
 public:
  // `engine` made the handle and outlives it.
  BasicProcedure(basic::ProcedureHandle handle, basic::Engine& engine, const RunLimits& limits);

  // A run under the limits; a run they stopped fails with the limit's own message. Inline:
  // every run of a program's Main passes here.
  [[gnu::always_inline]] void Call() {
    RunWatch watch(engine_, limits_);
    try {
      MacroCall([&] { handle_.Call(); });
    } catch (const Error& e) {
      RaiseStopped(e, watch);
    }
  }
  // The generated accessors and transfers run no user code: they need no watch, and are
  // inline, so that a run's transfers go straight to the engine.
  void Call(double& value) {
    MacroCall([&] { handle_.Call(value); });
  }
  // Lower bound 1: element k-1 is slot k; the procedure may fill it in place.
  void Call(std::vector<double>& values) {
    MacroCall([&] { handle_.Call(std::span<double>(values)); });
  }
  double Evaluate() {
    return MacroCall([&] { return handle_.Evaluate(); });
  }

 private:
  ~BasicProcedure() override;
  basic::ProcedureHandle handle_;
  basic::Engine& engine_;
  const RunLimits limits_;
};

// The Basic engine of one program while no editor window is open. The only user of zuvbasic.
class BasicEngine final : public RefCounted {
 public:
  BasicEngine();

  void SetCode(const std::string& text);
  void SetHiddenCode(const std::string& text);
  bool RegisterExtensionObject(const std::string& name, const Ref<CalcExtension>& ext);
  Ref<BasicProcedure> MakeProcedureHandle(const std::string& prototype);
  void SetLoadComplete(bool complete);
  void ReleaseTexts();
  bool IsSyntaxOK();
  bool IsRunning();
  void SetRunning(bool running);

 private:
  ~BasicEngine() override;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Where Debug.Print lines of macros go; nothing by default. Returns the sink it replaces.
using DebugPrintSink = std::function<void(std::string_view line)>;
DebugPrintSink SetDebugPrintSink(DebugPrintSink sink);

}  // namespace zuv
