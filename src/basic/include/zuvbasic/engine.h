#pragma once

// Public API of the Basic engine. Nothing else of the engine is visible to its users.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zuvbasic/diagnostic.h"
#include "zuvbasic/host.h"

namespace zuv::basic {

class EngineCore;

// A procedure of the loaded module, named by a prototype such as "Public Sub Main()" or
// "Function GetFlow() As Double". Made before any code is loaded; it finds its procedure in the
// code loaded when it is first used after the load (and again after every reload).
class ProcedureHandle {
 public:
  ProcedureHandle() = default;

  // "Call": runs the procedure. Runtime errors are thrown as RuntimeError.
  void Call();
  // One Double passed by reference (a Let procedure).
  void Call(double& value);
  // An array of Double with lower bound 1, passed by reference and filled in place.
  void Call(std::span<double> values);
  // "Evaluate": runs a function without arguments and returns its value as Double.
  double Evaluate();

  const std::string& Name() const;
  bool IsValid() const { return core_ != nullptr; }

 private:
  friend class Engine;
  ProcedureHandle(std::shared_ptr<EngineCore> core, std::string name, int32_t slot);

  std::shared_ptr<EngineCore> core_;
  std::string name_;
  int32_t slot_ = -1;  // index into the core's handle table
};

// One engine holds one module: the main (visible) code and the hidden code compiled together.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void SetCode(std::string_view text);
  void SetHiddenCode(std::string_view text);
  // Offers `object` to macro code: under "+" its members are plain global names, under any other
  // name they are `name.Member`. Answers whether the name was accepted.
  bool RegisterExtensionObject(std::string_view name, std::shared_ptr<Dispatch> object);
  ProcedureHandle MakeProcedureHandle(std::string_view prototype);
  // Compiles the loaded texts (if not compiled yet) when set to true.
  void SetLoadComplete(bool complete);
  // Compiles the loaded texts if need be, then frees them, for a host that loads an engine once:
  // the compiled module stays. Both texts then count as empty for any later compile, so a
  // host that sets one text again sets the other too.
  void ReleaseTexts();

  // True when main and hidden code compile without a diagnostic.
  bool IsSyntaxOK();
  // Every problem of the last compile, in source order.
  const std::vector<Diagnostic>& Diagnostics();

  bool IsRunning() const;
  // Safe from any thread: false stops a running macro at its next loop back-edge or call with
  // a runtime error that On Error cannot swallow.
  void SetRunning(bool running);

  // Limits for one outermost call; zero means no limit.
  void SetBudget(std::chrono::nanoseconds time, uint64_t steps);

  // Calls a parameterless Sub or Function of the module by name (the standalone runner's
  // entry, `Main` by default).
  void RunProcedure(std::string_view name);

  void SetHost(std::shared_ptr<Host> host);
  // The observer of the outermost calls from now on (null: none); returns the one it replaces.
  // Inline: a host's watch sets and restores it around every run.
  RunObserver* SetRunObserver(RunObserver* observer) {
    RunObserver* previous = *observer_;
    *observer_ = observer;
    return previous;
  }

 private:
  std::shared_ptr<EngineCore> core_;
  RunObserver** observer_;  // the core's, which lives as long as the engine
};

}  // namespace zuv::basic
