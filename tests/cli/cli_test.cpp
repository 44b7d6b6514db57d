#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/cli_runner.h"
#include "engine/hidden_code.h"

namespace zuv {
namespace {

using testing::CliHost;
using testing::CliResult;

class Cli : public ::testing::Test {
 protected:
  CliResult NewPump(const CliHost& on) {
    const std::string code = on.Write("pump.txt", "' power\nPower = Flow * Head\n");
    return on.Run({"new", "Pump", "--code", code, "--description", "Pump power", "--var",
                   "Flow:input:m3/s:2:Volume flow", "--var", "Head:input:m", "--var",
                   "Power:output:kW"});
  }
  CliResult Ok(const std::vector<std::string>& args) {
    CliResult r = host.Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r;
  }
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(host.Programs().Path())) {
      files[entry.path().filename().string()] =
          host.Programs().Read(entry.path().filename().string());
    }
    return files;
  }

  CliHost host;
};

TEST_F(Cli, NewSavesAProgramThatShowsAndRuns) {
  CliResult created = NewPump(host);
  EXPECT_EQ(created.status, 0) << created.err;
  EXPECT_EQ(created.out, "Created Pump (syntax OK)\n");
  EXPECT_EQ(created.err, "");
  EXPECT_TRUE(host.Programs().Exists("Pump.ucx"));

  EXPECT_EQ(Ok({"show", "Pump"}).out,
            "Name: Pump\nDescription: Pump power\nSyntaxOK: True\nVariables: 3\n"
            "  name\ttype\tunit\tdefault\tparameter\tdescription\n"
            "  Flow\tinput\tm3/s\t2\t\tVolume flow\n"
            "  Head\tinput\tm\t\t\t\n"
            "  Power\toutput\tkW\t\t\t\n");
  EXPECT_EQ(Ok({"show", "Pump", "--code"}).out, "' power\r\nPower = Flow * Head\r\n");

  // Flow takes its default 2 when no --in gives it.
  EXPECT_EQ(Ok({"run", "Pump", "--in", "Head=3"}).out, "Power = 6 kW\n");
  EXPECT_EQ(Ok({"run", "Pump", "--in", "Flow=0.1", "--in", "Head=0.2"}).out,
            "Power = 0.02 kW\n");  // 15 significant digits hide the binary residue
  EXPECT_EQ(Ok({"run", "Pump", "--in", "Flow=1E10", "--in", "Head=-1e10"}).out,
            "Power = -1E+20 kW\n");
  EXPECT_EQ(Ok({"run", "Pump", "--in", "head=1.5", "--json"}).out,
            "{\n  \"program\": \"Pump\",\n  \"outputs\": [\n"
            "    {\"name\": \"Power\", \"value\": 3, \"unit\": \"kW\"}\n  ]\n}\n");
  EXPECT_EQ(Ok({"list"}).out, "Pump\tchecked\tPump power\n");
  EXPECT_EQ(Ok({"check", "Pump"}).out, "Pump: syntax OK\n");

  // A default that is no number gives 0, and the author is told so; a given value is silent.
  Ok({"add-var", "Pump", "--var", "Spare:input:-:two"});
  EXPECT_EQ(Ok({"run", "Pump", "--in", "Head=3"}).err,
            "zuveza run: note: the default \"two\" of Spare is no number, so Spare is 0\n");
  EXPECT_EQ(Ok({"run", "Pump", "--in", "Head=3", "--in", "Spare=1"}).err, "");
}

TEST_F(Cli, ShowPrintsTheGeneratedTextsAsTheEditorReceivesThem) {
  ASSERT_EQ(NewPump(host).status, 0);
  const GeneratedVariable variables[] = {{"Flow", 0}, {"Head", 0}, {"Power", 1}};
  const GeneratedCode expected = GenerateCode("' power\r\nPower = Flow * Head\r\n", variables);
  EXPECT_EQ(Ok({"show", "Pump", "--visible"}).out, expected.visible);
  EXPECT_EQ(Ok({"show", "Pump", "--hidden"}).out, expected.hidden);
  std::string table;
  for (const PrototypeRow& row : expected.prototypes)
    table += row.prototype + "\t" + row.key + "\r\n";
  EXPECT_EQ(Ok({"show", "Pump", "--prototypes"}).out, table);
  EXPECT_EQ(host.Run({"show", "Pump", "--visible", "--hidden"}).status, 2);
}

