#include "engine/sax.h"

#include <gtest/gtest.h>

#include "engine/adapted_program.h"
#include "engine/hidden_code.h"
#include "model/calc_program_link.h"
#include "support/program_folder.h"
#include "support/recording_presenter.h"
#include "support/scripted_window_server.h"
#include "support/zuv_error_matchers.h"
#include "zuveza/calc_extension.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv {
namespace {

using testing::ProgramFolder;
using testing::RecordingPresenter;
using testing::ScriptedWindowServer;

// A program loaded from a file, with its adapter. The adapter is the program's own; tests reach
// it through a fresh one only where they need its internals, so they make their own here.
struct Loaded {
  ProgramFolder folder;
  Ref<CalcProgram> program;
  std::unique_ptr<CalcProgramLink> link;
  Ref<sax> adapter = MakeRef<sax>();

  Loaded() {
    folder.AddProgram("Flow", {{"Flow", 0}, {"Rate", 1}, {"Scale", 2}},
                      "Scale = 2\r\nRate = Flow * Scale\r\n");
    program = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("Flow");
    link = std::make_unique<CalcProgramLink>(*program);
    adapter->Initialize(*link, program->Ext());
  }
};

TEST(sax, InitializeGeneratesFromTheProgram) {
  Loaded l;
  EXPECT_EQ(&l.adapter->Parent(), l.link.get());
  EXPECT_NE(l.adapter->VisibleCode().find("'   Input: \tFlow\r\n"), std::string::npos);
  EXPECT_NE(l.adapter->VisibleCode().find(
                "LINE-----------------\r\nScale = 2\r\nRate = Flow * Scale\r\n'-----"),
            std::string::npos);
  EXPECT_EQ(l.adapter->HiddenCode().rfind("Private dblFlow As Double\r\n", 0), 0u);
  EXPECT_EQ(l.adapter->Prototypes().AsArray().Bound(1).upper, 9);
  EXPECT_EQ(l.adapter->BuildHiddenVariableCode("Q"), HiddenVariableCode("Q"));
  EXPECT_FALSE(l.adapter->EditorVisible());
}

TEST(sax, ValueOfAnUnknownVariableFailsInTheLookup) {
  Loaded l;
  RecordingPresenter boxes;
  double v = 1;
  EXPECT_ZUV_ERROR(l.adapter->Value("Nope"), errInvalidCall, "sax:Value Property Get");
  EXPECT_ZUV_ERROR(l.adapter->SetValue("Nope", v), errInvalidCall, "sax:Value Property Let");
  EXPECT_EQ(boxes.Count(), 2);
}

// The accessors' handles are made on their first lookup, under a key of any letter case; one
// made then serves every later lookup, and a reload files them anew.
TEST(sax, AccessorsAnswerInAnyLetterCaseAcrossReloads) {
  Loaded l;
  for (int reload = 0; reload < 2; ++reload) {
    double flow = 4 + reload;
    l.adapter->SetValue("fLOW", flow);
    l.adapter->Run();
    EXPECT_EQ(l.adapter->Value("RATE"), 2 * flow);
    EXPECT_EQ(l.adapter->Value("Rate"), 2 * flow);
    EXPECT_EQ(l.adapter->Value("Flow"), flow);
    l.adapter->ReloadEngine();
    EXPECT_EQ(l.adapter->Value("rate"), 0);  // a new engine starts from zero
  }
}

TEST(sax, EditorModeHoldsTheProgramOnceAndGivesItBack) {
  ScriptedWindowServer server;
  Loaded l;
  const uint32_t base = l.program->RefCount();
  l.adapter->HideEditor();  // engine mode: nothing to do
  EXPECT_EQ(l.program->RefCount(), base);
  l.adapter->ShowEditor();
  l.adapter->SetEditorVisible(true);
  EXPECT_TRUE(l.adapter->EditorVisible());
  EXPECT_EQ(l.program->RefCount(), base + 1);
  ASSERT_NE(server.Editor(), nullptr);
  l.adapter->SetEditorVisible(false);
  EXPECT_FALSE(l.adapter->EditorVisible());
  EXPECT_EQ(l.program->RefCount(), base);
  EXPECT_EQ(server.LiveWindows(), 0);
}

TEST(sax, OpenEditorKeepsAReleasedProgramAlive) {
  ScriptedWindowServer server;
  ProgramFolder folder;
  folder.AddProgram("Kept", {}, "");
  const int64_t before = RefCounted::LiveObjects();
  {
    Ref<CalcProgram> program = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("Kept");
    program->ShowEditor();
  }
  EXPECT_GT(RefCounted::LiveObjects(), before);
  ASSERT_NE(server.Editor(), nullptr);
  server.Editor()->RaiseClosing();
  EXPECT_EQ(server.LiveWindows(), 0);
  EXPECT_EQ(RefCounted::LiveObjects(), before);
}

TEST(sax, EditorModeLeavesTheArraysAlone) {
  ScriptedWindowServer server;
  Loaded l;
  l.adapter->ShowEditor();
  std::vector<double> inputs = {4.0};
  std::vector<double> outputs = {7.0, 8.0};
  l.adapter->SetInputs(inputs);
  EXPECT_EQ(&l.adapter->GetOutputs(outputs), &outputs);
  EXPECT_EQ(outputs, (std::vector<double>{7.0, 8.0}));
  l.adapter->HideEditor();
}

TEST(sax, ClosingRegeneratesFromTheEditedProgram) {
  ScriptedWindowServer server;
  Loaded l;
  l.adapter->ShowEditor();
  l.program->SetCode("Rate = 99\r\n");
  l.program->ProgramVariables()->Add("Extra", "", "", "", "", VariableTypes::forinput);
  l.adapter->HideEditor();
  EXPECT_NE(l.adapter->VisibleCode().find("'   Input: \tExtra\r\n"), std::string::npos);
  EXPECT_NE(l.adapter->VisibleCode().find("LINE-----------------\r\nRate = 99\r\n'---"),
            std::string::npos);
  EXPECT_EQ(l.adapter->Prototypes().AsArray().Bound(1).upper, 11);
  double v = 1;
  l.adapter->SetValue("Extra", v);  // the fresh procedure table files the new variable
}

TEST(sax, WindowThatCannotBeMadeLeavesEngineMode) {
  Loaded l;
  RecordingPresenter boxes;
  EXPECT_ZUV_ERROR(l.adapter->ShowEditor(), errCantCreateObject, "sax:ShowEditor Method");
  EXPECT_FALSE(l.adapter->EditorVisible());
  const uint32_t count = l.program->RefCount();
  EXPECT_NO_THROW(l.adapter->SetMode(EngineModes::Stopped));
  EXPECT_EQ(l.program->RefCount(), count);
}

TEST(sax, WindowThatFailsToShowStaysOpenUntilHidden) {
  ScriptedWindowServer server;
  Loaded l;
  RecordingPresenter boxes;
  const uint32_t base = l.program->RefCount();
  server.FailNext("ShowEditorWindow", 440);
  EXPECT_ZUV_ERROR(l.adapter->ShowEditor(), 440, "sax:ShowEditor Method");
  EXPECT_EQ(boxes.Count(), 1);
  // Nothing is rolled back: the window is made, the program held, the engine gone.
  EXPECT_TRUE(l.adapter->EditorVisible());
  EXPECT_EQ(l.program->RefCount(), base + 1);
  l.adapter->HideEditor();
  EXPECT_FALSE(l.adapter->EditorVisible());
  EXPECT_EQ(l.program->RefCount(), base);
  double flow = 3;
  l.adapter->SetValue("Flow", flow);
  l.adapter->Run();
  EXPECT_EQ(l.adapter->Value("Rate"), 6);
}

// A program whose code generation fails once armed; everything else goes to the real program.
class FailingProgram final : public AdaptedProgram {
 public:
  explicit FailingProgram(CalcProgram& program) : link_(program) {}
  bool armed = false;

