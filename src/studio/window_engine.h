#pragma once

#include <memory>
#include <string>

#include "zuveza/variant.h"

namespace zuv {
class EditorEvents;
}

namespace zuv::basic {
class Engine;
class Host;
class ProcedureHandle;
}  // namespace zuv::basic

namespace zuv::studio {

// The program's texts as an editor window fetches them through its events.
struct WindowTexts {
  std::string code;
  std::string hidden_code;
  Variant prototypes;
};

// Raises GetCode, GetHiddenCode and EnumeratePrototypes, in that order.
WindowTexts FetchTexts(EditorEvents& events);

// An editor window's own Basic engine: it checks and runs the window's copy of the texts, and
// finds procedures by key in the window's prototype table, as the adapter files them. The
// members that stand for the window's operations raise an engine failure as an error of the
// window (`source`); Compiled and Handle leave it to the caller.
class WindowEngine {
 public:
  // `host`, when given, takes the macros' Debug.Print and MsgBox.
  explicit WindowEngine(std::string source, std::shared_ptr<basic::Host> host = nullptr);
  ~WindowEngine();
  WindowEngine(const WindowEngine&) = delete;
  WindowEngine& operator=(const WindowEngine&) = delete;

  void Load(WindowTexts texts);
  // The visible code as the author typed it; the next use compiles afresh.
  void SetCode(std::string code);
  // Drops the compiled module: the next use starts with no state left from an earlier run.
  void Reset();

  const std::string& Code() const { return texts_.code; }
  const std::string& HiddenCode() const { return texts_.hidden_code; }
  const Variant& Prototypes() const { return texts_.prototypes; }

  basic::Engine& Compiled();
  basic::ProcedureHandle Handle(const std::string& key);

  bool IsSyntaxOK();
  double Evaluate(const std::string& key);
  void Call(const std::string& key, double& value);
  void RunMain();

 private:
  std::string source_;
  std::shared_ptr<basic::Host> host_;
  WindowTexts texts_;
  std::unique_ptr<basic::Engine> engine_;  // built from the texts on first use
};

}  // namespace zuv::studio
