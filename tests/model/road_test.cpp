// The road of a typical run, from the root object down to output values, on real program files.
#include <gtest/gtest.h>

#include "engine/hidden_code.h"
#include "support/program_folder.h"
#include "support/recording_presenter.h"
#include "support/scripted_window_server.h"
#include "support/zuv_error_matchers.h"
#include "zuveza/calc_extension.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/presenter.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv {
namespace {

using testing::ProgramFolder;
using testing::RecordingPresenter;

// A stored program as the component saves it: its code is an earlier visible code.
std::string StoredCode(const std::string& body, const std::string& subs,
                       const std::vector<GeneratedVariable>& variables) {
  std::string code = std::string(kMainBeginMarker) + "\r\n" + body + std::string(kMainEndMarker) +
                     "\r\n" + std::string(kSubsBeginMarker) + "\r\n" + subs +
                     std::string(kSubsEndMarker);
  return GenerateCode(code, variables).visible;
}

const std::vector<GeneratedVariable> kPumpVariables = {
    {"Flow", 0},       {"Head", 0},  {"Note", 2},  {"Density", 0},
    {"Efficiency", 0}, {"Power", 1}, {"Torque", 1}};

void AddPump(const ProgramFolder& folder) {
  const std::string body =
      "Note = Density * 9.80665\r\n"
      "Power = Note * Flow * Head / Efficiency / 1000\r\n"
      "Torque = Power * 1000 / (2 * 3.14159265358979 * 1450 / 60)\r\n";
  folder.AddProgram("PumpPower",
                    {{"Flow", 0, "m3/s"},
                     {"Head", 0, "m"},
                     {"Note", 2},
                     {"Density", 0, "kg/m3"},
                     {"Efficiency", 0},
                     {"Power", 1, "kW"},
                     {"Torque", 1, "N.m"}},
                    StoredCode(body, "", kPumpVariables));
}

double Expected(double flow, double head, double density, double efficiency) {
  return density * 9.80665 * flow * head / efficiency / 1000;
}

void SetInputs(ProgramVariables& v, double flow, double head, double density, double eff) {
  v.Item("Flow")->SetValue(flow);
  v.Item("Head")->SetValue(head);
  v.Item("Density")->SetValue(density);
  v.Item("Efficiency")->SetValue(eff);
}

TEST(Road, HostRunsAStoredProgram) {
  ProgramFolder folder;
  AddPump(folder);
  RecordingPresenter boxes;
  Ref<RedovoDedediravo> root = MakeRef<RedovoDedediravo>();
  Ref<CalcPrograms> programs = root->CalcPrograms();
  ASSERT_EQ(programs->Count(), 1);
  Ref<CalcProgram> pump = programs->Item("PumpPower");
  Ref<ProgramVariables> variables = pump->ProgramVariables();
  SetInputs(*variables, 0.05, 30, 998, 0.7);
  pump->CheckSyntax();
  ASSERT_TRUE(pump->SyntaxOK());
  ASSERT_EQ(pump->Run(), 0);
  const double power = Expected(0.05, 30, 998, 0.7);
  EXPECT_DOUBLE_EQ(variables->Item("Power")->Value(), power);
  EXPECT_DOUBLE_EQ(variables->Item("Torque")->Value(),
                   power * 1000 / (2 * 3.14159265358979 * 1450 / 60));
  EXPECT_EQ(variables->Item("Note")->Value(), 0.0);  // locals take no part in the transfer
  // A second run with new inputs sees only the new values.
  SetInputs(*variables, 0.1, 10, 1000, 0.5);
  ASSERT_EQ(pump->Run(), 0);
  EXPECT_DOUBLE_EQ(variables->Item("Power")->Value(), Expected(0.1, 10, 1000, 0.5));
  EXPECT_EQ(boxes.Count(), 0);
}

TEST(Road, CodeSetByTheHostReachesTheEngineAtTheNextCheckAndRun) {
  ProgramFolder folder;
  const std::vector<GeneratedVariable> vars = {{"A", 0}, {"B", 1}};
  folder.AddProgram("Twice", {{"A", 0}, {"B", 1}}, StoredCode("B = 2 * A\r\n", "", vars));
  Ref<CalcProgram> p = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("Twice");
  p->CheckSyntax();
  ASSERT_TRUE(p->SyntaxOK());
  p->SetCode("this is no Basic");
  EXPECT_TRUE(p->SyntaxOK());  // the flag changes only through a check
  p->CheckSyntax();
  EXPECT_FALSE(p->SyntaxOK());
  p->SetCode("B = 3 * A\r\n");
  p->CheckSyntax();
  ASSERT_TRUE(p->SyntaxOK());
  p->ProgramVariables()->Item("A")->SetValue(3);
  ASSERT_EQ(p->Run(), 0);
  EXPECT_EQ(p->ProgramVariables()->Item("B")->Value(), 9);
  p->SetCode("B = 4 * A\r\n");  // a run without a check runs the code set last
  ASSERT_EQ(p->Run(), 0);
  EXPECT_EQ(p->ProgramVariables()->Item("B")->Value(), 12);
}

TEST(Road, NewProgramRunsTheCodeAndVariablesTheHostGaveIt) {
  ProgramFolder folder;
  Ref<CalcProgram> p = MakeRef<RedovoDedediravo>()->CalcPrograms()->Add();
  p->SetName("Area");
  p->SetCode("Area = Width * Height\r\n");
  Ref<ProgramVariables> v = p->ProgramVariables();
  v->Add("Width", "", "", "", "m", VariableTypes::forinput);
  v->Add("Height", "", "", "", "m", VariableTypes::forinput);
  v->Add("Area", "", "", "", "m2", VariableTypes::ForOutput);
  p->Save();
  p->CheckSyntax();
  ASSERT_TRUE(p->SyntaxOK());
  v->Item("Width")->SetValue(4);
  v->Item("Height")->SetValue(2.5);
  ASSERT_EQ(p->Run(), 0);
  EXPECT_EQ(v->Item("Area")->Value(), 10);
}

TEST(Road, InputsAndOutputsAreNeededToPassTheCheck) {
  ProgramFolder folder;
  folder.AddProgram("OnlyIn", {{"A", 0}}, StoredCode("", "", {{"A", 0}}), true);
  folder.AddProgram("None", {}, StoredCode("", "", {}), true);
  RecordingPresenter boxes;
  Ref<CalcPrograms> programs = MakeRef<RedovoDedediravo>()->CalcPrograms();
  for (const char* name : {"OnlyIn", "None"}) {
    SCOPED_TRACE(name);
    Ref<CalcProgram> p = programs->Item(name);
    ASSERT_TRUE(p->SyntaxOK());  // as stored
    p->CheckSyntax();
    EXPECT_FALSE(p->SyntaxOK());
    boxes.Clear();
    EXPECT_ZUV_ERROR(p->Run(), errSyntaxNotChecked, "CalcProgram:Run Method");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text.rfind("Error #  0 was generated by CalcProgram:Run Method\r", 0),
              0u);
  }
}