  void HoldProgram() override { link_.HoldProgram(); }
  void ReleaseProgram() override { link_.ReleaseProgram(); }
  std::string Name() override { return link_.Name(); }
  void SetName(const std::string& name) override { link_.SetName(name); }
  bool NewProgram() override { return link_.NewProgram(); }
  std::string Description() override { return link_.Description(); }
  void SetDescription(const std::string& text) override { link_.SetDescription(text); }
  std::string Code() override { return link_.Code(); }
  void SetCode(const std::string& code) override { link_.SetCode(code); }
  void SetSyntaxOK(bool syntax_ok) override { link_.SetSyntaxOK(syntax_ok); }
  void Save() override { link_.Save(); }
  Ref<CalcExtension> Ext() override { return link_.Ext(); }
  std::vector<GeneratedVariable> VariablesForCode() override {
    if (armed) Raise(errInvalidCall, "test", "variables cannot be read");
    return link_.VariablesForCode();
  }
  std::vector<VariableFields> Variables() override { return link_.Variables(); }
  void ClearVariables() override { link_.ClearVariables(); }
  void AddVariable(const VariableFields& fields) override { link_.AddVariable(fields); }

 private:
  CalcProgramLink link_;
};

TEST(sax, HideEditorThatFailsGivesTheCountBack) {
  ScriptedWindowServer server;
  Loaded l;
  FailingProgram failing(*l.program);
  Ref<sax> adapter = MakeRef<sax>();
  adapter->Initialize(failing, l.program->Ext());
  RecordingPresenter boxes;
  const uint32_t base = l.program->RefCount();
  adapter->ShowEditor();
  EXPECT_EQ(l.program->RefCount(), base + 1);
  failing.armed = true;
  EXPECT_THROW(adapter->HideEditor(), Error);
  EXPECT_GE(boxes.Count(), 1);
  EXPECT_EQ(boxes.Last().text.rfind("Error # ", 0), 0u);
  EXPECT_NE(boxes.Last().text.find("sax:HideEditor Method\r"), std::string::npos);
  EXPECT_FALSE(adapter->EditorVisible());
  EXPECT_EQ(l.program->RefCount(), base);
}

}  // namespace
}  // namespace zuv
