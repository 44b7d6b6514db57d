#include "support/scripted_window_server.h"

#include <algorithm>

#include "zuveza/error.h"

namespace zuv::testing {

namespace {

constexpr char kSource[] = "ScriptedEditorWindow";

}  // namespace

std::shared_ptr<WindowRecord> WindowScript::NewRecord(const std::string& kind) {
  auto record = std::make_shared<WindowRecord>();
  record->kind = kind;
  windows.push_back(record);
  return record;
}

void WindowScript::Called(WindowRecord& record, const std::string& operation) {
  record.calls.push_back(operation);
  log.push_back(record.kind + "." + operation);
  if (auto failure = failures.find(operation); failure != failures.end()) {
    const int32_t number = failure->second;
    failures.erase(failure);
    RaiseRuntime(number, kSource);
  }
  if (auto action = actions.find(operation); action != actions.end()) {
    std::function<void()> run = std::move(action->second);
    actions.erase(action);
    run();
  }
}

// Every operation and every raise keeps its window alive to its end: a scripted action or an
// event handler may release the window from inside.

ScriptedExplorerWindow::ScriptedExplorerWindow(std::shared_ptr<WindowScript> script,
                                               ExplorerEvents& events)
    : script_(std::move(script)), events_(events), record_(script_->NewRecord("explorer")) {
  script_->explorer = this;
}

ScriptedExplorerWindow::~ScriptedExplorerWindow() {
  record_->alive = false;
  if (script_->explorer == this) script_->explorer = nullptr;
}

void ScriptedExplorerWindow::Called(const char* operation) {
  script_->Called(*record_, operation);
}

void ScriptedExplorerWindow::ShowExplorerWindow() {
  Ref<ScriptedExplorerWindow> keep(this);
  Called("ShowExplorerWindow");
}

void ScriptedExplorerWindow::HideExplorerWindow() {
  Ref<ScriptedExplorerWindow> keep(this);
  Called("HideExplorerWindow");
  if (script_->closing_follows_hide) RaiseClosing();
}

void ScriptedExplorerWindow::RefreshExplorerWindow() {
  Ref<ScriptedExplorerWindow> keep(this);
  Called("RefreshExplorerWindow");
}

Variant ScriptedExplorerWindow::RaiseEnumeratePrograms(Variant programs) {
  Ref<ScriptedExplorerWindow> keep(this);
  events_.objExplorer_EnumeratePrograms(programs);
  return programs;
}

void ScriptedExplorerWindow::RaiseDeleteProgram(std::string name) {
  Ref<ScriptedExplorerWindow> keep(this);
  events_.objExplorer_DeleteProgram(name);
}

void ScriptedExplorerWindow::RaiseOpenProgram(std::string name) {
  Ref<ScriptedExplorerWindow> keep(this);
  events_.objExplorer_OpenProgram(name);
}

void ScriptedExplorerWindow::RaiseCreateNewProgram() {
  Ref<ScriptedExplorerWindow> keep(this);
  events_.objExplorer_CreateNewProgram();
}

void ScriptedExplorerWindow::RaiseClosing() {
  Ref<ScriptedExplorerWindow> keep(this);
  events_.objExplorer_Closing();
}

// ---------------------------------------------------------------------------------------------

ScriptedEditorWindow::ScriptedEditorWindow(std::shared_ptr<WindowScript> script,
                                           EditorEvents& events)
    : script_(std::move(script)),
      events_(events),
      record_(script_->NewRecord("editor")),
      engine_(kSource) {
  script_->editor = this;
}

ScriptedEditorWindow::~ScriptedEditorWindow() {
  record_->alive = false;
  if (script_->editor == this) script_->editor = nullptr;
}

void ScriptedEditorWindow::Called(const char* operation) {
  script_->Called(*record_, operation);
}

void ScriptedEditorWindow::ShowEditorWindow() {
  Ref<ScriptedEditorWindow> keep(this);
  Called("ShowEditorWindow");
  // Only `keep` left: the holder let go during the show, and with it the window's events.
  if (RefCount() == 1 || !script_->fetch_on_show) return;
  (void)RaiseGetNewProgram();
  (void)RaiseGetName();
  (void)RaiseGetDescription();
  (void)RaiseEnumerateVariables();
  Refetch();
}

bool ScriptedEditorWindow::IsSyntaxOK() {
  Ref<ScriptedEditorWindow> keep(this);
  Called("IsSyntaxOK");
  if (script_->syntax_answer) return *script_->syntax_answer;
  return engine_.IsSyntaxOK();
}

double ScriptedEditorWindow::EvaluateProcedure(std::string& ProcedureName) {
  Ref<ScriptedEditorWindow> keep(this);
  Called("EvaluateProcedure");
  return engine_.Evaluate(ProcedureName);
}

void ScriptedEditorWindow::CallProcedure(std::string& ProcedureName, double& Value) {
  Ref<ScriptedEditorWindow> keep(this);
  Called("CallProcedure");
  engine_.Call(ProcedureName, Value);
}

bool ScriptedEditorWindow::IsRunning() {
  Called("IsRunning");
  return running_;
}

void ScriptedEditorWindow::SetRunning(bool& Running) {
  Called("SetRunning");
  running_ = Running;
}

void ScriptedEditorWindow::RunMain() {
  Ref<ScriptedEditorWindow> keep(this);
  Called("RunMain");
  engine_.RunMain();
}

bool ScriptedEditorWindow::RaiseCheckName(std::string name) {
  Ref<ScriptedEditorWindow> keep(this);
  bool ok = false;
  events_.objEditor_CheckName(name, ok);
  return ok;
}

bool ScriptedEditorWindow::RaiseGetNewProgram() {
  Ref<ScriptedEditorWindow> keep(this);
  bool is_new = false;
  events_.objEditor_GetNewProgram(is_new);
  return is_new;
}

std::string ScriptedEditorWindow::RaiseGetName() {
  Ref<ScriptedEditorWindow> keep(this);
  std::string name;
  events_.objEditor_GetName(name);
  return name;
}

void ScriptedEditorWindow::RaiseLetName(std::string name) {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_LetName(name);
}

std::string ScriptedEditorWindow::RaiseGetDescription() {
  Ref<ScriptedEditorWindow> keep(this);
  std::string description;
  events_.objEditor_GetDescription(description);
  return description;
}

void ScriptedEditorWindow::RaiseLetDescription(std::string description) {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_LetDescription(description);
}

std::string ScriptedEditorWindow::RaiseGetCode() {
  Ref<ScriptedEditorWindow> keep(this);
  std::string code;
  events_.objEditor_GetCode(code);
  return code;
}

void ScriptedEditorWindow::RaiseLetCode(std::string code) {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_LetCode(code);
}

void ScriptedEditorWindow::RaiseLetSyntaxOK(bool syntax_ok) {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_LetSyntaxOK(syntax_ok);
}

void ScriptedEditorWindow::RaiseSave() {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_Save();
}

void ScriptedEditorWindow::RaiseClosing() {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_Closing();
}

void ScriptedEditorWindow::RaiseClearVariables() {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_ClearVariables();
}

Variant ScriptedEditorWindow::RaiseEnumerateVariables(Variant variables) {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_EnumerateVariables(variables);
  return variables;
}

void ScriptedEditorWindow::RaiseAddVariable(std::string name, std::string description,
                                            std::string default_value, std::string parameter,
                                            std::string unit, int16_t type) {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_AddVariable(name, description, default_value, parameter, unit, type);
}

std::string ScriptedEditorWindow::RaiseGetHiddenCode() {
  Ref<ScriptedEditorWindow> keep(this);
  std::string hidden;
  events_.objEditor_GetHiddenCode(hidden);
  return hidden;
}

Variant ScriptedEditorWindow::RaiseEnumeratePrototypes(Variant prototypes) {
  Ref<ScriptedEditorWindow> keep(this);
  events_.objEditor_EnumeratePrototypes(prototypes);
  return prototypes;
}

void ScriptedEditorWindow::Refetch() {
  Ref<ScriptedEditorWindow> keep(this);
  engine_.Load(studio::FetchTexts(events_));
}

void ScriptedEditorWindow::Type(std::string code) {
  Ref<ScriptedEditorWindow> keep(this);
  engine_.SetCode(code);
  RaiseLetCode(std::move(code));
}

// ---------------------------------------------------------------------------------------------

ScriptedWindowServer::ScriptedWindowServer()
    : previous_(SetWindowServer(this)), script_(std::make_shared<WindowScript>()) {}

ScriptedWindowServer::~ScriptedWindowServer() {
  SetWindowServer(previous_);
}

Ref<ExplorerWindow> ScriptedWindowServer::CreateExplorerWindow(ExplorerEvents& events) {
  WindowRecord server{"server", {}, true};
  script_->Called(server, "CreateExplorerWindow");
  return MakeRef<ScriptedExplorerWindow>(script_, events);
}

Ref<EditorWindow> ScriptedWindowServer::CreateEditorWindow(EditorEvents& events) {
  WindowRecord server{"server", {}, true};
  script_->Called(server, "CreateEditorWindow");
  return MakeRef<ScriptedEditorWindow>(script_, events);
}

void ScriptedWindowServer::FailNext(const std::string& operation, int32_t number) {
  script_->failures[operation] = number;
}

void ScriptedWindowServer::DuringNext(const std::string& operation, std::function<void()> action) {
  script_->actions[operation] = std::move(action);
}

int ScriptedWindowServer::LiveWindows() const {
  return static_cast<int>(std::count_if(script_->windows.begin(), script_->windows.end(),
                                        [](const auto& w) { return w->alive; }));
}

}  // namespace zuv::testing
