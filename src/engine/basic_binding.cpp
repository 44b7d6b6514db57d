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

// Runs an engine call; a macro's runtime error becomes the component's error type.
template <class Body>
auto Translated(Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const basic::RuntimeError& e) {
    throw MacroError(e.Number(), e.Description(),
                     {e.Part() == basic::CodePart::Hidden, e.Line(), e.Column()});
  }
}

constexpr int32_t kUserInterrupt = 18;

}  // namespace

struct BasicProcedure::Impl {
  basic::ProcedureHandle handle;
  basic::Engine* engine = nullptr;  // the engine that made the handle; outlives it
  RunLimits limits;

  // A run under the limits; a run they stopped fails with the limit's own message.
  template <class Body>
  auto Watched(Body&& body) -> decltype(body()) {
    RunWatch watch(*engine, limits);
    try {
      return Translated(body);
    } catch (const Error& e) {
      if (e.Number() != kUserInterrupt) throw;
      Raise(kUserInterrupt, {}, watch.StopReason());
    }
  }
};

BasicProcedure::BasicProcedure(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
BasicProcedure::~BasicProcedure() = default;

void BasicProcedure::Call() {
  impl_->Watched([&] { impl_->handle.Call(); });
}
// The generated accessors and transfers run no user code: they need no watch.
void BasicProcedure::Call(double& value) {
  Translated([&] { impl_->handle.Call(value); });
}
void BasicProcedure::Call(std::vector<double>& values) {
  Translated([&] { impl_->handle.Call(std::span<double>(values)); });
}
double BasicProcedure::Evaluate() {
  return Translated([&] { return impl_->handle.Evaluate(); });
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
  Translated([&] { impl_->engine.SetCode(text); });
}
void BasicEngine::SetHiddenCode(const std::string& text) {
  Translated([&] { impl_->engine.SetHiddenCode(text); });
}
bool BasicEngine::RegisterExtensionObject(const std::string& name, const Ref<CalcExtension>& ext) {
  return Translated([&] {
    return impl_->engine.RegisterExtensionObject(name, ext ? ext->DispatchView() : nullptr);
  });
}
Ref<BasicProcedure> BasicEngine::MakeProcedureHandle(const std::string& prototype) {
  return Translated([&] {
    auto impl = std::make_unique<BasicProcedure::Impl>();
    impl->handle = impl_->engine.MakeProcedureHandle(prototype);
    impl->engine = &impl_->engine;
    impl->limits = impl_->limits;
    return MakeRef<BasicProcedure>(std::move(impl));
  });
}
void BasicEngine::SetLoadComplete(bool complete) {
  Translated([&] { impl_->engine.SetLoadComplete(complete); });
}
void BasicEngine::ReleaseTexts() {
  Translated([&] { impl_->engine.ReleaseTexts(); });
}
bool BasicEngine::IsSyntaxOK() {
  return Translated([&] { return impl_->engine.IsSyntaxOK(); });
}
bool BasicEngine::IsRunning() {
  return Translated([&] { return impl_->engine.IsRunning(); });
}
void BasicEngine::SetRunning(bool running) {
  Translated([&] { impl_->engine.SetRunning(running); });
}

DebugPrintSink SetDebugPrintSink(DebugPrintSink sink) {
  return std::exchange(TheDebugPrintSink(), std::move(sink));
}

}  // namespace zuv
