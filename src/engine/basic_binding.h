#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zuveza/ref.h"

namespace zuv {

class CalcExtension;

// One generated procedure of a loaded module. Engine failures arrive as MacroError: the
// runtime number and description of the macro's error, and where it stood.
class BasicProcedure final : public RefCounted {
 public:
  struct Impl;
  explicit BasicProcedure(std::unique_ptr<Impl> impl);

  void Call();
  void Call(double& value);
  // Lower bound 1: element k-1 is slot k; the procedure may fill it in place.
  void Call(std::vector<double>& values);
  double Evaluate();

 private:
  ~BasicProcedure() override;
  std::unique_ptr<Impl> impl_;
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