TEST_F(Cli, BadInputFailsClearlyAndChangesNothing) {
  ASSERT_EQ(NewPump(host).status, 0);
  host.Programs().Write("Bad.ucx", "Bad~~0~x~Flow~~~~~0~code");
  const std::string code = host.Write("code.txt", "Power = 1\n");
  const std::string arrow = host.Write("arrow.txt", "Power = 1\n' 1 \xE2\x86\x92 2\n");
  const auto before = Snapshot();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"run", "Missing"}, 1, "CalcPrograms:Item Property Get"},
      {{"run", "Missing"}, 1, "zuveza run: no program Missing in "},
      {{"run", "Missing"}, 1, "(zuveza list shows the stored ones)\n"},
      {{"run", "pump"}, 1, "(names count letter case: the stored one is Pump)\n"},
      {{"run", "a/b"}, 1, "zuveza run: \"a/b\" cannot name a program: it holds the path separator"},
      {{"show", "Bad"}, 1, ".ucx) is damaged: variable count \"x\" is not a number\n"},
      {{"new", "pUMP", "--code", code},
       1,
       "zuveza new: a program Pump is stored already; names that differ only in letter case cannot "
       "share a folder\n"},
      {{"new", "Pump", "--code", code}, 1, "zuveza new: a program Pump is stored already\n"},
      {{"new", "a\tb", "--code", code}, 1, "it holds the control character 9\n"},
      {{"run", "pump"}, 1, "The requested Program does not exist or cannot be located."},
      {{"run", "Pump", "--in", "Head=abc"}, 1, "\"abc\" is not a number"},
      {{"run", "Pump", "--in", "Head=1", "--in", "head=2"}, 2, "--in gives Head twice\n"},
      {{"run", "Pump", "--in", "Head=1,5"}, 1, "\"1,5\" is not a number"},
      {{"run", "Pump", "--in", "Head=1e400"}, 1, "\"1e400\" lies outside the range of a Double"},
      {{"run", "Pump", "--in", "Head=3", "--in", "Flow="}, 1, "\"\" is not a number"},
      {{"run", "Pump", "--in", "Power=1"},
       1,
       "Power is not an input variable of Pump (its type is output)"},
      {{"run", "Pump", "--in", "Speed=1"}, 1, "Pump has no variable Speed"},
      {{"run", "Pump", "--in", "Head"}, 2, "is not VAR=VALUE"},
      {{"run", "Pump", "--in"}, 2, "--in needs a value"},
      {{"show", "Bad"}, 1, "ProgramVariables:Initialize Method"},
      {{"show", "Pump", "--bogus"}, 2, "unknown option --bogus"},
      {{"show"}, 2, "missing program name"},
      {{"remove-var", "Pump"}, 2, "zuveza remove-var: missing variable names\n"},
      {{"export", "out.txt"}, 2, "zuveza export: missing program names\n"},
      {{"import"}, 2, "zuveza import: missing export file\n"},
      {{"new", "X", "--code", host.Scratch("none.txt")}, 1, "cannot read"},
      {{"new", "Pump", "--code", code}, 1, "CalcProgram:Name Property Let"},
      {{"new", "Y", "--code", code, "--var", "A:sideways"}, 2, "is not input, output or other"},
      {{"new", "Y", "--code", code, "--var", "Wid th:input"},
       2,
       "variable name \"Wid th\" is no Basic name: a letter, then letters, digits or _"},
      {{"add-var", "Pump", "--var", "2x:input"}, 2, "variable name \"2x\" is no Basic name"},
      {{"new", "Y"}, 2, "missing --code FILE"},
      // Program files are Windows-1252: what it cannot hold would be stored as "?".
      {{"new", "Y", "--code", arrow},
       1,
       "arrow.txt line 2 holds \"\xE2\x86\x92\", which a program file"},
      {{"new", "Y", "--code", code, "--description", "\xE4\xB8\xAD"}, 1, "the description holds"},
      {{"new", "Y", "--code", code, "--description", "\xE9"}, 1, "holds a byte that is not UTF-8"},
      {{"add-var", "Pump", "--var", "Speed:input:\xE2\x86\x92"}, 1, "--var Speed:input:"},
      {{"set-code", "Pump", "--code", arrow}, 1, "cannot hold"},
      {{"new", "../Escape", "--code", code}, 1, "Bad file name or number"},
      {{"add-var", "Pump", "--var", "FLOW:input"}, 1, "ProgramVariables:Add Method"},
      {{"remove-var", "Pump", "Head", "Nope"}, 1, "ProgramVariables:Remove Method"},
      {{"set-code", "Pump", "--code", host.Scratch("none.txt")}, 1, "cannot read"},
      {{"delete", "Missing"}, 1, "CalcPrograms:Remove Method"},
      {{"import", host.Scratch("none.txt"), "A"}, 1, "File not found"},
      {{"frobnicate"}, 2, "unknown command frobnicate"},
      {{"basic", host.Scratch("none.bas")}, 1, "zuveza basic: cannot read "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    const CliResult r = host.Run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  const CliResult list = host.Run({"list"});  // lists what loads, reports what does not
  EXPECT_EQ(list.status, 1);
  EXPECT_EQ(list.out,
            "Bad\tdamaged: variable count \"x\" is not a number\nPump\tchecked\tPump power\n");
  // The file is named before the component's boxes.
  const size_t named = list.err.find("zuveza: program Bad (file ");
  EXPECT_NE(named, std::string::npos) << list.err;
  EXPECT_LT(named, list.err.find("CalcPrograms:Item Property Get")) << list.err;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(std::filesystem::exists(host.Programs().Path().parent_path() / "Escape.ucx"));
}

