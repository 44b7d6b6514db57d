#include "engine/basic_binding.h"

#include <span>
#include <utility>

#include "engine/macro_error.h"
#include "engine/run_limits.h"
#include "zuvbasic/engine.h"
#include "zuveza/calc_extension.h"
#include "zuveza/error.h"
#include "zuveza/presenter.h"

namespace zuv {
namespace {

DebugPrintSink& TheDebugPrintSink() {
  static DebugPrintSink sink;
  return sink;
}

// Routes the macros' Debug.Print and MsgBox to the component's sink and message presenter.
class ComponentHost final : public basic::Host {
 public:
  void DebugPrint(std::string_view line) override {
    if (const DebugPrintSink& sink = TheDebugPrintSink()) sink(line);
  }
  int MessageBox(std::string_view prompt, int, std::string_view title) override {
    CurrentPresenter().Show(std::string(prompt),
                            title.empty() ? std::string(kComponentCaption) : std::string(title));
    return 1;  // vbOK: the presenter offers an OK button only
  }
};

constexpr int32_t kUserInterrupt = 18;

}  // namespace

void RaiseMacroError(const basic::RuntimeError& e) {
  throw MacroError(e.Number(), e.Description(),
                   {e.Part() == basic::CodePart::Hidden, e.Line(), e.Column()});
}

BasicProcedure::BasicProcedure(basic::ProcedureHandle handle, basic::Engine& engine,
                               const RunLimits& limits)
    : handle_(std::move(handle)), engine_(engine), limits_(limits) {}
BasicProcedure::~BasicProcedure() = default;

void RaiseStopped(const Error& e, const RunWatch& watch) {
  if (e.Number() != kUserInterrupt) throw;
  Raise(kUserInterrupt, {}, watch.StopReason());
}

struct BasicEngine::Impl {
  basic::Engine engine;
  RunLimits limits = CurrentRunLimits();
};

BasicEngine::BasicEngine() : impl_(std::make_unique<Impl>()) {
  static const std::shared_ptr<basic::Host> host = std::make_shared<ComponentHost>();
  impl_->engine.SetHost(host);
  impl_->engine.SetBudget(std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::duration<double>(impl_->limits.seconds)),
                          impl_->limits.steps);
}
BasicEngine::~BasicEngine() = default;

void BasicEngine::SetCode(const std::string& text) {
  MacroCall([&] { impl_->engine.SetCode(text); });
}
void BasicEngine::SetHiddenCode(const std::string& text) {
  MacroCall([&] { impl_->engine.SetHiddenCode(text); });
}
bool BasicEngine::RegisterExtensionObject(const std::string& name, const Ref<CalcExtension>& ext) {
  return MacroCall([&] {
    return impl_->engine.RegisterExtensionObject(name, ext ? ext->DispatchView() : nullptr);
  });
}
Ref<BasicProcedure> BasicEngine::MakeProcedureHandle(const std::string& prototype) {
  return MacroCall([&] {
    return MakeRef<BasicProcedure>(impl_->engine.MakeProcedureHandle(prototype), impl_->engine,
                                   impl_->limits);
  });
}
void BasicEngine::SetLoadComplete(bool complete) {
  MacroCall([&] { impl_->engine.SetLoadComplete(complete); });
}
void BasicEngine::ReleaseTexts() {
  MacroCall([&] { impl_->engine.ReleaseTexts(); });
}
bool BasicEngine::IsSyntaxOK() {
  return MacroCall([&] { return impl_->engine.IsSyntaxOK(); });
}
bool BasicEngine::IsRunning() {
  return MacroCall([&] { return impl_->engine.IsRunning(); });
}
void BasicEngine::SetRunning(bool running) {
  MacroCall([&] { impl_->engine.SetRunning(running); });
}

DebugPrintSink SetDebugPrintSink(DebugPrintSink sink) {
  return std::exchange(TheDebugPrintSink(), std::move(sink));
}

}  // namespace zuv
