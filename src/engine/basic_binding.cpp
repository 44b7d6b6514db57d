#include "engine/basic_binding.h"

#include <span>
#include <utility>

#include "engine/macro_error.h"
#include "zuveza/calc_extension.h"
#include "zuveza/error.h"
#include "zuveza/presenter.h"
#include "zuvbasic/engine.h"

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

}  // namespace

struct BasicProcedure::Impl {
  basic::ProcedureHandle handle;
};

BasicProcedure::BasicProcedure(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
BasicProcedure::~BasicProcedure() = default;

void BasicProcedure::Call() {
  Translated([&] { impl_->handle.Call(); });
}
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
};

BasicEngine::BasicEngine() : impl_(std::make_unique<Impl>()) {
  static const std::shared_ptr<basic::Host> host = std::make_shared<ComponentHost>();
  impl_->engine.SetHost(host);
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
    return MakeRef<BasicProcedure>(std::move(impl));
  });
}
void BasicEngine::SetLoadComplete(bool complete) {
  Translated([&] { impl_->engine.SetLoadComplete(complete); });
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
