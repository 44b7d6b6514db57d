#include "engine/sax.h"

#include <gtest/gtest.h>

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

TEST(sax, HideEditorThatFailsGivesTheCountBack) {
  ScriptedWindowServer server;
  Loaded l;
  RecordingPresenter boxes;
  const uint32_t base = l.program->RefCount();
  l.adapter->ShowEditor();
  // "GetOutputs" is then filed twice: the engine cannot be loaded.
  l.program->ProgramVariables()->Add("Outputs", "", "", "", "", VariableTypes::Other);
  EXPECT_THROW(l.adapter->HideEditor(), Error);
  EXPECT_GE(boxes.Count(), 1);
  EXPECT_EQ(boxes.Last().text.rfind("Error # ", 0), 0u);
  EXPECT_NE(boxes.Last().text.find("sax:HideEditor Method\r"), std::string::npos);
  EXPECT_FALSE(l.adapter->EditorVisible());
  EXPECT_EQ(l.program->RefCount(), base);
}

}  // namespace
}  // namespace zuv
