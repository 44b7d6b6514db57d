#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/sax.h"
#include "frame/trap.h"
#include "support/program_folder.h"
#include "support/recording_presenter.h"
#include "support/scripted_window_server.h"
#include "support/zuv_error_matchers.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv {
namespace {

using testing::ProgramFileBytes;
using testing::ProgramFolder;
using testing::RecordingPresenter;
using testing::ScriptedEditorWindow;
using testing::ScriptedWindowServer;

constexpr char kPumpCode[] = "Power = Flow * Head";

class EditorProtocol : public ::testing::Test {
 protected:
  EditorProtocol() {
    folder.AddProgram(
        "Pump",
        ProgramFileBytes("Pump", "Pump power", false,
                         {{"Flow", 0, "m3/s"}, {"Head", 0, "m"}, {"Power", 1, "kW"}}, kPumpCode));
    folder.AddProgram("Tank", ProgramFileBytes("Tank", "", false, {}, ""));
  }

  // A test that stops early leaves no program held by an open window.
  ~EditorProtocol() override {
    IgnoreFailures([&] {
      if (server.Editor()) server.Editor()->RaiseClosing();
    });
  }

  // Opens the editor of `program` and answers its window.
  ScriptedEditorWindow& Open(const Ref<CalcProgram>& program) {
    program->ShowEditor();
    EXPECT_NE(server.Editor(), nullptr);
    return *server.Editor();
  }
  Ref<CalcProgram> Pump() { return root->CalcPrograms()->Item(Variant("Pump")); }

