#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/messages.h"
#include "zuveza/error.h"
#include "zuveza/version.h"

namespace zuv::cli {
namespace {

constexpr char kGeneralHelp[] =
    "usage: zuveza [--settings FILE] COMMAND [ARGS]\n"
    "       zuveza --version | --help | help COMMAND\n\n"
    "Keeps and runs calculation programs in the user-program folder named by the settings\n"
    "file (section DESKTOP, key UPFOLDER; --settings FILE or $ZUVEZA_SETTINGS names the file).\n"
    "Messages of the component go to stderr as \"TITLE: TEXT\". Exit status: 0 on success, 1\n"
    "after any reported error, failed run or failed check, 2 for a wrong command line.\n\n"
    "Commands:\n";

void PrintGeneralHelp(std::ostream& out) {
  out << kGeneralHelp;
  for (const Command& c : Commands()) {
    out << "  " << c.name << std::string(12 - c.name.size(), ' ') << c.summary << '\n';
  }
  out << "\nzuveza COMMAND --help shows the options of a command.\n";
}

void PrintCommandHelp(const Command& c) {
  std::cout << "usage: " << c.usage << "\n\n" << c.summary << '\n' << c.help;
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

int RunCommand(const Command& command, const std::vector<std::string>& args) {
  HostMessages messages;
  const std::string prefix = "zuveza " + std::string(command.name) + ": ";
  int status;
  try {
    status = command.run(args);
  } catch (const UsageError& e) {
    std::cerr << prefix << e.what() << "\nusage: " << command.usage << '\n';
    return kExitUsage;
  } catch (const HostFailure& e) {
    std::cerr << prefix << e.what() << '\n';
    return kExitFailed;
  } catch (const Error& e) {
    // A reported error has shown its box already; anything else gets a line of its own.
    if (ErrorBoxesShown() == 0) std::cerr << prefix << e.Description() << '\n';
    return kExitFailed;
  } catch (const std::exception& e) {
    std::cerr << prefix << e.what() << '\n';
    return kExitFailed;
  }
  return ErrorBoxesShown() > 0 && status == kExitOk ? kExitFailed : status;
}

int Main(std::vector<std::string> args) {
  size_t i = 0;
  for (; i < args.size() && args[i].starts_with("-"); ++i) {
    if (args[i] == "--version") {
      std::cout << "zuveza " << Version() << '\n';
      return kExitOk;
    }
    if (args[i] == "--help" || args[i] == "-h") {
      PrintGeneralHelp(std::cout);
      return kExitOk;
    }
    if (args[i] == "--settings") {
      if (i + 1 == args.size()) {
        std::cerr << "zuveza: --settings needs a FILE\n";
        return kExitUsage;
      }
#ifdef _WIN32
      // The system reader looks a name without a full path up in the Windows folder.
      const std::string path = std::filesystem::absolute(args[++i]).string();
      _putenv_s("ZUVEZA_SETTINGS", path.c_str());
#else
      setenv("ZUVEZA_SETTINGS", args[++i].c_str(), 1);
#endif
      continue;
    }
    std::cerr << "zuveza: unknown option " << args[i] << "\n\n";
    PrintGeneralHelp(std::cerr);
    return kExitUsage;
  }
  if (i == args.size()) {
    PrintGeneralHelp(std::cerr);
    return kExitUsage;
  }
  const std::string name = args[i];
  std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  if (name == "help") {
    if (rest.empty()) {
      PrintGeneralHelp(std::cout);
      return kExitOk;
    }
    if (const Command* c = FindCommand(rest[0])) {
      PrintCommandHelp(*c);
      return kExitOk;
    }
  }
  const Command* command = FindCommand(name == "help" ? rest[0] : name);
  if (!command) {
    std::cerr << "zuveza: unknown command " << (name == "help" ? rest[0] : name) << "\n\n";
    PrintGeneralHelp(std::cerr);
    return kExitUsage;
  }
  if (AsksForHelp(rest)) {
    PrintCommandHelp(*command);
    return kExitOk;
  }
  return RunCommand(*command, rest);
}

}  // namespace
}  // namespace zuv::cli

int main(int argc, char** argv) {
  return zuv::cli::Main(std::vector<std::string>(argv + 1, argv + argc));
}
