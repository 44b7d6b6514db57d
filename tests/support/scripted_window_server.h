#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "studio/window_engine.h"
#include "zuveza/ref.h"
#include "zuveza/variant.h"
#include "zuveza/window_server.h"

namespace zuv::testing {

class ScriptedExplorerWindow;
class ScriptedEditorWindow;

// What the server remembers of a window object, also after the object is gone.
struct WindowRecord {
  std::string kind;                // "explorer" or "editor"
  std::vector<std::string> calls;  // operations called on the window, in order
  bool alive = true;
};

// The script shared by the server and its windows; a window that outlives the server (a test
// that never closes it) still finds it.
struct WindowScript {
  std::map<std::string, int32_t> failures;
  std::map<std::string, std::function<void()>> actions;
  std::optional<bool> syntax_answer;
  bool closing_follows_hide = false;
  bool fetch_on_show = true;
  ScriptedExplorerWindow* explorer = nullptr;
  ScriptedEditorWindow* editor = nullptr;
  std::vector<std::shared_ptr<WindowRecord>> windows;
  std::vector<std::string> log;

  std::shared_ptr<WindowRecord> NewRecord(const std::string& kind);
  // Logs `operation`, raises the failure scripted for it, if any, and runs its scripted action.
  void Called(WindowRecord& record, const std::string& operation);
};

class ScriptedExplorerWindow final : public ExplorerWindow {
 public:
  ScriptedExplorerWindow(std::shared_ptr<WindowScript> script, ExplorerEvents& events);

  void ShowExplorerWindow() override;
  void HideExplorerWindow() override;
  void RefreshExplorerWindow() override;

  // Events, raised as the window server would. The window stays alive for the whole raise, even
  // when the handler releases it.
  Variant RaiseEnumeratePrograms(Variant programs = {});
  void RaiseDeleteProgram(std::string name);
  void RaiseOpenProgram(std::string name);
  void RaiseCreateNewProgram();
  void RaiseClosing();

  const WindowRecord& Record() const { return *record_; }

 private:
  ~ScriptedExplorerWindow() override;
  void Called(const char* operation);

  std::shared_ptr<WindowScript> script_;
  ExplorerEvents& events_;  // valid while this window lives: its holder is the sink
  std::shared_ptr<WindowRecord> record_;
};

// An editor window that holds its own copy of the program's code, hidden code and prototypes
// (fetched through its events) and checks and runs it with our Basic engine.
class ScriptedEditorWindow final : public EditorWindow {
 public:
  ScriptedEditorWindow(std::shared_ptr<WindowScript> script, EditorEvents& events);

  void ShowEditorWindow() override;
  bool IsSyntaxOK() override;
  double EvaluateProcedure(std::string& ProcedureName) override;
  void CallProcedure(std::string& ProcedureName, double& Value) override;
  bool IsRunning() override;
  void SetRunning(bool& Running) override;
  void RunMain() override;

  // Events. Each keeps the window alive for the duration of the raise.
  bool RaiseCheckName(std::string name);
  bool RaiseGetNewProgram();
  std::string RaiseGetName();
  void RaiseLetName(std::string name);
  std::string RaiseGetDescription();
  void RaiseLetDescription(std::string description);
  std::string RaiseGetCode();
  void RaiseLetCode(std::string code);
  void RaiseLetSyntaxOK(bool syntax_ok);
  void RaiseSave();
  void RaiseClosing();
  void RaiseClearVariables();
  Variant RaiseEnumerateVariables(Variant variables = {});
  void RaiseAddVariable(std::string name, std::string description, std::string default_value,
                        std::string parameter, std::string unit, int16_t type);
  std::string RaiseGetHiddenCode();
  Variant RaiseEnumeratePrototypes(Variant prototypes = {});

  // The user's side: fetch the program's texts into the window (GetCode, GetHiddenCode,
  // EnumeratePrototypes), as the window does when it is shown.
  void Refetch();
  // The user types `code` into the window; the window hands it over with LetCode.
  void Type(std::string code);

  const std::string& Code() const { return engine_.Code(); }
  const std::string& HiddenCode() const { return engine_.HiddenCode(); }
  const Variant& Prototypes() const { return engine_.Prototypes(); }
  const WindowRecord& Record() const { return *record_; }

 private:
  ~ScriptedEditorWindow() override;
  void Called(const char* operation);

  std::shared_ptr<WindowScript> script_;
  EditorEvents& events_;
  std::shared_ptr<WindowRecord> record_;
  studio::WindowEngine engine_;
  bool running_ = false;
};

// A window server for tests. It installs itself for its lifetime, creates scripted windows,
// records every operation called on them, and fails operations on request.
class ScriptedWindowServer final : public WindowServer {
 public:
  ScriptedWindowServer();
  ~ScriptedWindowServer() override;

  Ref<ExplorerWindow> CreateExplorerWindow(ExplorerEvents& events) override;
  Ref<EditorWindow> CreateEditorWindow(EditorEvents& events) override;

  // The next call of `operation` ("CreateExplorerWindow", "ShowEditorWindow", "RunMain", ...)
  // raises runtime error `number` instead of doing its work.
  void FailNext(const std::string& operation, int32_t number);
  // The next call of `operation` runs `action` inside it (a window server may raise events from
  // within an operation, for example Closing while the window is being shown).
  void DuringNext(const std::string& operation, std::function<void()> action);
  // Overrides the editor's own syntax check.
  void AnswerSyntaxOK(std::optional<bool> answer) { script_->syntax_answer = answer; }
  // Whether HideExplorerWindow raises Closing right away (window servers may do either).
  void SetClosingFollowsHide(bool follows) { script_->closing_follows_hide = follows; }
  // Whether a shown editor window fetches its texts through its events (the default).
  void SetEditorFetchesOnShow(bool fetches) { script_->fetch_on_show = fetches; }

  // The most recent live window of a kind, or null.
  ScriptedExplorerWindow* Explorer() const { return script_->explorer; }
  ScriptedEditorWindow* Editor() const { return script_->editor; }
  // Every window made so far, live or gone, in order of creation.
  const std::vector<std::shared_ptr<WindowRecord>>& Windows() const { return script_->windows; }
  int LiveWindows() const;
  // Every operation on every window, as "kind.Operation", in order.
  const std::vector<std::string>& Log() const { return script_->log; }

 private:
  WindowServer* previous_;
  std::shared_ptr<WindowScript> script_;
};

}  // namespace zuv::testing
