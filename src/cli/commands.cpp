#include <algorithm>

#include "cli/command.h"

namespace zuv::cli {

extern const Command kListCommand, kShowCommand, kRunCommand, kCheckCommand, kNewCommand,
    kSetCodeCommand, kAddVariablesCommand, kRemoveVariablesCommand, kDeleteCommand, kExportCommand,
    kImportCommand, kBasicCommand;
#ifdef ZUV_WITH_STUDIO
extern const Command kStudioCommand;
#endif

std::span<const Command> Commands() {
  static const Command* const kOrder[] = {
      &kListCommand,   &kShowCommand,    &kRunCommand,          &kCheckCommand,
      &kNewCommand,    &kSetCodeCommand, &kAddVariablesCommand, &kRemoveVariablesCommand,
      &kDeleteCommand, &kExportCommand,  &kImportCommand,       &kBasicCommand,
#ifdef ZUV_WITH_STUDIO
      &kStudioCommand,
#endif
  };
  static const std::vector<Command> table = [] {
    std::vector<Command> commands;
    for (const Command* c : kOrder) commands.push_back(*c);
    return commands;
  }();
  return table;
}

const Command* FindCommand(std::string_view name) {
  std::span<const Command> all = Commands();
  auto found =
      std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
  return found == all.end() ? nullptr : &*found;
}

}  // namespace zuv::cli
