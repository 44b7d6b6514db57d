#include "store/program_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/stored_program.h"
#include "platform/file_size_limit.h"
#include "store/store_folder.h"
#include "support/recording_presenter.h"
#include "support/zuv_error_matchers.h"
#include "zuveza/error_numbers.h"
#include "zuveza/program_variables.h"

namespace zuv {
namespace {

using namespace std::string_literals;
using testing::FileSizeLimit;
using testing::RecordingPresenter;
using testing::StoreFolder;

struct Var {
  std::string name, description, default_text, parameter, unit;
  VariableTypes type = VariableTypes::forinput;
};

Ref<ProgramVariables> Variables(const std::vector<Var>& vars) {
  auto variables = MakeRef<ProgramVariables>();
  variables->Initialize(nullptr, nullptr);
  for (const Var& v : vars) {
    variables->Add(v.name, v.description, v.default_text, v.parameter, v.unit, v.type);
  }
  return variables;
}

void Write(const std::string& name, const std::string& description, bool syntax_ok,
           const std::vector<Var>& vars, const std::string& code) {
  WriteProgramFile(name, description, syntax_ok, *Variables(vars), code);
}

StoredProgram Read(const std::string& name, Ref<ProgramVariables>& variables) {
  variables = MakeRef<ProgramVariables>();
  return ReadProgramFile(name, nullptr, *variables);
}

std::vector<std::string> SortedNames() {
  std::vector<std::string> names = ListProgramNames();
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ProgramFile, WritesTheExactBytesInTheFileCodePage) {
  StoreFolder store;
  Write("Flow calc", "Two\r\nlines \xC3\xA9", true,
        {{"Flow", "in", "1.5", "p", "m\xC2\xB3/h", VariableTypes::forinput},
         {"Rate", "", "", "", "", VariableTypes::ForOutput},
         {"Odd", "", "", "", "", static_cast<VariableTypes>(-7)}},
        "x = 1 ' ~ tilde\r\n\xE2\x82\xAC");
  EXPECT_EQ(store.Read("Flow calc.ucx"),
            "Flow calc~Two\r\nlines \xE9~1~3~"
            "Flow~in~1.5~p~m\xB3/h~0~"
            "Rate~~~~~1~"
            "Odd~~~~~-7~"
            "x = 1 ' ~ tilde\r\n\x80");
  EXPECT_EQ(store.Entries(), std::vector<std::string>{"Flow calc.ucx"});
}

TEST(ProgramFile, EmptyProgramIsItsHeaderAlone) {
  StoreFolder store;
  Write("Empty", "", false, {}, "");
  EXPECT_EQ(store.Read("Empty.ucx"), "Empty~~0~0~");
  Ref<ProgramVariables> variables;
  const StoredProgram program = Read("Empty", variables);
  EXPECT_EQ(program.description, "");
  EXPECT_FALSE(program.syntax_ok);
  EXPECT_EQ(program.code, "");
  EXPECT_EQ(variables->Count(), 0);
}

TEST(ProgramFile, ReadsBackWhatWasWritten) {
  StoreFolder store;
  const std::string code = "Sub Helper()\r\nEnd Sub ' a ~ stays\r\n~";
  auto written = Variables({{"Zeta", "last\r\nletter", "0", "", "kg", VariableTypes::ForOutput},
                            {"alpha", "", "", "x", "", VariableTypes::forinput},
                            {"Mid", "", "", "", "", VariableTypes::Other}});
  written->Item(Variant("Zeta"))->SetValue(3.0);
  WriteProgramFile("Round", "desc\r\nwith \xC3\xBC", true, *written, code);

  Ref<ProgramVariables> variables;
  const StoredProgram program = Read("Round", variables);
  EXPECT_EQ(program.description, "desc\r\nwith \xC3\xBC");
  EXPECT_TRUE(program.syntax_ok);
  EXPECT_EQ(program.code, code);
  ASSERT_EQ(variables->Count(), 3);
  for (int32_t i = 1; i <= 3; ++i) {
    Ref<ProgramVariable> a = written->Item(Variant(i));
    Ref<ProgramVariable> b = variables->Item(Variant(i));
    SCOPED_TRACE(a->Name());
    EXPECT_EQ(b->Name(), a->Name());
    EXPECT_EQ(b->Description(), a->Description());
    EXPECT_EQ(b->Default(), a->Default());
    EXPECT_EQ(b->Parameter(), a->Parameter());
    EXPECT_EQ(b->UnitOfMeasure(), a->UnitOfMeasure());
    EXPECT_EQ(b->VariableType(), a->VariableType());
    EXPECT_EQ(b->Value(), 0.0);  // values are not stored
  }
  // Saving what was loaded gives the same bytes.
  const std::string first = store.Read("Round.ucx");
  WriteProgramFile("Round", program.description, program.syntax_ok, *variables, program.code);
  EXPECT_EQ(store.Read("Round.ucx"), first);
}

TEST(ProgramFile, TheFileNameDecidesAndTheStoredNameIsDropped) {
  StoreFolder store;
  store.Write("Renamed.ucx", "Original~d~-1~0~code");
  Ref<ProgramVariables> variables;
  const StoredProgram program = Read("Renamed", variables);
  EXPECT_EQ(program.description, "d");
  EXPECT_TRUE(program.syntax_ok);
  EXPECT_EQ(program.code, "code");
  EXPECT_EQ(SortedNames(), std::vector<std::string>{"Renamed"});
}

TEST(ProgramFile, ShorterRewriteLeavesNoOldBytes) {
  StoreFolder store;
  Write("P", "a long description", true, {{"Flow", "", "", "", "", {}}}, std::string(5000, 'c'));
  Write("P", "", false, {}, "x");
  EXPECT_EQ(store.Read("P.ucx"), "P~~0~0~x");
}

TEST(ProgramFile, DamagedFilesFailTheLoadAndStayUnchanged) {
  std::string garbage;
  for (int i = 0; i < 600; ++i) garbage += static_cast<char>(i * 37 % 256);
  struct Case {
    const char* what;
    std::string bytes;
    int32_t number;
    const char* source;
    int boxes;
  };
  const Case cases[] = {
      {"empty file", "", errTypeMismatch, "", 0},
      {"flag no number", "N~d~yes~0~", errTypeMismatch, "", 0},
      {"cut before the flag", "N~d", errTypeMismatch, "", 0},
      {"count no number", "N~d~1~many~", errUnknown, "ProgramVariables:Initialize Method", 1},
      {"cut before the count", "N~d~1~", errUnknown, "ProgramVariables:Initialize Method", 1},
      {"type no number", "N~d~1~1~A~~~~~in~", errUnknown, "ProgramVariables:Initialize Method", 1},
      {"type beyond 16 bits", "N~d~1~1~A~~~~~32768~", errUnknown,
       "ProgramVariables:Initialize Method", 1},
      {"name twice", "N~d~1~2~A~~~~~0~a~~~~~1~", errUnknown, "ProgramVariables:Initialize Method",
       1},
      {"cut inside a record", "N~d~1~1~A~~", errUnknown, "ProgramVariables:Initialize Method", 1},
      {"bytes that are no text", garbage, errTypeMismatch, "", 0},
      {"NUL bytes", "N\0~d~\0~0~"s, errTypeMismatch, "", 0},
  };
  StoreFolder store;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.Write("Bad.ucx", c.bytes);
    RecordingPresenter boxes;
    Ref<ProgramVariables> variables;
    EXPECT_ZUV_ERROR(Read("Bad", variables), c.number, c.source);
    EXPECT_EQ(boxes.Count(), c.boxes);
    EXPECT_EQ(variables->Count(), 0);
    EXPECT_EQ(store.Read("Bad.ucx"), c.bytes);
  }
}

TEST(ProgramFile, FlagAndCountFieldsAcceptTheirTextForms) {
  StoreFolder store;
  struct Case {
    const char* bytes;
    bool syntax_ok;
    int32_t count;
  };
  const Case cases[] = {
      {"N~~1~0~", true, 0},
      {"N~~0~0~", false, 0},
      {"N~~ True ~0~", true, 0},
      {"N~~false~0~", false, 0},
      {"N~~-1~ 1 ~A~~~~~ 1~", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    store.Write("F.ucx", c.bytes);
    Ref<ProgramVariables> variables;
    EXPECT_EQ(Read("F", variables).syntax_ok, c.syntax_ok);
    EXPECT_EQ(variables->Count(), c.count);
  }
  Ref<ProgramVariables> variables;
  store.Write("F.ucx", "N~~0~1~A~~~~~ 1~");
  Read("F", variables);
  EXPECT_EQ(variables->Item(Variant(int32_t{1}))->VariableType(), VariableTypes::ForOutput);
}

TEST(ProgramFile, MissingFileFailsWith53AndCreatesNothing) {
  StoreFolder store;
  Ref<ProgramVariables> variables;
  EXPECT_ZUV_ERROR(Read("Missing", variables), errFileNotFound, "");
  EXPECT_ZUV_ERROR(OpenProgramFile("Missing"), errFileNotFound, "");
  EXPECT_TRUE(store.Entries().empty());
}

TEST(ProgramFile, LongFolderValueGivesTheSameFolderToSaveListAndLoad) {
  StoreFolder store;
  const auto deep = store.Root().Path() / std::string(100, 'd') / std::string(100, 'e');
  std::filesystem::create_directories(deep);
  const std::string prefix = deep.string() + "/";
  ASSERT_GT(prefix.size(), 143u);
  store.SetFolderValue(prefix);
  Write("Kept", "", true, {}, "code");
  EXPECT_TRUE(std::filesystem::exists(deep / "Kept.ucx"));
  EXPECT_EQ(SortedNames(), std::vector<std::string>{"Kept"});
  Ref<ProgramVariables> variables;
  EXPECT_EQ(Read("Kept", variables).code, "code");
  DeleteProgramFile("Kept");
  EXPECT_FALSE(std::filesystem::exists(deep / "Kept.ucx"));
}

TEST(ProgramFile, FailedRewriteKeepsTheStoredProgram) {
  StoreFolder store;
  Write("Flow", "stored", true, {}, "old code");
  const std::string stored = store.Read("Flow.ucx");
  {
    FileSizeLimit limit(4096);
    EXPECT_ZUV_ERROR(Write("Flow", "new", true, {}, std::string(1 << 20, 'x')), errDiskFull, "");
  }
  EXPECT_EQ(store.Read("Flow.ucx"), stored);
  EXPECT_EQ(store.Entries(), std::vector<std::string>{"Flow.ucx"});
}

TEST(ProgramFile, ListingShowsProgramsOnly) {
  StoreFolder store;
  Write("Flow", "", false, {}, "");
  Write("a.b", "", false, {}, "");
  Write("a..b", "", false, {}, "");
  store.Write(".Flow.ucx.0123456789ab.tmp", "left behind by a crash");
  store.Write("notes.txt", "");
  store.Write("Tab\tName.ucx", "");  // no program could be loaded by these names
  store.Write("caf\xE9.ucx", "");
  std::filesystem::create_directory(store.Folder() / "Folder.ucx");
  EXPECT_EQ(SortedNames(), (std::vector<std::string>{"Flow", "a..b", "a.b"}));
  ProgramFileListing listing = ListProgramFiles();
  std::sort(listing.unnamed.begin(), listing.unnamed.end());
  EXPECT_EQ(listing.unnamed, (std::vector<std::string>{"Tab\tName", "caf\xE9"}));
}

TEST(ProgramFile, ListingOfAMissingFolderIsEmpty) {
  StoreFolder store;
  store.SetFolderValue(store.Prefix() + "missing/");
  EXPECT_TRUE(ListProgramNames().empty());
  EXPECT_ZUV_ERROR(Write("Flow", "", false, {}, ""), errPathNotFound, "");
}

TEST(ProgramFile, FolderValueWithoutSeparatorRunsOnIntoTheFolderName) {
  StoreFolder store;
  store.SetFolderValue(store.Folder().string());
  Write("Flow", "", false, {}, "");
  EXPECT_TRUE(store.Root().Exists("programsFlow.ucx"));
}

TEST(ProgramFile, DefaultFolderWorksWithoutConfiguration) {
  StoreFolder store;
  store.RemoveSettings();
  Write("Flow", "d", false, {}, "code");
  const auto file =
      store.Root().Path() / "drives" / "c" / "vantix32" / "working" / "userprograms" / "Flow.ucx";
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(ListProgramNames(), std::vector<std::string>{"Flow"});
  Ref<ProgramVariables> variables;
  EXPECT_EQ(Read("Flow", variables).code, "code");
}

TEST(ProgramFile, TildeInADelimitedFieldIsRefusedByName) {
  struct Case {
    std::string description;
    Var variable;
    const char* message;
  };
  const Case cases[] = {
      {"a~b", {"Flow", "", "", "", "", {}}, "The program's description"},
      {"", {"Fl~ow", "", "", "", "", {}}, "The variable Fl~ow's name"},
      {"", {"Flow", "x~", "", "", "", {}}, "The variable Flow's description"},
      {"", {"Flow", "", "~", "", "", {}}, "The variable Flow's default"},
      {"", {"Flow", "", "", "~1", "", {}}, "The variable Flow's parameter"},
      {"", {"Flow", "", "", "", "m~s", {}}, "The variable Flow's unit of measure"},
  };
  StoreFolder store;
  Write("P", "stored", false, {}, "");
  const std::string stored = store.Read("P.ucx");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      Write("P", c.description, true, {c.variable}, "code ~ is fine");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), errInvalidCall);
      EXPECT_EQ(e.Description(),
                std::string(c.message) + " contains \"~\", which a program file cannot hold.");
    }
    EXPECT_EQ(store.Read("P.ucx"), stored);
  }
  EXPECT_ZUV_ERROR(Write("A~B", "", false, {}, ""), errInvalidCall, "");
  EXPECT_EQ(store.Entries(), std::vector<std::string>{"P.ucx"});
}

