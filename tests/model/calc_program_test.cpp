#include "zuveza/calc_program.h"

#include <gtest/gtest.h>

#include "zuveza/calc_extension.h"
#include "zuveza/redovo_dedediravo.h"
#include "support/program_folder.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variables.h"
#include "support/recording_presenter.h"
#include "support/scripted_window_server.h"
#include "support/zuv_error_matchers.h"

namespace zuv {
namespace {

using testing::ProgramFolder;
using testing::RecordingPresenter;

constexpr char kNameLet[] = "CalcProgram:Name Property Let";
constexpr char kSave[] = "CalcProgram:Save Method";

struct Store {
  ProgramFolder folder;
  Ref<RedovoDedediravo> root = MakeRef<RedovoDedediravo>();
  Ref<CalcPrograms> Programs() { return root->CalcPrograms(); }
};

TEST(CalcProgram, NewProgramStartsEmpty) {
  Store s;
  Ref<CalcProgram> p = s.Programs()->Add();
  EXPECT_EQ(p->Name(), "Untitled");
  EXPECT_EQ(p->Description(), "");
  EXPECT_EQ(p->Code(), "");
  EXPECT_FALSE(p->SyntaxOK());
  EXPECT_TRUE(p->NewProgram());
  EXPECT_EQ(p->ProgramVariables()->Count(), 0);
  EXPECT_TRUE(p->InputArray().empty());
  EXPECT_TRUE(p->OutputArray().empty());
  EXPECT_TRUE(p->Ext());
  EXPECT_EQ(p->Parent().get(), s.Programs().get());
  EXPECT_FALSE(p->EditorVisible());
  EXPECT_EQ(p->Mode(), EngineModes::Stopped);
}

TEST(CalcProgram, NameCanBeSetOnlyOnANewProgramToAFreeName) {
  Store s;
  s.folder.AddProgram("Stored", {}, "");
  RecordingPresenter boxes;
  Ref<CalcProgram> fresh = s.Programs()->Add();
  EXPECT_ZUV_ERROR(fresh->SetName("Stored"), errCalcProgramExists, kNameLet);
  fresh->SetName("stored");  // names compare exactly
  EXPECT_EQ(fresh->Name(), "Untitled");
  Ref<CalcProgram> stored = s.Programs()->Item("Stored");
  EXPECT_ZUV_ERROR(stored->SetName("Other"), errReadOnly, kNameLet);
  EXPECT_EQ(stored->Name(), "Stored");
  EXPECT_EQ(boxes.Count(), 2);
}

TEST(CalcProgram, SaveWithoutNameWritesNothing) {
  Store s;
  RecordingPresenter boxes;
  Ref<CalcProgram> fresh = s.Programs()->Add();
  EXPECT_ZUV_ERROR(fresh->Save(), errNoNameSupplied, kSave);
  EXPECT_TRUE(fresh->NewProgram());
  EXPECT_EQ(boxes.Count(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(s.folder.Folder().Path()));
}

TEST(CalcProgram, SavedProgramIsStoredAndReadOnly) {
  Store s;
  Ref<CalcProgram> p = s.Programs()->Add();
  p->SetName("Pump");
  p->SetDescription("Pump power\r\nline two");
  p->SetCode("x = 1 ' ~ kept");
  p->ProgramVariables()->Add("Flow", "", "", "", "m3/s", VariableTypes::forinput);
  p->Save();
  EXPECT_EQ(p->Name(), "Pump");
  EXPECT_FALSE(p->NewProgram());
  EXPECT_EQ(s.folder.ProgramBytes("Pump"),
            "Pump~Pump power\r\nline two~0~1~Flow~~~~m3/s~0~x = 1 ' ~ kept");
  RecordingPresenter boxes;
  EXPECT_ZUV_ERROR(p->SetName("Other"), errReadOnly, kNameLet);
}

TEST(CalcProgram, FailedSaveLeavesTheProgramNewAndTheFolderEmpty) {
  struct Case {
    const char* name;
    const char* description;
    int32_t trapped;
  };
  const Case cases[] = {{"a/b", "", 52}, {"..", "", 52}, {"Tilde", "has ~ inside", 5}};
  Store s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPresenter boxes;
    Ref<CalcProgram> p = s.Programs()->Add();
    p->SetName(c.name);
    p->SetDescription(c.description);
    EXPECT_ZUV_ERROR(p->Save(), errUnknown, kSave);
    EXPECT_TRUE(p->NewProgram());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text.rfind("Error #  " + std::to_string(c.trapped) + " was", 0), 0u);
  }
  EXPECT_EQ(s.Programs()->Count(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(s.folder.Folder().Path()));
}

TEST(CalcProgram, NewProgramNeverReplacesAStoredFile) {
  Store s;
  Ref<CalcProgram> late = s.Programs()->Add();
  late->SetName("Taken");
  Ref<CalcProgram> early = s.Programs()->Add();
  early->SetName("Taken");
  early->SetCode("first");
  early->Save();
  RecordingPresenter boxes;
  late->SetCode("second");
  EXPECT_ZUV_ERROR(late->Save(), errCalcProgramExists, kSave);
  EXPECT_TRUE(late->NewProgram());
  EXPECT_EQ(boxes.Count(), 1);
  // A file of the same name in another letter case, made behind the collection's back.
  s.folder.AddProgram("CASE", {}, "theirs");
  Ref<CalcProgram> other = s.Programs()->Add();
  other->SetName("case");
  EXPECT_ZUV_ERROR(other->Save(), errCalcProgramExists, kSave);
  EXPECT_EQ(s.folder.ProgramBytes("CASE"),
            testing::ProgramFileBytes("CASE", "", false, {}, "theirs"));
  EXPECT_NE(s.folder.ProgramBytes("Taken").find("first"), std::string::npos);
}

TEST(CalcProgram, StoredProgramSizesItsArraysFromItsVariables) {
  Store s;
  s.folder.AddProgram("Five", {{"A", 0}, {"X", 1}, {"B", 0}, {"L", 2}, {"Y", 1}, {"C", 0}}, "code",
                      true);
  Ref<CalcProgram> p = s.Programs()->Item("Five");
  EXPECT_EQ(p->InputArray().size(), 3u);
  EXPECT_EQ(p->OutputArray().size(), 2u);
  EXPECT_TRUE(p->SyntaxOK());
  EXPECT_EQ(p->Code(), "code");
  p->SetCode("changed");
  EXPECT_TRUE(p->SyntaxOK());  // setting the code leaves the flag alone
}

TEST(CalcProgram, MissingFileFailsInitializeWithItsNumber) {
  Store s;
  s.folder.AddProgram("Vanishing", {}, "");
  Ref<CalcPrograms> programs = s.Programs();
  std::filesystem::remove(s.folder.Folder().Path() / "Vanishing.ucx");
  RecordingPresenter boxes;
  EXPECT_ZUV_ERROR(programs->Item("Vanishing"), errUnknown, "CalcPrograms:Item Property Get");
  ASSERT_EQ(boxes.Count(), 2);
  EXPECT_EQ(boxes.Boxes()[0].text.rfind(
                "Error #  53 was generated by CalcProgram:Initialize Method first\r", 0),
            0u);
}

TEST(CalcProgram, EditorMembersForwardToTheAdapter) {
  Store s;
  RecordingPresenter boxes;
  Ref<CalcProgram> p = s.Programs()->Add();
  // No window server: the adapter reports 429, then the program reports errUnknown.
  EXPECT_ZUV_ERROR(p->ShowEditor(), errUnknown, "CalcProgram:ShowEditor Method");
  ASSERT_EQ(boxes.Count(), 2);
  EXPECT_NE(boxes.Boxes()[0].text.find("by sax:ShowEditor Method\r"), std::string::npos);
  testing::ScriptedWindowServer server;
  p = s.Programs()->Add();
  p->SetEditorVisible(true);
  EXPECT_TRUE(p->EditorVisible());
  // The window keeps the run state it is given; any mode but Running sets it to Stopped.
  p->SetMode(EngineModes::Running);
  EXPECT_EQ(p->Mode(), EngineModes::Running);
  p->SetMode(static_cast<EngineModes>(7));
  EXPECT_EQ(p->Mode(), EngineModes::Stopped);
  p->HideEditor();
  EXPECT_FALSE(p->EditorVisible());
  // The engine keeps the run state it is given too; it does not keep a macro from running.
  p->SetMode(EngineModes::Running);
  EXPECT_EQ(p->Mode(), EngineModes::Running);
  p->SetMode(static_cast<EngineModes>(7));
  EXPECT_EQ(p->Mode(), EngineModes::Stopped);
}

}  // namespace
}  // namespace zuv
