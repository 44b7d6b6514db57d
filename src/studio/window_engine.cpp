#include "studio/window_engine.h"

#include <algorithm>
#include <cctype>

#include "zuvbasic/engine.h"
#include "zuveza/error.h"
#include "zuveza/window_server.h"

namespace zuv::studio {

namespace {

bool SameKey(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A failure of the window's engine reaches the component as an error of the outside object.
template <class Body>
auto AsWindowError(const std::string& source, Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const basic::RuntimeError& e) {
    Raise(e.Number(), source, e.Description());
  }
}

}  // namespace

WindowTexts FetchTexts(EditorEvents& events) {
  WindowTexts texts;
  events.objEditor_GetCode(texts.code);
  events.objEditor_GetHiddenCode(texts.hidden_code);
  events.objEditor_EnumeratePrototypes(texts.prototypes);
  return texts;
}

WindowEngine::WindowEngine(std::string source, std::shared_ptr<basic::Host> host)
    : source_(std::move(source)), host_(std::move(host)) {}

WindowEngine::~WindowEngine() = default;

void WindowEngine::Load(WindowTexts texts) {
  texts_ = std::move(texts);
  engine_.reset();
}

void WindowEngine::SetCode(std::string code) {
  texts_.code = std::move(code);
  engine_.reset();
}

void WindowEngine::Reset() {
  engine_.reset();
}

basic::Engine& WindowEngine::Compiled() {
  if (engine_) return *engine_;
  auto engine = std::make_unique<basic::Engine>();
  if (host_) engine->SetHost(host_);
  engine->SetCode(texts_.code);
  engine->SetHiddenCode(texts_.hidden_code);
  engine->SetLoadComplete(true);
  engine_ = std::move(engine);
  return *engine_;
}

basic::ProcedureHandle WindowEngine::Handle(const std::string& key) {
  if (texts_.prototypes.IsArray()) {
    const VariantArray& rows = texts_.prototypes.AsArray();
    for (int32_t r = rows.Bound(1).lower; r <= rows.Bound(1).upper; ++r) {
      if (SameKey(rows.At({r, 2}).AsString(), key)) {
        return Compiled().MakeProcedureHandle(rows.At({r, 1}).AsString());
      }
    }
  }
  throw basic::RuntimeError(35, "Sub or Function not defined");
}

bool WindowEngine::IsSyntaxOK() {
  return AsWindowError(source_, [&] { return Compiled().IsSyntaxOK(); });
}

double WindowEngine::Evaluate(const std::string& key) {
  return AsWindowError(source_, [&] { return Handle(key).Evaluate(); });
}

void WindowEngine::Call(const std::string& key, double& value) {
  AsWindowError(source_, [&] { Handle(key).Call(value); });
}

void WindowEngine::RunMain() {
  AsWindowError(source_, [&] { Handle("Main").Call(); });
}

}  // namespace zuv::studio