// Nothing outside Windows-1252 is stored as "?": every field refuses it, by name, before the
// file is touched.
TEST(ProgramFile, TextTheCodePageCannotHoldIsRefusedByField) {
  StoreFolder store;
  Write("P", "kept", false, {}, "");
  const std::string stored = store.Read("P.ucx");
  const std::string arrow = "\xE2\x86\x92";  // U+2192
  struct Case {
    std::string description;
    Var variable;
    std::string code;
    std::string field;
  };
  const Case cases[] = {
      {arrow, {"x", "", "", "", "", {}}, "", "The program's description"},
      {"", {"\xCE\xB1", "", "", "", "", {}}, "", "The variable \xCE\xB1's name"},
      {"", {"x", arrow, "", "", "", {}}, "", "The variable x's description"},
      {"", {"x", "", arrow, "", "", {}}, "", "The variable x's default"},
      {"", {"x", "", "", arrow, "", {}}, "", "The variable x's parameter"},
      {"", {"x", "", "", "", arrow, {}}, "", "The variable x's unit of measure"},
      {"", {"x", "", "", "", "", {}}, "' " + arrow, "The program's code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    try {
      Write("P", c.description, false, {c.variable}, c.code);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), errInvalidCall);
      const bool name = c.field.ends_with("name");
      EXPECT_EQ(e.Description(), c.field + " holds \"" + (name ? "\xCE\xB1" : arrow) +
                                     "\", which a program file (Windows-1252) cannot hold.");
    }
    EXPECT_EQ(store.Read("P.ucx"), stored);
  }
  EXPECT_ZUV_ERROR(Write("\xE6\x97\xA5", "", false, {}, ""), errInvalidCall, "");
  EXPECT_EQ(store.Entries(), std::vector<std::string>{"P.ucx"});
}

