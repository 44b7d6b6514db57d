#include <gtest/gtest.h>

#include "frame/trap.h"
#include "support/program_folder.h"
#include "support/recording_presenter.h"
#include "support/scripted_window_server.h"
#include "support/zuv_error_matchers.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv {
namespace {

using testing::ProgramFileBytes;
using testing::ProgramFolder;
using testing::RecordingPresenter;
using testing::ScriptedExplorerWindow;
using testing::ScriptedWindowServer;

using Log = std::vector<std::string>;

class ExplorerProtocol : public ::testing::Test {
 protected:
  // An open window keeps its owner alive: close what a test left open.
  ~ExplorerProtocol() override {
    IgnoreFailures([&] {
      if (server.Editor()) server.Editor()->RaiseClosing();
      if (server.Explorer()) server.Explorer()->RaiseClosing();
    });
  }

  void AddTwoPrograms() {
    folder.AddProgram("Pump", ProgramFileBytes("Pump", "Pump power", true, {}, ""));
    folder.AddProgram("Tank", ProgramFileBytes("Tank", "Tank level", false, {}, ""));
  }
  ScriptedExplorerWindow& Show() {
    root->ShowExplorer();
    EXPECT_NE(server.Explorer(), nullptr);
    return *server.Explorer();
  }

  ProgramFolder folder;
  RecordingPresenter boxes;
  ScriptedWindowServer server;
  Ref<RedovoDedediravo> root = MakeRef<RedovoDedediravo>();
};

TEST_F(ExplorerProtocol, ShowTwiceGivesOneWindow) {
  EXPECT_FALSE(root->ExplorerVisible());
  Show();
  root->ShowExplorer();
  root->SetExplorerVisible(true);
  EXPECT_TRUE(root->ExplorerVisible());
  EXPECT_EQ(server.Log(), (Log{"server.CreateExplorerWindow", "explorer.ShowExplorerWindow"}));
}

TEST_F(ExplorerProtocol, HideRefreshAndVisibleFalseDoNothingWhenClosed) {
  root->HideExplorer();
  root->RefreshDisplay();
  root->SetExplorerVisible(false);
  EXPECT_TRUE(server.Log().empty());
  EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ExplorerProtocol, HiddenExplorerStaysHeldUntilClosing) {
  ScriptedExplorerWindow& explorer = Show();
  root->RefreshDisplay();
  root->SetExplorerVisible(false);
  EXPECT_TRUE(root->ExplorerVisible());
  const auto record = server.Windows().back();
  explorer.RaiseClosing();
  EXPECT_FALSE(root->ExplorerVisible());
  EXPECT_FALSE(record->alive);
  EXPECT_EQ(record->calls,
            (Log{"ShowExplorerWindow", "RefreshExplorerWindow", "HideExplorerWindow"}));
}

TEST_F(ExplorerProtocol, ClosingRaisedInsideHideLeavesTheRootClosed) {
  server.SetClosingFollowsHide(true);
  Show();
  root->HideExplorer();
  EXPECT_FALSE(root->ExplorerVisible());
  EXPECT_EQ(server.LiveWindows(), 0);
  Show();  // and it opens again
  EXPECT_EQ(server.Windows().size(), 2u);
}

TEST_F(ExplorerProtocol, WindowClosedWhileShownTakesNoSelfReference) {
  const int64_t before = RefCounted::LiveObjects();
  server.DuringNext("ShowExplorerWindow", [&] { server.Explorer()->RaiseClosing(); });
  root->ShowExplorer();
  EXPECT_FALSE(root->ExplorerVisible());
  EXPECT_EQ(server.LiveWindows(), 0);
  root.reset();
  EXPECT_EQ(RefCounted::LiveObjects(), before - 1);
}

TEST_F(ExplorerProtocol, EnumerateProgramsListsTheCollection) {
  ScriptedExplorerWindow& explorer = Show();
  EXPECT_EQ(explorer.RaiseEnumeratePrograms(Variant("as it came")), Variant("as it came"));

  AddTwoPrograms();  // a fresh collection lists them: none is held between events
  const Variant list = explorer.RaiseEnumeratePrograms();
  const VariantArray& rows = list.AsArray();
  ASSERT_EQ(rows.Bound(1).upper, 2);
  EXPECT_EQ(rows.Bound(2).upper, 3);
  Ref<CalcPrograms> programs = root->CalcPrograms();
  for (int32_t i = 1; i <= 2; ++i) {
    Ref<CalcProgram> p = programs->Item(Variant(i));
    EXPECT_EQ(rows.At({i, 1}), Variant(p->Name()));
    EXPECT_EQ(rows.At({i, 2}), Variant(p->Description()));
    EXPECT_EQ(rows.At({i, 3}), Variant(p->SyntaxOK()));
  }
  EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ExplorerProtocol, DeleteProgramRemovesExactlyThatFile) {
  AddTwoPrograms();
  ScriptedExplorerWindow& explorer = Show();
  explorer.RaiseDeleteProgram("Pump");
  EXPECT_FALSE(folder.HasProgram("Pump"));
  EXPECT_TRUE(folder.HasProgram("Tank"));
  EXPECT_EQ(server.Log().back(), "explorer.ShowExplorerWindow");  // no refresh

  EXPECT_ZUV_ERROR(explorer.RaiseDeleteProgram("tank"), errCalcProgramDoesNotExist,
                   "RedovoDedediravo:objExplorer_DeleteProgram Event");
  ASSERT_EQ(boxes.Count(), 2);  // the collection's, then the handler's
  EXPECT_NE(boxes.Boxes()[0].text.find("CalcPrograms:Remove Method"), std::string::npos);
  EXPECT_TRUE(folder.HasProgram("Tank"));
}

TEST_F(ExplorerProtocol, OpenAndCreateHandTheProgramToAnEditor) {
  AddTwoPrograms();
  ScriptedExplorerWindow& explorer = Show();
  explorer.RaiseOpenProgram("Tank");
  ASSERT_NE(server.Editor(), nullptr);
  EXPECT_EQ(server.Editor()->RaiseGetName(), "Tank");
  server.Editor()->RaiseClosing();

  EXPECT_ZUV_ERROR(explorer.RaiseOpenProgram("Missing"), errCalcProgramDoesNotExist,
                   "RedovoDedediravo:objExplorer_OpenProgram Event");
  EXPECT_EQ(boxes.Count(), 2);

  explorer.RaiseCreateNewProgram();
  testing::ScriptedEditorWindow* editor = server.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->RaiseGetName(), "Untitled");
  EXPECT_EQ(root->CalcPrograms()->Count(), 2);  // not listed before it is saved
  ASSERT_TRUE(editor->RaiseCheckName("Fresh"));
  editor->RaiseSave();
  EXPECT_EQ(server.Log().back(), "explorer.RefreshExplorerWindow");
  EXPECT_EQ(root->CalcPrograms()->Count(), 3);
  editor->RaiseClosing();
  EXPECT_EQ(server.LiveWindows(), 1);
}

