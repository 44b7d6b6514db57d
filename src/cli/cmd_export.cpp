#include <cctype>
#include <filesystem>
#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/program_files.h"
#include "platform/paths.h"
#include "store/program_file.h"
#include "zuveza/calc_programs.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv::cli {

namespace {

// An export written over a program file loses that program, and a new one in the folder reads
// as a damaged program.
void RefuseProgramFile(const std::string& destination) {
  const std::filesystem::path target = std::filesystem::absolute(NativePath(destination));
  std::string extension = target.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::error_code unrelated;
  if (extension == kProgramFileExtension &&
      std::filesystem::equivalent(target.parent_path(), UserProgramDirectory(), unrelated)) {
    throw HostFailure(destination +
                      " lies in the user-program folder as a program file; export to another file");
  }
}

}  // namespace

int RunExport(std::span<const std::string> args) {
  Arguments a(args, {});
  a.ExpectAtLeast(1, "export file");
  a.ExpectAtLeast(2, "program names");
  std::string destination = a.Positional()[0];
  const std::vector<std::string> names(a.Positional().begin() + 1, a.Positional().end());
  Session session;
  RefuseProgramFile(destination);
  std::vector<std::string> written, missing;
  for (const std::string& name : names) {
    if (session.Programs().CheckName(name) == 0) {
      missing.push_back(name);
      continue;
    }
    // The component's boxes for a damaged file come during the export; name the file first.
    if (const std::string note = DamageNote(name); !note.empty()) {
      std::cerr << "zuveza export: " << note << '\n';
      missing.push_back(name);
    } else {
      written.push_back(name);
    }
  }
  const int boxes_before = ErrorBoxesShown();
  Variant array = NameArray(names, 0);
  session.Root().Export(destination, array);
  for (const std::string& name : missing) {
    if (session.Programs().CheckName(name) == 0)
      std::cerr << "zuveza export: " << NoProgramText(name) << '\n';
  }
  if (!written.empty()) {
    std::cout << "Exported " << written.size() << (written.size() == 1 ? " program" : " programs")
              << " to " << destination;
    // When some were left out, say which ones the file holds.
    for (size_t i = 0; !missing.empty() && i < written.size(); ++i) {
      std::cout << (i == 0 ? ": " : ", ") << written[i];
    }
    std::cout << '\n';
  }
  return ErrorBoxesShown() != boxes_before || !missing.empty() ? kExitFailed : kExitOk;
}

extern const Command kExportCommand{
    "export", "zuveza export FILE NAME...", "Write programs to an export file.",
    "Writes the named programs with their variables, in the order given, to FILE (replaced as a\n"
    "whole) in the Windows-1252 code page. Each record is one line ending in CR LF:\n"
    "  RedovoDedediravo Export File\n"
    "  COUNT\n"
    "  Program NAME SYNTAXOK VARIABLECOUNT      (per program)\n"
    "  ProgramDescription DESCRIPTION\n"
    "  ProgramCode CODE\n"
    "  Variable NAME DESCRIPTION DEFAULT PARAMETER UNIT TYPE   (per variable)\n"
    "Fields of a record are separated by the unit separator, character 31 (0x1F), because\n"
    "descriptions and code hold commas, tabs and line breaks; a description or code with line\n"
    "breaks continues over several lines. Numbers are written with a sign space before and a\n"
    "space after (\" 3 \"), Booleans as True or False, types as 0 input, 1 output, 2 other. A "
    "name\n"
    "that is not stored is reported and skipped (exit 1); when none is stored no file is "
    "written.\n"
    "A .ucx FILE in the user-program folder is refused: it would replace or pose as a program.\n",
    RunExport};

}  // namespace zuv::cli