TEST(ProgramFile, TypeTheReaderCannotTakeIsRefused) {
  StoreFolder store;
  EXPECT_ZUV_ERROR(
      Write("P", "", false, {{"Big", "", "", "", "", static_cast<VariableTypes>(70000)}}, ""),
      errOverflow, "");
  EXPECT_TRUE(store.Entries().empty());
  Write("P", "", false, {{"Low", "", "", "", "", static_cast<VariableTypes>(-32768)}}, "");
  EXPECT_EQ(store.Read("P.ucx"), "P~~0~1~Low~~~~~-32768~");
}

TEST(ProgramFile, NamesThatAreNoFileNameNeverReachOutsideTheFolder) {
  StoreFolder store;
  store.Root().Write("secret.ucx", "outside");
  store.Write("x.ucx", "x~~0~0~");
  const std::string names[] = {
      "",      "a/b",   "a\\b",      "..",          "../secret", "..\\secret", "c:secret",
      "C:\\x", "a\0b"s, "tab\tname", "line\nbreak", "del\x7F",   "\xFF\xFE",   "."};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsProgramFileName(name));
    EXPECT_ZUV_ERROR(Write(name, "", false, {}, ""), errBadFileNameOrNumber, "");
    Ref<ProgramVariables> variables;
    EXPECT_ZUV_ERROR(Read(name, variables), errBadFileNameOrNumber, "");
    EXPECT_ZUV_ERROR(DeleteProgramFile(name), errBadFileNameOrNumber, "");
  }
  EXPECT_EQ(store.Root().Read("secret.ucx"), "outside");
  EXPECT_EQ(store.Entries(), std::vector<std::string>{"x.ucx"});
  for (const char* name :
       {"Flow", "Flow rate 2", ".hidden", "a.b", "a..b", "...", "Temp\xC3\xA9", "~"}) {
    EXPECT_TRUE(IsProgramFileName(name)) << name;
  }
}

