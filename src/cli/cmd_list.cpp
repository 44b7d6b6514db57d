#include <algorithm>
#include <cctype>
#include <iostream>
#include <vector>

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

struct Listed {
  std::string name;
  Ref<CalcProgram> program;  // null for a damaged file
  std::string damage;
};

void PrintListed(const Listed& entry, bool json, bool first) {
  if (json) {
    std::cout << (first ? "" : ",") << "\n  {\"name\": " << JsonString(entry.name);
    if (entry.program) {
      std::cout << ", \"syntaxOK\": " << (entry.program->SyntaxOK() ? "true" : "false")
                << ", \"description\": " << JsonString(entry.program->Description()) << "}";
    } else {
      std::cout << ", \"damaged\": " << JsonString(entry.damage) << "}";
    }
  } else if (entry.program) {
    std::cout << entry.name << '\t' << (entry.program->SyntaxOK() ? "checked" : "unchecked") << '\t'
              << FirstLine(entry.program->Description()) << '\n';
  } else {
    std::cout << entry.name << '\t' << "damaged: " << entry.damage << '\n';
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
  const ProgramFileListing files = ListProgramFiles();
  for (const std::string& name : files.unnamed) {
    std::cerr << "zuveza list: note: " << Printable(ProgramFilePath(name))
              << " is left out: no program can be named so (" << ProgramNameFault(name) << ")\n";
  }
  std::vector<Listed> listed;
  for (const std::string& name : files.names) {
    Listed entry{name, nullptr, DamageOf(name)};
    try {
      entry.program = session.Program(name);  // a damaged file is named before its boxes
    } catch (const Error&) {
      status = kExitFailed;
      if (entry.damage.empty()) entry.damage = "it does not load (the messages above say why)";
    }
    listed.push_back(std::move(entry));
  }
  // The folder's own order is whatever the file system keeps; people look names up.
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& x, const Listed& y) {
    return BeforeIgnoringCase(x.name, y.name);
  });
  bool first = true;
  if (json) std::cout << "[";
  for (const Listed& entry : listed) {
    PrintListed(entry, json, first);
    first = false;
  }
  if (json) std::cout << (first ? "" : "\n") << "]\n";
  if (listed.empty() && !json) {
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
