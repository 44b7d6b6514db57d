#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "zuveza/calc_programs.h"

namespace zuv::cli {

int RunDelete(std::span<const std::string> args) {
  Arguments a(args, {});
  a.ExpectPositional(1, "program name");
  Session session;
  session.Programs().Remove(Variant(a.Positional()[0]));
  std::cout << "Deleted " << a.Positional()[0] << '\n';
  return kExitOk;
}

extern const Command kDeleteCommand{
    "delete", "zuveza delete NAME", "Delete a stored program.",
    "Deletes the program file of exactly that name (letter case counts); nothing is asked.\n",
    RunDelete};

}  // namespace zuv::cli
