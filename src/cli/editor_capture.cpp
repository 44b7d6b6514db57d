#include "cli/editor_capture.h"

#include "frame/trap.h"
#include "zuveza/calc_program.h"
#include "zuveza/error.h"
#include "zuveza/window_server.h"

namespace zuv::cli {

namespace {

// Fetches what a window shows when it opens, and nothing else: a command line has no windows.
class CapturingEditor final : public EditorWindow {
 public:
  CapturingEditor(EditorEvents& events, EditorTexts& texts) : events_(events), texts_(texts) {}

  void ShowEditorWindow() override {
    events_.objEditor_GetCode(texts_.visible);
    events_.objEditor_GetHiddenCode(texts_.hidden);
    events_.objEditor_EnumeratePrototypes(texts_.prototypes);
  }
  bool IsSyntaxOK() override { RaiseRuntime(errNoSuchMember); }
  double EvaluateProcedure(std::string&) override { RaiseRuntime(errNoSuchMember); }
  void CallProcedure(std::string&, double&) override { RaiseRuntime(errNoSuchMember); }
  bool IsRunning() override { return false; }
  void SetRunning(bool&) override {}
  void RunMain() override { RaiseRuntime(errNoSuchMember); }

 private:
  ~CapturingEditor() override = default;
  EditorEvents& events_;
  EditorTexts& texts_;
};

class CapturingServer final : public WindowServer {
 public:
  explicit CapturingServer(EditorTexts& texts) : texts_(texts), previous_(SetWindowServer(this)) {}
  ~CapturingServer() override { SetWindowServer(previous_); }

  Ref<ExplorerWindow> CreateExplorerWindow(ExplorerEvents&) override {
    RaiseRuntime(errCantCreateObject);
  }
  Ref<EditorWindow> CreateEditorWindow(EditorEvents& events) override {
    return MakeRef<CapturingEditor>(events, texts_);
  }

 private:
  EditorTexts& texts_;
  WindowServer* previous_;
};

}  // namespace

EditorTexts CaptureEditorTexts(CalcProgram& program) {
  EditorTexts texts;
  CapturingServer server(texts);
  try {
    program.ShowEditor();
  } catch (...) {
    // Back to engine mode, so the program does not stay held by an editor that is gone.
    IgnoreFailures([&] { program.HideEditor(); });
    throw;
  }
  program.HideEditor();
  return texts;
}

}  // namespace zuv::cli