TEST(Road, BadCodeFailsTheCheck) {
  ProgramFolder folder;
  const std::vector<GeneratedVariable> vars = {{"A", 0}, {"B", 1}};
  folder.AddProgram("Broken", {{"A", 0}, {"B", 1}}, StoredCode("B = (A +\r\n", "", vars));
  folder.AddProgram("Undeclared", {{"A", 0}, {"B", 1}}, StoredCode("B = Zed\r\n", "", vars));
  Ref<CalcPrograms> programs = MakeRef<RedovoDedediravo>()->CalcPrograms();
  for (const char* name : {"Broken", "Undeclared"}) {
    SCOPED_TRACE(name);
    Ref<CalcProgram> p = programs->Item(name);
    p->CheckSyntax();
    EXPECT_FALSE(p->SyntaxOK());
  }
}

TEST(Road, FailedMacroReturnsOneAndTheNextRunWorks) {
  ProgramFolder folder;
  const std::vector<GeneratedVariable> vars = {{"A", 0}, {"B", 1}};
  folder.AddProgram("Divide", {{"A", 0}, {"B", 1}}, StoredCode("B = 1 / A\r\n", "", vars));
  RecordingPresenter boxes;
  Ref<CalcProgram> p = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("Divide");
  p->CheckSyntax();
  ASSERT_TRUE(p->SyntaxOK());
  p->ProgramVariables()->Item("A")->SetValue(0);
  EXPECT_EQ(p->Run(), 1);
  ASSERT_EQ(boxes.Count(), 2);
  EXPECT_EQ(boxes.Boxes()[0].text.rfind("Error #  11 was generated by sax:Run Method\r", 0), 0u);
  EXPECT_EQ(boxes.Boxes()[0].title, kErrorBoxTitle);
  EXPECT_EQ(boxes.Last().text, "Returning 1 from CalcProgram:Run ");
  EXPECT_EQ(boxes.Last().title, kComponentCaption);
  p->ProgramVariables()->Item("A")->SetValue(4);
  EXPECT_EQ(p->Run(), 0);
  EXPECT_EQ(p->ProgramVariables()->Item("B")->Value(), 0.25);
}

