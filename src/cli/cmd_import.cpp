#include <algorithm>
#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/program_files.h"
#include "cli/syntax_report.h"
#include "exchange/import_file.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "store/program_file.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/error.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv::cli {

namespace {

std::vector<ExportProgram> ReadExportFile(const std::string& path) {
  try {
    return ParseExportText(AnsiToUtf8(ReadWholeFile(path)));
  } catch (const Error& e) {
    // The header passed the component's check, so the rest was damaged or edited.
    if (e.Number() == errImportFileError) {
      throw HostFailure("cannot import from " + path +
                        ": its records are not as zuveza export writes them (fields separated "
                        "by character 31, each record ending in CR LF)");
    }
    throw HostFailure("cannot import from " + path + ": " + e.Description());
  }
}

int CreateProgram(Session& session, const ExportProgram& record) {
  Ref<CalcProgram> program = session.Programs().Add();
  program->SetName(record.name);
  program->SetDescription(record.description);
  program->SetCode(record.code);
  Ref<ProgramVariables> variables = program->ProgramVariables();
  for (const ExportVariable& v : record.variables) {
    (void)variables->Add(v.name, v.description, v.default_value, v.parameter, v.unit_of_measure,
                         static_cast<VariableTypes>(v.type));
  }
  session.CheckAndSave(*program);
  return ReportChecked("Imported " + record.name, *program);
}

}  // namespace

int RunImport(std::span<const std::string> args) {
  Arguments a(args, {});
  a.ExpectAtLeast(1, "export file");
  a.ExpectAtLeast(2, "program names");
  std::string source = a.Positional()[0];
  const std::vector<std::string> names(a.Positional().begin() + 1, a.Positional().end());
  Session session;
  // Lower bound 1, so that the component checks the header for a single name too.
  Variant array = NameArray(names, 1);
  session.Root().Import(source, array);

  // Everything is checked before the first program is created.
  const std::vector<ExportProgram> records = ReadExportFile(source);
  std::vector<const ExportProgram*> chosen;
  for (const std::string& name : names) {
    if (std::count(names.begin(), names.end(), name) > 1) {
      throw UsageError(name + " is named twice");
    }
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const ExportProgram& p) { return p.name == name; });
    if (found == records.end()) throw HostFailure(source + " holds no program " + name);
    RequireProgramName(name);
    if (std::optional<std::string> stored = StoredNameLike(name)) {
      throw HostFailure(NameTakenText(*stored, name) + "; delete it first");
    }
    chosen.push_back(&*found);
  }
  int status = kExitOk;
  for (const ExportProgram* record : chosen) {
    if (CreateProgram(session, *record) != kExitOk) status = kExitFailed;
  }
  return status;
}

extern const Command kImportCommand{
    "import", "zuveza import FILE NAME...", "Create programs from an export file.",
    "Checks that FILE is an export file (see zuveza export --help), then creates and saves each\n"
    "named program from it with its description, code and variables, and checks its syntax.\n"
    "A name that the file lacks or that is stored already is refused before anything is\n"
    "written. A program that fails its check is imported all the same; the command then exits\n"
    "with 1 and prints the reasons on stderr.\n",
    RunImport};

}  // namespace zuv::cli