  ScriptedWindowServer server;
  ProgramFolder folder;
  RecordingPresenter boxes;
  Ref<RedovoDedediravo> root = MakeRef<RedovoDedediravo>();
};

TEST_F(EditorProtocol, ShownWindowFetchesItsCopyThroughTheEvents) {
  Ref<CalcProgram> pump = Pump();
  ScriptedEditorWindow& editor = Open(pump);
  EXPECT_TRUE(pump->EditorVisible());
  EXPECT_EQ(server.Log(),
            (std::vector<std::string>{"server.CreateEditorWindow", "editor.ShowEditorWindow"}));
  EXPECT_TRUE(editor.Code().starts_with("Option Explicit\r\nPublic Sub Main()\r\n"));
  EXPECT_NE(editor.Code().find("\r\nPower = Flow * Head'---"), std::string::npos);
  EXPECT_TRUE(editor.HiddenCode().starts_with("Private dblFlow As Double\r\n"));
  EXPECT_EQ(editor.Prototypes().AsArray().Bound(1).upper, 9);
  EXPECT_EQ(editor.RaiseGetName(), "Pump");
  EXPECT_FALSE(editor.RaiseGetNewProgram());
  EXPECT_EQ(editor.RaiseGetDescription(), "Pump power");
  EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(EditorProtocol, WindowClosedWhileShownLeavesEngineMode) {
  Ref<CalcProgram> pump = Pump();
  server.DuringNext("ShowEditorWindow", [&] { server.Editor()->RaiseClosing(); });
  pump->ShowEditor();
  EXPECT_FALSE(pump->EditorVisible());
  EXPECT_EQ(server.LiveWindows(), 0);
  EXPECT_EQ(boxes.Count(), 0);
  const int64_t before = RefCounted::LiveObjects();
  pump.reset();  // no count is left behind on the program
  EXPECT_LT(RefCounted::LiveObjects(), before);
}

TEST_F(EditorProtocol, CheckNameTriesTheNameOnTheProgram) {
  Ref<CalcProgram> fresh = root->CalcPrograms()->Add();
  ScriptedEditorWindow& editor = Open(fresh);
  EXPECT_TRUE(editor.RaiseGetNewProgram());

  EXPECT_FALSE(editor.RaiseCheckName("Tank"));  // another stored program's name
  ASSERT_EQ(boxes.Count(), 1);                  // only the program's own report
  EXPECT_NE(boxes.Last().text.find("CalcProgram:Name Property Let"), std::string::npos);

  EXPECT_TRUE(editor.RaiseCheckName("Fresh"));  // accepted and set in one step
  EXPECT_EQ(editor.RaiseGetName(), "Untitled");
  editor.RaiseSave();
  EXPECT_EQ(editor.RaiseGetName(), "Fresh");
  EXPECT_TRUE(folder.HasProgram("Fresh"));

  boxes.Clear();
  EXPECT_FALSE(editor.RaiseCheckName("Other"));  // a saved program keeps its name
  EXPECT_EQ(boxes.Count(), 1);
  EXPECT_EQ(fresh->Name(), "Fresh");
}

TEST_F(EditorProtocol, LetNameRefusedEndsWithoutASecondReport) {
  Ref<CalcProgram> fresh = root->CalcPrograms()->Add();
  ScriptedEditorWindow& editor = Open(fresh);
  editor.RaiseLetName("Pump");
  EXPECT_EQ(boxes.Count(), 1);
  editor.RaiseLetName("Other");
  editor.RaiseSave();
  EXPECT_EQ(fresh->Name(), "Other");
  EXPECT_FALSE(folder.HasProgram("Untitled"));
}

TEST_F(EditorProtocol, EnumerateVariablesGivesTheTableInCollectionOrder) {
  Ref<CalcProgram> pump = Pump();
  ScriptedEditorWindow& editor = Open(pump);
  pump->ProgramVariables()->Item(Variant("Head"))->SetDescription("Pump head");
  const Variant table = editor.RaiseEnumerateVariables(Variant("untouched"));
  const VariantArray& rows = table.AsArray();
  ASSERT_EQ(rows.Dimensions(), 2);
  EXPECT_EQ(rows.Bound(1).lower, 1);
  EXPECT_EQ(rows.Bound(1).upper, 3);
  EXPECT_EQ(rows.Bound(2).lower, 1);
  EXPECT_EQ(rows.Bound(2).upper, 6);
  EXPECT_EQ(rows.At({1, 1}), Variant("Flow"));
  EXPECT_EQ(rows.At({2, 2}), Variant("Pump head"));
  EXPECT_EQ(rows.At({3, 5}), Variant("kW"));
  EXPECT_EQ(rows.At({3, 6}), Variant(int32_t{1}));
  EXPECT_EQ(rows.At({1, 6}), Variant(int32_t{0}));

  editor.RaiseClearVariables();
  EXPECT_EQ(editor.RaiseEnumerateVariables(Variant("untouched")), Variant("untouched"));
}

TEST_F(EditorProtocol, AddVariableMapsTheTypeAndAppends) {
  Ref<CalcProgram> fresh = root->CalcPrograms()->Add();
  ScriptedEditorWindow& editor = Open(fresh);
  const struct {
    int16_t given;
    VariableTypes stored;
  } cases[] = {{0, VariableTypes::forinput},
               {1, VariableTypes::ForOutput},
               {2, VariableTypes::Other},
               {5, VariableTypes::forinput},
               {-1, VariableTypes::forinput}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "V" + std::to_string(++n);
    editor.RaiseAddVariable(name, "d", "1.5", "p", "u", c.given);
    Ref<ProgramVariable> v = fresh->ProgramVariables()->Item(Variant(n));
    EXPECT_EQ(v->Name(), name);
    EXPECT_EQ(v->VariableType(), c.stored) << c.given;
    EXPECT_EQ(v->Description(), "d");
    EXPECT_EQ(v->Default(), "1.5");
    EXPECT_EQ(v->Parameter(), "p");
    EXPECT_EQ(v->UnitOfMeasure(), "u");
    EXPECT_EQ(v->Value(), 0.0);
  }
  EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(EditorProtocol, AddVariableWithATakenNameFailsTheEvent) {
  Ref<CalcProgram> pump = Pump();
  ScriptedEditorWindow& editor = Open(pump);
  EXPECT_ZUV_ERROR(editor.RaiseAddVariable("FLOW", "", "", "", "", 0), errProgramVariableExists,
                   "sax:objEditor_AddVariable Event");
  ASSERT_EQ(boxes.Count(), 2);  // the collection's, then the handler's
  EXPECT_TRUE(boxes.Boxes()[1].text.starts_with(
      "Error # -2147220500 was generated by sax:objEditor_AddVariable Event\r"));
  EXPECT_EQ(pump->ProgramVariables()->Count(), 3);
}

TEST_F(EditorProtocol, ClearAndAddRebuildTheSetInEventOrder) {
  Ref<CalcProgram> pump = Pump();
  ScriptedEditorWindow& editor = Open(pump);
  editor.RaiseClearVariables();
  for (const char* name : {"Power", "Flow", "Head"}) {
    editor.RaiseAddVariable(name, "", "", "", "", name[0] == 'P' ? 1 : 0);
  }
  const Variant table = editor.RaiseEnumerateVariables();
  EXPECT_EQ(table.AsArray().At({1, 1}), Variant("Power"));
  EXPECT_EQ(table.AsArray().At({3, 1}), Variant("Head"));
}

TEST_F(EditorProtocol, HiddenCodeAndPrototypesFollowOnlyTheLastRebuild) {
  Ref<CalcProgram> pump = Pump();
  ScriptedEditorWindow& editor = Open(pump);
  editor.RaiseAddVariable("Speed", "", "", "", "rpm", 0);
  EXPECT_EQ(editor.RaiseGetHiddenCode().find("dblSpeed"), std::string::npos);
  EXPECT_EQ(editor.RaiseEnumeratePrototypes().AsArray().Bound(1).upper, 9);

  const std::string code = editor.RaiseGetCode();
  EXPECT_NE(code.find("'   Input: \tSpeed\r\n"), std::string::npos);
  EXPECT_NE(editor.RaiseGetHiddenCode().find("Private dblSpeed As Double\r\n"), std::string::npos);
  const Variant prototypes = editor.RaiseEnumeratePrototypes(Variant("old"));
  EXPECT_EQ(prototypes.AsArray().Bound(1).upper, 11);
  EXPECT_EQ(prototypes.AsArray().At({7, 1}), Variant("Function GetSpeed() As Double"));
  EXPECT_EQ(prototypes.AsArray().At({11, 2}), Variant("Main"));
}

TEST_F(EditorProtocol, LetCodeStoresTheTextAndLeavesTheFlag) {
  Ref<CalcProgram> pump = Pump();
  ScriptedEditorWindow& editor = Open(pump);
  editor.RaiseLetSyntaxOK(true);
  EXPECT_TRUE(pump->SyntaxOK());
  std::string visible = editor.RaiseGetCode();
  visible.insert(visible.find("Power = Flow"), "Power = 0\r\n");
  editor.Type(visible);
  EXPECT_EQ(pump->Code(), visible);
  EXPECT_TRUE(pump->SyntaxOK());
  EXPECT_EQ(editor.RaiseGetCode(), visible);  // feeding the visible code back changes nothing
  editor.RaiseLetSyntaxOK(false);
  EXPECT_FALSE(pump->SyntaxOK());
  editor.RaiseLetDescription("New text");
  EXPECT_EQ(pump->Description(), "New text");
}

TEST_F(EditorProtocol, SaveOfAnUnnamedProgramFailsTheEventWithOneBoxPerLevel) {
  Ref<CalcProgram> fresh = root->CalcPrograms()->Add();
  ScriptedEditorWindow& editor = Open(fresh);
  EXPECT_ZUV_ERROR(editor.RaiseSave(), errNoNameSupplied, "sax:objEditor_Save Event");
  ASSERT_EQ(boxes.Count(), 2);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "Error #  0 was generated by CalcProgram:Save Method\r"
            "A name must be supplied before saving.");
  EXPECT_EQ(boxes.Boxes()[1].text,
            "Error # -2147220494 was generated by sax:objEditor_Save Event\r"
            "A name must be supplied before saving.A name must be supplied before saving.");
  EXPECT_TRUE(fresh->EditorVisible());  // the window stays open
}

TEST_F(EditorProtocol, ClosingReleasesTheWindowAndSavesNothing) {
  const std::string stored = folder.ProgramBytes("Pump");
  Ref<CalcProgram> pump = Pump();
  ScriptedEditorWindow& editor = Open(pump);
  const auto record = server.Windows().back();
  editor.RaiseLetDescription("Changed");
  editor.RaiseClosing();
  EXPECT_FALSE(record->alive);  // released before the raise gave up its own hold
  EXPECT_EQ(server.Editor(), nullptr);
  EXPECT_FALSE(pump->EditorVisible());
  EXPECT_EQ(pump->Description(), "Changed");
  EXPECT_EQ(folder.ProgramBytes("Pump"), stored);
  EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(EditorProtocol, HostThatLetsGoKeepsTheOpenProgramUntilClosing) {
  const int64_t before = RefCounted::LiveObjects();
  {
    Ref<CalcProgram> pump = Pump();
    Open(pump);
  }
  root.reset();  // the host lets go of everything
  ScriptedEditorWindow* editor = server.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->RaiseGetName(), "Pump");  // the program lives through its window
  editor->RaiseAddVariable("Speed", "", "", "", "", 0);
  editor->RaiseClosing();
  EXPECT_EQ(server.LiveWindows(), 0);
  // Program, adapter, collection and finally the root are gone.
  EXPECT_EQ(RefCounted::LiveObjects(), before - 1);
  EXPECT_EQ(boxes.Count(), 0);
}

// An adapter without a program fails every handler that reaches the program, under the
// handler's own source text and with the trapped number.
TEST(EditorHandlers, ReportUnderTheirOwnSourceTexts) {
  RecordingPresenter boxes;
  Ref<sax> orphan = MakeRef<sax>();
  std::string text;
  bool flag = false;
  Variant table;
  int16_t type = 0;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"sax:objEditor_CheckName Event", [&] { orphan->objEditor_CheckName(text, flag); }},
      {"sax:objEditor_GetNewProgram Event", [&] { orphan->objEditor_GetNewProgram(flag); }},
      {"sax:objEditor_GetName Event", [&] { orphan->objEditor_GetName(text); }},
      {"sax:objEditor_LetName Event", [&] { orphan->objEditor_LetName(text); }},
      {"sax:objEditor_GetDescription Event", [&] { orphan->objEditor_GetDescription(text); }},
      {"objEditor_LetDescription Event", [&] { orphan->objEditor_LetDescription(text); }},
      {"sax:objEditor_GetCode Event", [&] { orphan->objEditor_GetCode(text); }},
      {"sax:objEditor_LetCode Event", [&] { orphan->objEditor_LetCode(text); }},
      {"sax:objEditor_LetSyntaxOK Event", [&] { orphan->objEditor_LetSyntaxOK(flag); }},
      {"sax:objEditor_Save Event", [&] { orphan->objEditor_Save(); }},
      {"sax:objEditor_ClearVariables Event", [&] { orphan->objEditor_ClearVariables(); }},
      {"sax:objEditor_EnumerateVariables Event",
       [&] { orphan->objEditor_EnumerateVariables(table); }},
      {"sax:objEditor_AddVariable Event",
       [&] { orphan->objEditor_AddVariable(text, text, text, text, text, type); }},
  };
  for (const auto& [source, raise] : cases) {
    SCOPED_TRACE(source);
    boxes.Clear();
    EXPECT_ZUV_ERROR(raise(), errObjectNotSet, source);
    ASSERT_GE(boxes.Count(), 2);  // the inner member's report first, then the handler's
    EXPECT_TRUE(boxes.Last().text.starts_with(std::string("Error #  91 was generated by ") +
                                              source + "\r"));
  }
  boxes.Clear();
  orphan->objEditor_GetHiddenCode(text);  // neither reaches the program
  orphan->objEditor_EnumeratePrototypes(table);
  orphan->objEditor_Closing();  // no window held: nothing to hide
  EXPECT_EQ(boxes.Count(), 0);
}

