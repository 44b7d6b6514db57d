#include "cli/host.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "cli/command.h"
#include "cli/messages.h"
#include "cli/program_files.h"
#include "cli/stored_text.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "store/program_lock.h"
#include "store/user_program_folder.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/error.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv::cli {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::filesystem::path UserProgramDirectory() {
  std::filesystem::path directory =
      NativePath(GetUserProgramFolder(kStoreFolderBuffer) + "x").parent_path();
  return directory.empty() ? std::filesystem::path(".") : directory;
}

namespace {

// The component takes its default folder when the settings file is missing and lists nothing
// in a folder that does not exist; on a command line both are the user's mistake.
void CheckUserProgramFolder() {
  const char* named = std::getenv("ZUVEZA_SETTINGS");
  std::error_code ignored;
  if (named && *named) {
    std::optional<std::string> text;
    try {
      text = ReadSettingsText(named);
    } catch (const Error& e) {
      throw HostFailure(e.Description());
    }
    if (!text) throw HostFailure("the settings file " + std::string(named) + " does not exist");
    if (!FindSetting(*text, "DESKTOP", "UPFOLDER")) {
      std::cerr << "zuveza: note: " << named
                << " has no key UPFOLDER in section DESKTOP, so the folder is the default "
                << kDefaultUserProgramFolder;
#ifndef _WIN32
      std::cerr << ", which is " << NativePath(kDefaultUserProgramFolder).string() << " here";
#endif
      std::cerr << '\n';
    }
  }
  const std::string folder = GetUserProgramFolder(kStoreFolderBuffer);
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
    // The value is a prefix: without a separator the names run on into the folder's name.
    std::cerr << "zuveza: note: the user-program folder " << folder
              << " does not end in a path separator, so a program NAME is stored as " << folder
              << "NAME.ucx\n";
  }
  if (MapsIntoDriveRoot(folder)) return;  // the component makes that folder itself
  if (!std::filesystem::is_directory(UserProgramDirectory(), ignored)) {
    const std::string relative = NativePath(folder).is_relative()
                                     ? ", relative to the current directory " +
                                           std::filesystem::current_path(ignored).string()
                                     : "";
    throw HostFailure("the user-program folder " + folder + " does not exist (key UPFOLDER of " +
                      "section DESKTOP in " + SettingsFilePath().string() + relative + ")");
  }
}

// The generated code declares each variable under its name, so a name that is no Basic name
// can never compile. Bytes from 0x80 are letters of other alphabets.
bool IsBasicName(std::string_view name) {
  const auto letter = [](unsigned char c) { return std::isalpha(c) || c >= 0x80; };
  if (name.empty() || !letter(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    const auto u = static_cast<unsigned char>(c);
    return letter(u) || std::isdigit(u) || c == '_';
  });
}

}  // namespace

Session::Session() {
  CheckUserProgramFolder();
  root_ = MakeRef<RedovoDedediravo>();
  programs_ = root_->CalcPrograms();
}

Session::Session(const std::string& name) {
  CheckUserProgramFolder();
  root_ = MakeRef<RedovoDedediravo>();
  programs_ = MakeRef<CalcPrograms>();
  programs_->InitializeWithName(root_, name);
}

Session::~Session() = default;

Ref<CalcProgram> Session::Program(const std::string& name) {
  // The component's boxes say what failed; the host says which file, before them.
  BeforeFirstBox name_the_file([&] {
    if (programs_->CheckName(name) == 0) return;
    if (const std::string note = DamageNote(name); !note.empty()) {
      std::cerr << "zuveza: " << note << '\n';
    }
  });
  try {
    return programs_->Item(Variant(name));
  } catch (const Error&) {
    if (programs_->CheckName(name) != 0) throw;
    RequireProgramName(name);
    throw HostFailure(NoProgramText(name));
  }
}

Ref<CalcProgram> Session::ProgramForChange(const std::string& name) {
  if (programs_->CheckName(name) != 0) locks_.push_back(std::make_unique<ProgramLock>(name));
  return Program(name);
}

void Session::CheckAndSave(CalcProgram& program) {
  try {
    program.CheckSyntax();
  } catch (const Error&) {
    program.SetSyntaxOK(false);  // the component has reported why
  }
  program.Save();
}

std::vector<Ref<ProgramVariable>> VariablesOf(CalcProgram& program) {
  Ref<ProgramVariables> variables = program.ProgramVariables();
  std::vector<Ref<ProgramVariable>> list;
  const int32_t count = variables->Count();
  for (int32_t i = 1; i <= count; ++i) list.push_back(variables->Item(Variant(i)));
  return list;
}

Ref<ProgramVariable> FindVariable(CalcProgram& program, std::string_view name) {
  for (Ref<ProgramVariable>& v : VariablesOf(program)) {
    if (SameName(v->Name(), name)) return v;
  }
  return nullptr;
}

std::string TypeWord(VariableTypes type) {
  switch (type) {
    case VariableTypes::forinput:
      return "input";
    case VariableTypes::ForOutput:
      return "output";
    case VariableTypes::Other:
      return "other";
  }
  return std::to_string(static_cast<int32_t>(type));
}

std::optional<VariableTypes> ParseTypeWord(std::string_view word) {
  if (SameName(word, "input")) return VariableTypes::forinput;
  if (SameName(word, "output")) return VariableTypes::ForOutput;
  if (SameName(word, "other") || SameName(word, "local")) return VariableTypes::Other;
  return std::nullopt;
}

VariableSpec ParseVariableSpec(const std::string& text) {
  RequireStorable(text, "--var " + text);
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < 4) {
    const size_t colon = text.find(':', start);
    if (colon == std::string::npos) break;
    parts.push_back(text.substr(start, colon - start));
    start = colon + 1;
  }
  parts.push_back(text.substr(start));
  if (parts.size() < 2 || parts[0].empty()) {
    throw UsageError("variable \"" + text + "\" is not NAME:TYPE[:UNIT[:DEFAULT[:DESCRIPTION]]]");
  }
  if (!IsBasicName(parts[0])) {
    throw UsageError("variable name \"" + parts[0] +
                     "\" is no Basic name: a letter, then letters, digits or _");
  }
  VariableSpec definition;
  definition.name = parts[0];
  std::optional<VariableTypes> type = ParseTypeWord(parts[1]);
  if (!type) throw UsageError("variable type \"" + parts[1] + "\" is not input, output or other");
  definition.type = *type;
  if (parts.size() > 2) definition.unit = parts[2];
  if (parts.size() > 3) definition.default_value = parts[3];
  if (parts.size() > 4) definition.description = parts[4];
  return definition;
}

void AddVariable(CalcProgram& program, const VariableSpec& definition) {
  (void)program.ProgramVariables()->Add(definition.name, definition.description,
                                        definition.default_value, "", definition.unit,
                                        definition.type);
}

Variant NameArray(const std::vector<std::string>& names, int32_t lower) {
  VariantArray array(VarKind::Variant, {{lower, lower + static_cast<int32_t>(names.size()) - 1}});
  for (size_t i = 0; i < names.size(); ++i) array.Flat(i) = Variant(names[i]);
  return Variant(std::move(array));
}

}  // namespace zuv::cli
