#include <algorithm>
#include <cctype>
#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/program_files.h"
#include "cli/value_text.h"
#include "platform/code_page.h"
#include "store/program_file.h"
#include "store/user_program_folder.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/error.h"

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

// Bytes that are no UTF-8 as \xHH, control characters as their number: a terminal shows it.
std::string Printable(const std::string& text) {
  if (IsValidUtf8(text) && std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20;
      })) {
    return text;
  }
  std::string shown;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x80) {
      shown += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
    }
  }
  return shown;
}

// One line of the listing; a damaged file has no program and says why.
void PrintListed(const std::string& name, CalcProgram* program, const std::string& damage,
                 bool json, bool first) {
  if (json) {
    std::cout << (first ? "" : ",") << "\n  {\"name\": " << JsonString(name);
    if (program) {
      std::cout << ", \"syntaxOK\": " << (program->SyntaxOK() ? "true" : "false")
                << ", \"description\": " << JsonString(program->Description()) << "}";
    } else {
      std::cout << ", \"damaged\": " << JsonString(damage) << "}";
    }
  } else if (program) {
    std::cout << name << '\t' << (program->SyntaxOK() ? "checked" : "unchecked") << '\t'
              << FirstLine(program->Description()) << '\n';
  } else {
    std::cout << name << '\t' << "damaged: " << damage << '\n';
  }
}

}  // namespace

int RunList(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {{"--json", false}};
  Arguments a(args, kOptions);
  a.ExpectPositional(0, "");
  const bool json = a.Has("--json");
  Session session;
  int status = kExitOk;
  ProgramFileListing files = ListProgramFiles();
  for (const std::string& name : files.unnamed) {
    std::cerr << "zuveza list: note: " << Printable(ProgramFilePath(name))
              << " is left out: no program can be named so (" << ProgramNameFault(name) << ")\n";
  }
  // The folder's own order is whatever the file system keeps; people look names up. Each
  // program is loaded for its line only and let go after it, so a large folder costs the
  // memory of one program.
  std::stable_sort(files.names.begin(), files.names.end(), BeforeIgnoringCase);
  bool first = true;
  if (json) std::cout << "[";
  for (const std::string& name : files.names) {
    Ref<CalcProgram> program;
    std::string damage;
    try {
      program = session.Program(name);  // a damaged file is named before its boxes
    } catch (const Error&) {
      status = kExitFailed;
      damage = DamageOf(name);
      if (damage.empty()) damage = "it does not load (the messages above say why)";
    }
    PrintListed(name, program.get(), damage, json, first);
    first = false;
  }
  if (json) std::cout << (first ? "" : "\n") << "]\n";
  if (files.names.empty() && !json) {
    std::cerr << "zuveza list: no programs in " << GetUserProgramFolder(kStoreFolderBuffer) << '\n';
  }
  return status;
}

extern const Command kListCommand{
    "list", "zuveza list [--json]", "List the stored programs.",
    "Prints one line per program of the user-program folder, by name: the name, \"checked\" when\n"
    "the program passed its last syntax check (else \"unchecked\"), and the first line of its\n"
    "description, separated by tabs. A damaged program file is listed as \"NAME<tab>damaged:\n"
    "REASON\" (exit 1). --json prints an array of objects instead ({\"name\", \"syntaxOK\",\n"
    "\"description\"}, or {\"name\", \"damaged\"}).\n",
    RunList};

}  // namespace zuv::cli