TEST_F(ExplorerProtocol, FailingHandlersReportAfterTheInnerMembers) {
  AddTwoPrograms();
  folder.AddProgram("Zz", "Zz~~0~not a number~");  // damaged
  ScriptedExplorerWindow& explorer = Show();

  server.FailNext("CreateEditorWindow", errCantCreateObject);
  EXPECT_ZUV_ERROR(explorer.RaiseCreateNewProgram(), errUnknown,
                   "RedovoDedediravo:objExplorer_CreateNewProgram Event");
  ASSERT_EQ(boxes.Count(), 3);  // adapter, program, handler
  EXPECT_NE(boxes.Boxes()[0].text.find("sax:ShowEditor Method"), std::string::npos);
  EXPECT_NE(boxes.Boxes()[1].text.find("CalcProgram:ShowEditor Method"), std::string::npos);

  // The damaged program fails its row; the rows before it are filled, the rest stay empty.
  boxes.Clear();
  Variant list;
  EXPECT_ZUV_ERROR(root->objExplorer_EnumeratePrograms(list), errUnknown,
                   "RedovoDedediravo:objExplorer_EnumeratePrograms Event");
  ASSERT_TRUE(list.IsArray());
  const VariantArray& rows = list.AsArray();
  ASSERT_EQ(rows.Bound(1).upper, 3);
  int32_t damaged = 0;
  for (int32_t i = 1; i <= 3 && damaged == 0; ++i) {
    if (rows.At({i, 1}).IsEmpty()) damaged = i;
  }
  ASSERT_NE(damaged, 0);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(rows.At({i, 1}).IsEmpty(), i >= damaged) << i;
}

TEST_F(ExplorerProtocol, FailedCreationLeavesTheExplorerClosed) {
  SetWindowServer(nullptr);  // no window server reachable
  EXPECT_ZUV_ERROR(root->ShowExplorer(), errCantCreateObject,
                   "RedovoDedediravo:ShowExplorer Method");
  EXPECT_FALSE(root->ExplorerVisible());
  boxes.Clear();
  EXPECT_ZUV_ERROR(root->SetExplorerVisible(true), errCantCreateObject,
                   "RedovoDedediravo:ExplorerVisible Property Let");
  ASSERT_EQ(boxes.Count(), 2);  // one box per trapping level
  const std::string text = ErrorText(errCantCreateObject);
  EXPECT_EQ(boxes.Boxes()[1].text,
            "Error #  429 was generated by RedovoDedediravo:ExplorerVisible Property Let\r" + text +
                text);
  SetWindowServer(&server);
}

TEST_F(ExplorerProtocol, FailedShowHoldsTheWindowWithoutSelfReference) {
  const int64_t before = RefCounted::LiveObjects();
  server.FailNext("ShowExplorerWindow", 440);
  EXPECT_ZUV_ERROR(root->ShowExplorer(), 440, "RedovoDedediravo:ShowExplorer Method");
  EXPECT_TRUE(root->ExplorerVisible());
  EXPECT_EQ(server.LiveWindows(), 1);
  root.reset();  // no self-reference: the root ends and releases the window
  EXPECT_EQ(server.LiveWindows(), 0);
  EXPECT_EQ(RefCounted::LiveObjects(), before - 1);
}

TEST_F(ExplorerProtocol, OpenExplorerKeepsAReleasedRootUntilClosing) {
  AddTwoPrograms();
  const int64_t before = RefCounted::LiveObjects();
  Show();
  root.reset();
  ScriptedExplorerWindow* explorer = server.Explorer();
  ASSERT_NE(explorer, nullptr);
  EXPECT_EQ(explorer->RaiseEnumeratePrograms().AsArray().Bound(1).upper, 2);
  explorer->RaiseDeleteProgram("Tank");
  EXPECT_FALSE(folder.HasProgram("Tank"));
  explorer->RaiseClosing();
  EXPECT_EQ(server.LiveWindows(), 0);
  EXPECT_EQ(RefCounted::LiveObjects(), before - 1);  // the root went with the last count
  EXPECT_EQ(boxes.Count(), 0);
}

}  // namespace
}  // namespace zuv
