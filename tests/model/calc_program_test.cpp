#include "zuveza/calc_program.h"

#include <gtest/gtest.h>

#include "store/program_lock.h"
#include "support/program_folder.h"
#include "support/recording_presenter.h"
#include "support/scripted_window_server.h"
#include "support/zuv_error_matchers.h"
#include "zuveza/calc_extension.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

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

// Optimistic concurrency: a save compares the file with what this object read or wrote last.
TEST(CalcProgram, SaveRefusesAFileChangedSinceItWasLoaded) {
  Store s;
  s.folder.AddProgram("P", {}, "original");
  Ref<CalcProgram> p = s.Programs()->Item("P");
  p->SetCode("mine");
  p->Save();  // nobody else wrote it: saved, and that content is now what p knows
  s.folder.AddProgram("P", {}, "theirs");
  RecordingPresenter boxes;
  p->SetCode("mine again");
  EXPECT_ZUV_ERROR(p->Save(), errUnknown, kSave);
  EXPECT_NE(boxes.Last().text.find("was changed by another process since it was loaded"),
            std::string::npos);
  EXPECT_EQ(s.folder.ProgramBytes("P"), testing::ProgramFileBytes("P", "", false, {}, "theirs"));
  std::filesystem::remove(s.folder.Folder().Path() / "P.ucx");
  p->Save();  // a file removed meanwhile is written anew
  EXPECT_NE(s.folder.ProgramBytes("P").find("mine again"), std::string::npos);
}

// Temporaries of killed saves go with the next save in the folder, unless a live save may own
// them (it holds its program's lock).
TEST(CalcProgram, SaveRemovesTemporariesOfKilledSaves) {
  Store s;
  const std::filesystem::path folder = s.folder.Folder().Path();
  for (const char* name : {".P.ucx.0123456789ab.tmp", ".Q.ucx.0123456789ab.tmp",
                           ".Busy.ucx.0123456789ab.tmp", ".notes.txt.0123456789ab.tmp"}) {
    s.folder.Folder().Write(name, "partial");
  }
  ProgramLock busy("Busy");
  Ref<CalcProgram> p = s.Programs()->Add();
  p->SetName("P");
  p->Save();
  EXPECT_FALSE(std::filesystem::exists(folder / ".P.ucx.0123456789ab.tmp"));
  EXPECT_FALSE(std::filesystem::exists(folder / ".Q.ucx.0123456789ab.tmp"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".Busy.ucx.0123456789ab.tmp"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".notes.txt.0123456789ab.tmp"));
}

// Loading reads the file and nothing more: code that does not compile, and variables whose
// generated names clash, leave the program readable, editable and savable.
TEST(CalcProgram, ProgramThatCannotCompileLoadsAndIsMended) {
  Store s;
  s.folder.AddProgram("Bad", {{"x", 0}, {"Outputs", 1}}, "y = = x", true);
  RecordingPresenter boxes;
  Ref<CalcProgram> p = s.Programs()->Item("Bad");
  EXPECT_EQ(p->Code(), "y = = x");
  EXPECT_EQ(p->Mode(), EngineModes::Stopped);
  EXPECT_EQ(boxes.Count(), 0);
  p->CheckSyntax();
  EXPECT_FALSE(p->SyntaxOK());
  p->ProgramVariables()->Remove(Variant("Outputs"));
  (void)p->ProgramVariables()->Add("y", "", "", "", "", VariableTypes::ForOutput);
  p->SetCode("y = x");
  p->CheckSyntax();
  EXPECT_TRUE(p->SyntaxOK());
  p->Save();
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