TEST(Road, UserSubsAndTheExtensionObjectAreReachable) {
  ProgramFolder folder;
  const std::vector<GeneratedVariable> vars = {{"X", 0}, {"Y", 1}, {"Z", 1}};
  folder.AddProgram("Subs", {{"X", 0}, {"Y", 1}, {"Z", 1}},
                    StoredCode("Y = Twice(X)\r\nZ = Log10(100) + Len(Version)\r\n",
                               "Function Twice(v As Double) As Double\r\nTwice = 2 * v\r\n"
                               "End Function\r\n",
                               vars));
  Ref<CalcProgram> p = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("Subs");
  p->CheckSyntax();
  ASSERT_TRUE(p->SyntaxOK());
  p->ProgramVariables()->Item("X")->SetValue(21);
  ASSERT_EQ(p->Run(), 0);
  EXPECT_EQ(p->ProgramVariables()->Item("Y")->Value(), 42);
  EXPECT_EQ(p->ProgramVariables()->Item("Z")->Value(), 7.0);  // 2 + Len("1.0.0")
}

TEST(Road, VariablesAddedAfterLoadingNeverOverrunTheArrays) {
  ProgramFolder folder;
  const std::vector<GeneratedVariable> vars = {{"A", 0}, {"B", 1}};
  folder.AddProgram("Grow", {{"A", 0}, {"B", 1}}, StoredCode("B = A + 1\r\n", "", vars));
  RecordingPresenter boxes;
  Ref<CalcProgram> p = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("Grow");
  p->CheckSyntax();
  Ref<ProgramVariables> v = p->ProgramVariables();
  v->Add("C", "", "", "", "", VariableTypes::forinput);
  v->Add("D", "", "", "", "", VariableTypes::ForOutput);
  v->Item("D")->SetValue(5);
  v->Item("A")->SetValue(1);
  ASSERT_EQ(p->Run(), 0);  // the loaded code still knows A and B only
  EXPECT_EQ(v->Item("B")->Value(), 2);
  EXPECT_EQ(v->Item("D")->Value(), 0);  // no slot filled for it by the loaded code
  EXPECT_EQ(p->InputArray().size(), 2u);
  EXPECT_EQ(p->OutputArray().size(), 2u);
  EXPECT_EQ(boxes.Count(), 0);
}

TEST(Road, TransfersFollowVariablesChangedBetweenRuns) {
  ProgramFolder folder;
  const std::vector<GeneratedVariable> vars = {{"A", 0}, {"K", 2}, {"B", 1}};
  folder.AddProgram("Turn", {{"A", 0}, {"K", 2}, {"B", 1}}, StoredCode("B = A + 1\r\n", "", vars));
  RecordingPresenter boxes;
  Ref<CalcProgram> p = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("Turn");
  p->CheckSyntax();
  Ref<ProgramVariables> v = p->ProgramVariables();
  v->Item("A")->SetValue(1);
  ASSERT_EQ(p->Run(), 0);
  EXPECT_EQ(v->Item("B")->Value(), 2);

  // K becomes an output too: the code is generated again, so each output keeps its own value.
  v->Item("K")->SetVariableType(VariableTypes::ForOutput);
  v->Item("B")->SetValue(0);
  v->Item("A")->SetValue(4);
  ASSERT_EQ(p->Run(), 0);
  EXPECT_EQ(v->Item("B")->Value(), 5);
  EXPECT_EQ(v->Item("K")->Value(), 0);
  EXPECT_EQ(p->OutputArray().size(), 2u);

  // With A gone the code names an undeclared variable: the run fails.
  v->Remove(Variant("A"));
  EXPECT_EQ(p->Run(), 1);
  EXPECT_EQ(p->InputArray().size(), 0u);
  EXPECT_EQ(boxes.Last().text, "Returning 1 from CalcProgram:Run ");
}