TEST(ProgramFile, DeleteRemovesTheFile) {
  StoreFolder store;
  Write("Flow", "", false, {}, "");
  DeleteProgramFile("Flow");
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_ZUV_ERROR(DeleteProgramFile("Flow"), errFileNotFound, "");
}

TEST(ProgramFile, TextConversions) {
  struct WholeCase {
    const char* text;
    int32_t value;  // 0 with an error number below
    int32_t error;
  };
  const WholeCase whole[] = {
      {"12", 12, 0},
      {" -3\t", -3, 0},
      {"+4", 4, 0},
      {"-2147483648", INT32_MIN, 0},
      {"2147483648", 0, errOverflow},
      {"99999999999999999999", 0, errOverflow},
      {"", 0, errTypeMismatch},
      {"-", 0, errTypeMismatch},
      {"1.5", 0, errTypeMismatch},
      {"1 2", 0, errTypeMismatch},
      {"0x10", 0, errTypeMismatch},
      {"abc", 0, errTypeMismatch},
  };
  for (const WholeCase& c : whole) {
    SCOPED_TRACE(c.text);
    if (c.error == 0) {
      EXPECT_EQ(TextToWholeNumber(c.text), c.value);
    } else {
      EXPECT_ZUV_ERROR(TextToWholeNumber(c.text), c.error, "");
    }
  }
  EXPECT_EQ(TextToInteger("-32768"), -32768);
  EXPECT_ZUV_ERROR(TextToInteger("32768"), errOverflow, "");

  struct BoolCase {
    const char* text;
    bool value;
  };
  for (const BoolCase& c : {BoolCase{"1", true}, BoolCase{"0", false}, BoolCase{"-1", true},
                            BoolCase{" 2 ", true}, BoolCase{"0.0", false}, BoolCase{"0.5", true},
                            BoolCase{"TRUE", true}, BoolCase{"fAlSe", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToBoolean(c.text), c.value);
  }
  for (const char* text : {"", "yes", "nan", "inf", "1x", "True1"}) {
    SCOPED_TRACE(text);
    EXPECT_ZUV_ERROR(TextToBoolean(text), errTypeMismatch, "");
  }
}

}  // namespace
}  // namespace zuv
