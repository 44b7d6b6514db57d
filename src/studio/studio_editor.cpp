#include "studio/studio_editor.h"

#include "studio/page_host.h"
#include "studio/studio_context.h"
#include "zuvbasic/engine.h"

namespace zuv::studio {

namespace {

constexpr char kSource[] = "EditorWindow";

const char* PartName(basic::CodePart part) {
  return part == basic::CodePart::Visible ? "visible" : "hidden";
}

const char* kTypeWords[] = {"input", "output", "other"};

int16_t TypeNumber(const std::string& word) {
  for (int16_t t = 0; t < 3; ++t) {
    if (word == kTypeWords[t]) return t;
  }
  return 0;
}

// While a run lasts, the page's Stop reaches the engine and the page shows the run.
class RunningScope {
 public:
  RunningScope(StudioContext& context, const std::string& id, basic::Engine& engine)
      : stop_(context.SwitchOf(id)), hub_(context.hub), id_(id) {
    stop_->Attach(&engine);
    hub_.Publish(id_, {{"type", "running"}, {"running", true}});
  }
  ~RunningScope() {
    stop_->Attach(nullptr);
    hub_.Publish(id_, {{"type", "running"}, {"running", false}});
  }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  std::shared_ptr<RunSwitch> stop_;
  EventHub& hub_;
  const std::string& id_;
};

}  // namespace

StudioEditor::StudioEditor(StudioContext& context, EditorEvents& events, std::string id)
    : context_(context),
      events_(events),
      id_(std::move(id)),
      engine_(kSource, std::make_shared<PageHost>(context.hub, id_)) {
  context_.editors[id_] = this;
}

StudioEditor::~StudioEditor() {
  context_.editors.erase(id_);
  context_.hub.Publish(id_, {{"type", "closed"}});
  context_.hub.Publish("explorer", {{"type", "editor-closed"}, {"id", id_}});
}

// Every operation and every raise keeps the window alive to its end: a handler may release the
// window from inside.

void StudioEditor::ShowEditorWindow() {
  Ref<StudioEditor> keep(this);
  Fetch();
  context_.opened.push_back(id_);
  context_.hub.Publish("explorer", {{"type", "editor-opened"}, {"id", id_}});
}

void StudioEditor::Fetch() {
  WindowTexts texts = FetchTexts(events_);
  Variant variables;
  events_.objEditor_EnumerateVariables(variables);
  engine_.Load(std::move(texts));
  variables_ = std::move(variables);
}

void StudioEditor::TakeCode(const std::string& code) {
  if (code != engine_.Code()) engine_.SetCode(code);
}

bool StudioEditor::IsSyntaxOK() {
  Ref<StudioEditor> keep(this);
  return engine_.IsSyntaxOK();
}

double StudioEditor::EvaluateProcedure(std::string& ProcedureName) {
  Ref<StudioEditor> keep(this);
  return engine_.Evaluate(ProcedureName);
}

void StudioEditor::CallProcedure(std::string& ProcedureName, double& Value) {
  Ref<StudioEditor> keep(this);
  engine_.Call(ProcedureName, Value);
}

bool StudioEditor::IsRunning() {
  return running_;
}

void StudioEditor::SetRunning(bool& Running) {
  running_ = Running;
}

void StudioEditor::RunMain() {
  Ref<StudioEditor> keep(this);
  RunningScope running(context_, id_, engine_.Compiled());
  engine_.RunMain();
}

nlohmann::json StudioEditor::VariablesJson() const {
  nlohmann::json rows = nlohmann::json::array();
  if (!variables_.IsArray()) return rows;
  const VariantArray& table = variables_.AsArray();
  for (int32_t r = table.Bound(1).lower; r <= table.Bound(1).upper; ++r) {
    const Variant& type = table.At({r, 6});
    const int32_t t = type.IsWholeNumber() ? type.AsLong() : 0;
    rows.push_back({{"name", table.At({r, 1}).AsString()},
                    {"description", table.At({r, 2}).AsString()},
                    {"default", table.At({r, 3}).AsString()},
                    {"parameter", table.At({r, 4}).AsString()},
                    {"unit", table.At({r, 5}).AsString()},
                    {"type", t >= 0 && t < 3 ? kTypeWords[t] : "input"}});
  }
  return rows;
}

nlohmann::json StudioEditor::State() {
  Ref<StudioEditor> keep(this);
  bool is_new = false;
  std::string name, description;
  events_.objEditor_GetNewProgram(is_new);
  events_.objEditor_GetName(name);
  events_.objEditor_GetDescription(description);
  Fetch();
  return {{"id", id_},
          {"isNew", is_new},
          {"name", name},
          {"code", engine_.Code()},
          {"description", description},
          {"variables", VariablesJson()},
          {"running", running_}};
}

// The program follows the editor as the author types, so a page that reloads finds its code.
nlohmann::json StudioEditor::Diagnose(const std::string& code) {
  Ref<StudioEditor> keep(this);
  if (code != engine_.Code()) {
    std::string text = code;
    events_.objEditor_LetCode(text);
  }
  TakeCode(code);
  nlohmann::json problems = nlohmann::json::array();
  for (const basic::Diagnostic& d : engine_.Compiled().Diagnostics()) {
    problems.push_back({{"part", PartName(d.part)},
                        {"line", d.line},
                        {"column", d.column},
                        {"message", d.message}});
  }
  return problems;
}

bool StudioEditor::CheckName(std::string name) {
  Ref<StudioEditor> keep(this);
  bool ok = false;
  events_.objEditor_CheckName(name, ok);
  return ok;
}

void StudioEditor::LetName(std::string name) {
  Ref<StudioEditor> keep(this);
  events_.objEditor_LetName(name);
}

void StudioEditor::LetDescription(std::string description) {
  Ref<StudioEditor> keep(this);
  events_.objEditor_LetDescription(description);
}

nlohmann::json StudioEditor::ApplyVariables(const std::string& code, const nlohmann::json& rows) {
  Ref<StudioEditor> keep(this);
  std::string text = code;
  events_.objEditor_LetCode(text);
  events_.objEditor_ClearVariables();
  for (const nlohmann::json& row : rows) {
    std::string name = row.value("name", ""), description = row.value("description", ""),
                default_value = row.value("default", ""), parameter = row.value("parameter", ""),
                unit = row.value("unit", "");
    int16_t type = TypeNumber(row.value("type", "input"));
    events_.objEditor_AddVariable(name, description, default_value, parameter, unit, type);
  }
  return State();
}

bool StudioEditor::Check(const std::string& code) {
  Ref<StudioEditor> keep(this);
  TakeCode(code);
  std::string text = code;
  events_.objEditor_LetCode(text);
  bool ok = IsSyntaxOK();
  events_.objEditor_LetSyntaxOK(ok);
  return ok;
}

// The page runs the window's own code: the inputs through their Let procedures, Main, then the
// outputs through their Get procedures, as a host's run through the window does.
nlohmann::json StudioEditor::Run(const std::string& code, const nlohmann::json& inputs) {
  Ref<StudioEditor> keep(this);
  TakeCode(code);
  engine_.Reset();  // a fresh module: no state left from an earlier run
  nlohmann::json outputs = nlohmann::json::array();
  try {
    if (!engine_.Compiled().IsSyntaxOK()) {
      return {{"outputs", outputs}, {"problems", Diagnose(code)}};
    }
    for (const nlohmann::json& v : VariablesJson()) {
      if (v["type"] != "input") continue;
      const std::string name = v["name"];
      double value = inputs.contains(name) ? inputs[name].get<double>() : 0.0;
      engine_.Handle("Let" + name).Call(value);
    }
    RunningScope running(context_, id_, engine_.Compiled());
    engine_.Handle("Main").Call();
    for (const nlohmann::json& v : VariablesJson()) {
      if (v["type"] != "output") continue;
      const std::string name = v["name"];
      outputs.push_back({{"name", name},
                         {"value", engine_.Handle("Get" + name).Evaluate()},
                         {"unit", v["unit"]}});
    }
  } catch (const basic::RuntimeError& e) {
    return {{"outputs", outputs},
            {"runtimeError",
             {{"number", e.Number()},
              {"description", e.Description()},
              {"part", PartName(e.Part())},
              {"line", e.Line()},
              {"column", e.Column()}}}};
  }
  return {{"outputs", outputs}};
}

void StudioEditor::Save(const std::string& code) {
  Ref<StudioEditor> keep(this);
  TakeCode(code);
  std::string text = code;
  events_.objEditor_LetCode(text);
  events_.objEditor_Save();
}

void StudioEditor::Close() {
  Ref<StudioEditor> keep(this);
  events_.objEditor_Closing();
}

}  // namespace zuv::studio