TEST(Road, RunsThroughAnOpenEditorWindowByName) {
  testing::ScriptedWindowServer server;
  ProgramFolder folder;
  AddPump(folder);
  Ref<CalcProgram> pump = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("PumpPower");
  pump->ShowEditor();
  ASSERT_TRUE(pump->EditorVisible());
  Ref<ProgramVariables> variables = pump->ProgramVariables();
  SetInputs(*variables, 0.05, 30, 998, 0.7);
  pump->CheckSyntax();
  ASSERT_TRUE(pump->SyntaxOK());
  ASSERT_EQ(pump->Run(), 0);
  EXPECT_DOUBLE_EQ(variables->Item("Power")->Value(), Expected(0.05, 30, 998, 0.7));
  pump->HideEditor();
  SetInputs(*variables, 0.1, 10, 1000, 0.5);
  ASSERT_EQ(pump->Run(), 0);
  EXPECT_DOUBLE_EQ(variables->Item("Power")->Value(), Expected(0.1, 10, 1000, 0.5));
}

TEST(Road, WindowFailuresAreReportedOncePerLevel) {
  testing::ScriptedWindowServer server;
  ProgramFolder folder;
  AddPump(folder);
  RecordingPresenter boxes;
  Ref<CalcProgram> pump = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("PumpPower");
  pump->CheckSyntax();
  ASSERT_TRUE(pump->SyntaxOK());
  pump->ShowEditor();
  boxes.Clear();
  server.FailNext("IsSyntaxOK", 440);
  EXPECT_ZUV_ERROR(pump->CheckSyntax(), errUnknown, "CalcProgram:CheckSyntax Method");
  ASSERT_EQ(boxes.Count(), 2);
  EXPECT_EQ(
      boxes.Boxes()[0].text.rfind("Error #  440 was generated by sax:SyntaxOK Property Get\r", 0),
      0u);
  EXPECT_TRUE(pump->SyntaxOK());  // the flag keeps its value when the check fails
  boxes.Clear();
  server.FailNext("RunMain", 440);
  EXPECT_EQ(pump->Run(), 1);
  ASSERT_EQ(boxes.Count(), 2);
  EXPECT_NE(boxes.Boxes()[0].text.find("by sax:Run Method\r"), std::string::npos);
  EXPECT_EQ(boxes.Last().text, "Returning 1 from CalcProgram:Run ");
  pump->HideEditor();
}

TEST(Road, ClosingTheEditorLoadsTheEditedProgram) {
  testing::ScriptedWindowServer server;
  ProgramFolder folder;
  const std::vector<GeneratedVariable> vars = {{"A", 0}, {"B", 1}};
  folder.AddProgram("Edit", {{"A", 0}, {"B", 1}}, StoredCode("B = A + 1\r\n", "", vars));
  Ref<CalcProgram> p = MakeRef<RedovoDedediravo>()->CalcPrograms()->Item("Edit");
  p->ShowEditor();
  ASSERT_NE(server.Editor(), nullptr);
  server.Editor()->RaiseAddVariable("C", "", "", "", "", 1);
  server.Editor()->Type(StoredCode("B = A * 10\r\nC = -A\r\n", "", vars));
  server.Editor()->RaiseClosing();
  EXPECT_FALSE(p->EditorVisible());
  p->CheckSyntax();
  ASSERT_TRUE(p->SyntaxOK());
  p->ProgramVariables()->Item("A")->SetValue(2);
  ASSERT_EQ(p->Run(), 0);
  EXPECT_EQ(p->ProgramVariables()->Item("B")->Value(), 20);
  EXPECT_EQ(p->ProgramVariables()->Item("C")->Value(), -2);
  EXPECT_EQ(p->OutputArray().size(), 2u);
}

}  // namespace
}  // namespace zuv
