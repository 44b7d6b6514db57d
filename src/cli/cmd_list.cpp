#include <algorithm>
#include <cctype>
#include <iostream>
#include <vector>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/value_text.h"
#include "zuveza/error.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "store/user_program_folder.h"

namespace zuv::cli {

namespace {

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

bool BeforeIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

int RunList(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {{"--json", false}};
  Arguments a(args, kOptions);
  a.ExpectPositional(0, "");
  const bool json = a.Has("--json");
  Session session;
  int status = kExitOk;
  const int32_t count = session.Programs().Count();
  std::vector<Ref<CalcProgram>> programs;
  for (int32_t i = 1; i <= count; ++i) {
    try {
      programs.push_back(session.Programs().Item(Variant(i)));
    } catch (const Error&) {
      status = kExitFailed;  // a damaged file: its report is on stderr; list the others
    }
  }
  // The folder's own order is whatever the file system keeps; people look names up.
  std::stable_sort(programs.begin(), programs.end(), [](const auto& x, const auto& y) {
    return BeforeIgnoringCase(x->Name(), y->Name());
  });
  bool first = true;
  if (json) std::cout << "[";
  for (const Ref<CalcProgram>& program : programs) {
    if (json) {
      std::cout << (first ? "" : ",") << "\n  {\"name\": " << JsonString(program->Name())
                << ", \"syntaxOK\": " << (program->SyntaxOK() ? "true" : "false")
                << ", \"description\": " << JsonString(program->Description()) << "}";
    } else {
      std::cout << program->Name() << '\t' << (program->SyntaxOK() ? "checked" : "unchecked")
                << '\t' << FirstLine(program->Description()) << '\n';
    }
    first = false;
  }
  if (json) std::cout << (first ? "" : "\n") << "]\n";
  if (count == 0 && !json) {
    std::cerr << "zuveza list: no programs in " << GetUserProgramFolder(kStoreFolderBuffer) << '\n';
  }
  return status;
}

extern const Command kListCommand{
    "list", "zuveza list [--json]", "List the stored programs.",
    "Prints one line per program of the user-program folder, by name: the name, "
    "\"checked\" when\nthe program passed its last syntax check (else \"unchecked\"), and the "
    "first line of its\ndescription, separated by tabs. --json prints an array of objects "
    "instead.\n",
    RunList};

}  // namespace zuv::cli