TEST_F(Cli, MessagesOfTheComponentKeepTheBoxLayout) {
  const CliResult r = host.Run({"run", "Missing"});
  EXPECT_TRUE(r.err.starts_with(
      "ZuvezaVovozev Error: Error #  0 was generated by CalcPrograms:Item Property Get\n"
      "The requested Program does not exist or cannot be located.\nzuveza run: "))
      << r.err;
}

TEST_F(Cli, FailedChecksAndRunsExitWithOne) {
  ASSERT_EQ(NewPump(host).status, 0);
  const CliResult zero = host.Run({"run", "Pump", "--in", "Flow=1", "--in", "Head=0"});
  ASSERT_EQ(Ok({"set-code", "Pump", "--code", host.Write("div.txt", "Power = Flow / Head\n")}).out,
            "Saved the code of Pump (syntax OK)\n");
  const CliResult failed = host.Run({"run", "Pump", "--in", "Flow=1", "--in", "Head=0"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("ZuvezaVovozev: Returning 1 from CalcProgram:Run "), std::string::npos)
      << failed.err;
  EXPECT_TRUE(failed.err.ends_with(
      "Pump: the run failed at line 1 of the code of Pump, column 1: Power = Flow / Head\n"))
      << failed.err;
  const CliResult visible =
      host.Run({"run", "Pump", "--in", "Flow=1", "--in", "Head=0", "--visible"});
  EXPECT_TRUE(visible.err.ends_with(
      "Pump: the run failed at visible code line 9, column 1: Power = Flow / Head\n"))
      << visible.err;
  EXPECT_EQ(failed.out, "");
  const CliResult failed_json =
      host.Run({"run", "Pump", "--in", "Flow=1", "--in", "Head=0", "--json"});
  EXPECT_EQ(failed_json.status, 1);
  EXPECT_EQ(failed_json.out,
            "{\n  \"program\": \"Pump\",\n  \"failed\": true,\n  \"syntaxOK\": true\n}\n");
  EXPECT_EQ(zero.status, 0);

  // A failed check fails the command and says why; the program stays saved to be mended.
  const CliResult broken =
      host.Run({"new", "Broken", "--code", host.Write("b.txt", "' sum\nB = A +\n"), "--var",
                "A:input", "--var", "B:output"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "Created Broken (syntax check failed)\n");
  EXPECT_NE(broken.err.find("Broken: line 2 of the code of Broken, column "), std::string::npos)
      << broken.err;
  EXPECT_NE(broken.err.find(": B = A +\n"), std::string::npos) << broken.err;
  EXPECT_TRUE(host.Programs().Exists("Broken.ucx"));
  const CliResult run = host.Run({"run", "Broken"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("has not passed a syntax check"), std::string::npos);
  EXPECT_NE(run.err.find(": B = A +\n"), std::string::npos) << run.err;
  const CliResult check = host.Run({"check", "Broken"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "Broken: syntax check failed\n");
  EXPECT_EQ(check.err.find("Broken: line 2 of the code of Broken, column "), 0u) << check.err;
  EXPECT_EQ(
      host.Run({"check", "Broken", "--visible"}).err.find("Broken: visible code line 9, column "),
      0u);
  EXPECT_EQ(Ok({"set-code", "Broken", "--code", host.Write("g.txt", "B = A + 1\n")}).out,
            "Saved the code of Broken (syntax OK)\n");

  // A keyword as a variable name breaks the generated code: the hidden line is named.
  const CliResult keyword = host.Run({"new", "Keyword", "--code", host.Write("s.txt", "A = 1\n"),
                                      "--var", "A:input", "--var", "If:output"});
  EXPECT_EQ(keyword.status, 1);
  EXPECT_NE(keyword.err.find("Keyword: the generated code for variable If (hidden code line 20), "
                             "column 21: Expected: identifier: Public Property Get If() As "
                             "Double\n"),
            std::string::npos)
      << keyword.err;

  const CliResult no_out_new =
      host.Run({"new", "NoOut", "--code", host.Write("n.txt", ""), "--var", "A:input"});
  EXPECT_EQ(no_out_new.status, 1);
  EXPECT_EQ(no_out_new.err, "NoOut: a program needs at least one input and one output variable\n");
  const CliResult no_out = host.Run({"check", "NoOut"});
  EXPECT_EQ(no_out.status, 1);
  EXPECT_EQ(no_out.out, "NoOut: syntax check failed\n");
  EXPECT_EQ(no_out.err, "NoOut: a program needs at least one input and one output variable\n");
  EXPECT_EQ(Ok({"add-var", "NoOut", "--var", "B:output"}).out,
            "Saved the variables of NoOut (syntax OK)\n");

  // With the markers, the body and the subs are placed by the lines of the author's file.
  const std::string with_subs = host.Write(
      "subs.txt", "' doubles A\n" + std::string(kMainBeginMarker) + "\nB = Twice(A)\n" +
                      std::string(kMainEndMarker.substr(0, 60)) + "\nEnd Sub\n" +
                      std::string(kSubsBeginMarker) +
                      "\nFunction Twice(v As Double) As Double\nTwice = v * 2 +\nEnd Function\n" +
                      std::string(kSubsEndMarker) + "\n");
  const CliResult subs =
      host.Run({"new", "Subs", "--code", with_subs, "--var", "A:input", "--var", "B:output"});
  EXPECT_NE(subs.err.find("Subs: the subs section, line 2 (line 8 of the code of Subs), column "),
            std::string::npos)
      << subs.err;
  const CliResult after = host.Run(
      {"new", "After", "--code",
       host.Write("after.txt", "B = Twice(A)\n\nFunction Twice(v)\nTwice = v * 2\nEnd Function\n"),
       "--var", "A:input", "--var", "B:output"});
  EXPECT_NE(after.err.find("After: hint: code without the markers is all the body of Main, so the "
                           "procedure on line 3 cannot stand there"),
            std::string::npos)
      << after.err;
}

TEST_F(Cli, CodeAndVariablesChangeAndAreSaved) {
  ASSERT_EQ(NewPump(host).status, 0);
  // Code that names a variable still to be added is saved, and its check fails until then.
  const CliResult ahead = host.Run(
      {"set-code", "Pump", "--code", host.Write("c.txt", "Power = Flow * Head * Speed\r\n")});
  EXPECT_EQ(ahead.status, 1);
  EXPECT_NE(ahead.err.find("Variable not defined: Power = Flow * Head * Speed\n"),
            std::string::npos)
      << ahead.err;
  EXPECT_EQ(Ok({"add-var", "Pump", "--var", "Speed:input:rpm:10:Shaft speed"}).out,
            "Saved the variables of Pump (syntax OK)\n");
  EXPECT_EQ(Ok({"run", "Pump", "--in", "Head=3"}).out, "Power = 60 kW\n");
  EXPECT_NE(Ok({"show", "Pump"}).out.find("  Speed\tinput\trpm\t10\t\tShaft speed\n"),
            std::string::npos);
  EXPECT_EQ(host.Run({"remove-var", "Pump", "speed"}).status, 1);
  EXPECT_EQ(Ok({"show", "Pump"}).out.find("Speed\t"), std::string::npos);
  EXPECT_EQ(host.Run({"run", "Pump"}).status, 1);  // the code names a variable that is gone
}

TEST_F(Cli, SettingsMistakesAreNamedAndWriteNothing) {
  const std::string code = host.Write("c.txt", "B = A\n");
  const std::string missing_folder = (host.Programs().Path() / "none").string() + "/";
  const std::string no_folder =
      host.Write("nf.ini", "[DESKTOP]\nUPFOLDER=" + missing_folder + "\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--settings"}, 2, "zuveza: --settings needs a FILE\n"},
      {{"--settings", host.Scratch("none.ini"), "list"},
       1,
       "zuveza list: the settings file " + host.Scratch("none.ini") + " does not exist\n"},
      {{"--settings", no_folder, "new", "P", "--code", code, "--var", "A:input", "--var",
        "B:output"},
       1,
       "zuveza new: the user-program folder " + missing_folder +
           " does not exist (key UPFOLDER of section DESKTOP in " + no_folder + ")\n"},
      {{"--settings", no_folder, "list"}, 1, "zuveza list: the user-program folder "},
      {{"--settings", host.Write("rel.ini", "[DESKTOP]\nUPFOLDER=no such folder/\n"), "list"},
       1,
       "zuveza list: the user-program folder no such folder/ does not exist (key UPFOLDER of "
       "section DESKTOP in " +
           host.Scratch("rel.ini") + ", relative to the current directory " +
           std::filesystem::current_path().string() + ")\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliResult r = host.RunBare(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(missing_folder));

  const CliResult empty = host.Run({"list"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "zuveza list: no programs in " + host.Programs().Prefix() + "\n");
  EXPECT_EQ(Ok({"list", "--json"}).out, "[]\n");

  // A folder value without a separator is a prefix of the file names: said, then used.
  const std::string prefix = host.Programs().Prefix() + "lib";
  const std::string run_on = host.Write("ro.ini", "[DESKTOP]\nUPFOLDER=" + prefix + "\n");
  const CliResult noted = host.RunBare(
      {"--settings", run_on, "new", "P", "--code", code, "--var", "A:input", "--var", "B:output"});
  EXPECT_EQ(noted.status, 0) << noted.err;
  EXPECT_EQ(noted.err, "zuveza: note: the user-program folder " + prefix +
                           " does not end in a path separator, so a program NAME is stored as " +
                           prefix + "NAME.ucx\n");
  EXPECT_TRUE(host.Programs().Exists("libP.ucx"));

  // A misspelt key leaves the default folder in force: said, not silently taken.
  const std::string typo = host.Write("typo.ini", "[DESKTOP]\nUPFOLDR=" + prefix + "\n");
  EXPECT_TRUE(host.RunBare({"--settings", typo, "list", "--json"})
                  .err.starts_with("zuveza: note: " + typo +
                                   " has no key UPFOLDER in section DESKTOP, so the folder is the "
                                   "default c:\\vantix32\\working\\userprograms\\, which is "));
  EXPECT_NE(host.RunBare({"--settings", typo, "list"})
                .err.find("/c/vantix32/working/userprograms/ here\n"),
            std::string::npos);
}

TEST_F(Cli, CodeFilesAreReadAsEditorsWriteThem) {
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"Bom", "\xEF\xBB\xBF' caf\xC3\xA9\nB = A\n"},  // UTF-8 with a byte order mark
      {"Ansi", "' caf\xE9\r\nB = A\r\n"},             // Windows-1252
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = host.Write(std::string(f.name) + ".txt", f.bytes);
    EXPECT_EQ(Ok({"new", f.name, "--code", path, "--var", "A:input", "--var", "B:output"}).out,
              std::string("Created ") + f.name + " (syntax OK)\n");
    EXPECT_EQ(Ok({"show", f.name, "--code"}).out, "' caf\xC3\xA9\r\nB = A\r\n");
    EXPECT_TRUE(
        host.Programs().Read(std::string(f.name) + ".ucx").ends_with("' caf\xE9\r\nB = A\r\n"));
  }
}

TEST_F(Cli, ListIsByNameWhateverTheFolderOrder) {
  const std::string code = host.Write("c.txt", "B = A\n");
  for (const char* name : {"beta", "Gamma", "alpha", "Delta"}) {
    ASSERT_EQ(
        host.Run({"new", name, "--code", code, "--var", "A:input", "--var", "B:output"}).status, 0);
  }
  EXPECT_EQ(Ok({"list"}).out,
            "alpha\tchecked\t\nbeta\tchecked\t\nDelta\tchecked\t\nGamma\tchecked\t\n");
  const std::string json = Ok({"list", "--json"}).out;
  EXPECT_LT(json.find("\"alpha\""), json.find("\"Gamma\""));

  // Dots inside a name are a name; a file name that is no text is named, not dropped.
  ASSERT_EQ(
      host.Run({"new", "v1..2", "--code", code, "--var", "A:input", "--var", "B:output"}).status,
      0);
  host.Programs().Write("caf\xE9.ucx", "");
  host.Programs().Write("Bad.ucx", "Bad~~yes~0~");
  const CliResult listed = host.Run({"list", "--json"});
  EXPECT_NE(listed.out.find("{\"name\": \"v1..2\", \"syntaxOK\": true"), std::string::npos);
  EXPECT_NE(listed.out.find("{\"name\": \"Bad\", \"damaged\": \"the syntax flag \\\"yes\\\" is "
                            "neither a number nor True or False\"}"),
            std::string::npos)
      << listed.out;
  EXPECT_NE(listed.err.find("caf\\xE9.ucx is left out: no program can be named so (it is not "
                            "UTF-8 text)\n"),
            std::string::npos)
      << listed.err;
}

TEST_F(Cli, DebugPrintOfAMacroKeepsStdoutForTheOutputs) {
  ASSERT_EQ(
      host.Run({"new", "Dbg", "--code", host.Write("d.txt", "Debug.Print \"A is\"; A\nB = A\n"),
                "--var", "A:input:-:2", "--var", "B:output"})
          .status,
      0);
  const CliResult r = Ok({"run", "Dbg", "--json"});
  EXPECT_EQ(r.out,
            "{\n  \"program\": \"Dbg\",\n  \"outputs\": [\n"
            "    {\"name\": \"B\", \"value\": 2, \"unit\": \"\"}\n  ]\n}\n");
  EXPECT_EQ(r.err, "A is 2 \n");
}

TEST_F(Cli, DeleteRemovesExactlyTheNamedFile) {
  ASSERT_EQ(NewPump(host).status, 0);
  host.Programs().Write("PumpB.ucx", host.Programs().Read("Pump.ucx"));
  host.Programs().Write("pump.ucx", host.Programs().Read("Pump.ucx"));
  EXPECT_EQ(Ok({"delete", "Pump"}).out, "Deleted Pump\n");
  EXPECT_FALSE(host.Programs().Exists("Pump.ucx"));
  EXPECT_TRUE(host.Programs().Exists("PumpB.ucx"));
  EXPECT_TRUE(host.Programs().Exists("pump.ucx"));
}

TEST_F(Cli, ExportedProgramsImportIntoAnotherFolder) {
  ASSERT_EQ(NewPump(host).status, 0);
  const std::string file = host.Scratch("pump.export");
  EXPECT_EQ(Ok({"export", file, "Pump"}).out, "Exported 1 program to " + file + "\n");
  const std::string part_file = host.Scratch("partial.txt");
  const CliResult some = host.Run({"export", part_file, "Nope", "Pump"});
  EXPECT_EQ(some.status, 1);
  EXPECT_EQ(some.out, "Exported 1 program to " + part_file + ": Pump\n");
  EXPECT_NE(some.err.find("zuveza export: no program Nope in "), std::string::npos) << some.err;
  const std::string text = host.ReadScratch("pump.export");
  EXPECT_TRUE(
      text.starts_with("RedovoDedediravo Export File\r\n 1 \r\nProgram\x1fPump\x1fTrue\x1f 3 \r\n"))
      << text;

  CliHost other;
  std::string edited = text;  // as an editor that keeps LF alone leaves it
  for (size_t at; (at = edited.find("\r\n")) != std::string::npos;) edited.erase(at, 1);
  const CliResult damaged = other.Run({"import", host.Write("lf.export", edited), "Pump"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("its records are not as zuveza export writes them"), std::string::npos)
      << damaged.err;
  const CliResult partial = other.Run({"import", file, "Pump", "Missing"});
  EXPECT_EQ(partial.status, 1);
  EXPECT_NE(partial.err.find("holds no program Missing"), std::string::npos) << partial.err;
  EXPECT_FALSE(other.Programs().Exists("Pump.ucx"));  // all or nothing

  CliResult imported = other.Run({"import", file, "Pump"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "Imported Pump (syntax OK)\n");
  EXPECT_EQ(other.Run({"show", "Pump", "--json"}).out, Ok({"show", "Pump", "--json"}).out);
  EXPECT_EQ(other.Run({"import", file, "Pump"}).status, 1);  // stored already

  const std::string foreign = host.Write("foreign.txt", "Something else\r\n");
  const CliResult refused = other.Run({"import", foreign, "Pump"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("An error occured during the file import process."),
            std::string::npos);

  // An export over a program file would lose the program.
  const std::string stored = host.Programs().Read("Pump.ucx");
  for (const char* target : {"Pump.ucx", "Other.UCX"}) {
    const CliResult over = host.Run({"export", (host.Programs().Path() / target).string(), "Pump"});
    EXPECT_EQ(over.status, 1);
    EXPECT_NE(over.err.find("lies in the user-program folder as a program file"), std::string::npos)
        << over.err;
  }
  EXPECT_EQ(host.Programs().Read("Pump.ucx"), stored);
  EXPECT_FALSE(host.Programs().Exists("Other.UCX"));

  const std::string none = host.Scratch("none.export");
  EXPECT_EQ(host.Run({"export", none, "Missing"}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(none));
}

TEST_F(Cli, EveryCommandHasHelp) {
  for (const char* command : {"list", "show", "run", "check", "new", "set-code", "add-var",
                              "remove-var", "delete", "export", "import", "basic"}) {
    SCOPED_TRACE(command);
    const CliResult r = host.RunBare({command, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(std::string("usage: zuveza ") + command)) << r.out;
    EXPECT_NE(host.RunBare({"--help"}).out.find(std::string("  ") + command + " "),
              std::string::npos);
  }
  EXPECT_TRUE(host.RunBare({"--version"}).out.starts_with("zuveza "));
  EXPECT_EQ(host.RunBare({}).status, 2);
}

TEST_F(Cli, BasicRunsAStandaloneModule) {
  const std::string module =
      host.Write("m.bas", "Sub Main()\n    Debug.Print \"sum=\" & (1 + 2)\nEnd Sub\n");
  const CliResult r = host.RunBare({"basic", module});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "sum=3\n");
  // An entry that is not there is named, without a line that never ran.
  const CliResult missing = host.RunBare({"basic", module, "--entry", "Other"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, module + ": Other: Sub or Function not defined\n");
}

// Endless macros, also those that On Error keeps going, end at a limit with its own message;
// the limits come from the options or from section LIMITS of the settings file.
TEST_F(Cli, LimitsStopEndlessAndGreedyMacros) {
  const std::string loop = host.Write("loop.txt", "On Error Resume Next\nDo\nLoop\ny = x\n");
  Ok({"new", "Loop", "--code", loop, "--var", "x:input", "--var", "y:output"});
  const struct {
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {{"--timeout", "0.2"}, "The run went over its time limit of 0.2 seconds"},
      {{"--max-steps", "10000"}, "The run went over its step limit of 10000 steps"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"run", "Loop"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult r = host.Run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  const std::string greedy =
      host.Write("greedy.bas",
                 "Sub Main()\nDim c As New Collection\nOn Error GoTo again\nagain:\nDo\n"
                 "c.Add String(1000000, \"x\")\nLoop\nEnd Sub\n");
  CliResult r = host.Run({"basic", greedy, "--max-memory", "100"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("The run went over its memory limit of 100 MB"), std::string::npos) << r.err;
  EXPECT_EQ(host.Run({"run", "Loop", "--timeout", "soon"}).status, 2);

  host.Write("tamselw.ini",
             "[DESKTOP]\nUPFOLDER=" + host.Programs().Prefix() + "\n[LIMITS]\nMAXSTEPS=5000\n");
  r = host.Run({"run", "Loop"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("step limit of 5000 steps"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zuv