// Types `line` into the body of Main, as a user would in the window.
std::string WithBody(std::string visible, const std::string& line) {
  const std::string marker = "'-------------ADD YOUR CODE BELOW THIS LINE-----------------\r\n";
  visible.insert(visible.find(marker) + marker.size(), line + "\r\n");
  return visible;
}

int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST_F(EditorProtocol, NewProgramIsEditedRunSavedAndClosedThroughTheWindow) {
  Ref<CalcProgram> lift = root->CalcPrograms()->Add();
  ScriptedEditorWindow& editor = Open(lift);
  ASSERT_TRUE(editor.RaiseCheckName("Lift"));
  editor.RaiseLetDescription("Lifting energy");
  editor.RaiseClearVariables();
  editor.RaiseAddVariable("Mass", "Mass lifted", "1", "", "kg", 0);
  editor.RaiseAddVariable("Height", "", "", "", "m", 0);
  editor.RaiseAddVariable("Energy", "", "", "", "J", 1);
  editor.Refetch();  // the window shows the new variables
  editor.Type(WithBody(editor.Code(), "Energy = Mass * 9.81 * Height"));
  editor.Refetch();

  lift->CheckSyntax();  // answered by the window's own engine
  ASSERT_TRUE(lift->SyntaxOK());
  Ref<ProgramVariables> variables = lift->ProgramVariables();
  variables->Item(Variant("Mass"))->SetValue(2);
  variables->Item(Variant("Height"))->SetValue(10);
  ASSERT_EQ(lift->Run(), 0);
  EXPECT_DOUBLE_EQ(variables->Item(Variant("Energy"))->Value(), 196.2);
  EXPECT_EQ(Count(server.Log(), "editor.IsSyntaxOK"), 1);
  EXPECT_EQ(Count(server.Log(), "editor.CallProcedure"), 2);  // one per input, by name
  EXPECT_EQ(Count(server.Log(), "editor.RunMain"), 1);
  EXPECT_EQ(Count(server.Log(), "editor.EvaluateProcedure"), 1);

  editor.RaiseLetSyntaxOK(true);
  editor.RaiseSave();
  editor.RaiseClosing();
  EXPECT_FALSE(lift->EditorVisible());

  // Back in engine mode: the regenerated code runs without the window.
  const size_t calls = server.Log().size();
  variables->Item(Variant("Mass"))->SetValue(1);
  ASSERT_EQ(lift->Run(), 0);
  EXPECT_DOUBLE_EQ(variables->Item(Variant("Energy"))->Value(), 98.1);
  EXPECT_EQ(server.Log().size(), calls);

  variables.reset();
  lift.reset();
  Ref<CalcProgram> stored = root->CalcPrograms()->Item(Variant("Lift"));
  EXPECT_TRUE(stored->SyntaxOK());
  EXPECT_EQ(stored->Description(), "Lifting energy");
  EXPECT_EQ(stored->ProgramVariables()->Item(Variant(int32_t{1}))->Description(), "Mass lifted");
  EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(EditorProtocol, FailingWindowRunGivesOneAndBoxes) {
  Ref<CalcProgram> pump = Pump();
  ScriptedEditorWindow& editor = Open(pump);
  editor.RaiseLetSyntaxOK(true);
  Ref<ProgramVariables> variables = pump->ProgramVariables();
  variables->Item(Variant("Flow"))->SetValue(2);
  variables->Item(Variant("Power"))->SetValue(42);
  server.FailNext("RunMain", 440);
  EXPECT_EQ(pump->Run(), 1);
  // The inputs went into the window before the failure; the outputs were never read back.
  std::string get_flow = "GetFlow";
  EXPECT_EQ(editor.EvaluateProcedure(get_flow), 2);
  EXPECT_EQ(variables->Item(Variant("Power"))->Value(), 42);
  ASSERT_EQ(boxes.Count(), 2);
  EXPECT_TRUE(boxes.Boxes()[0].text.starts_with("Error #  440 was generated by sax:Run Method\r"))
      << boxes.Boxes()[0].text;
  EXPECT_EQ(boxes.Boxes()[1].text, "Returning 1 from CalcProgram:Run ");
  EXPECT_TRUE(pump->EditorVisible());
}

}  // namespace
}  // namespace zuv
