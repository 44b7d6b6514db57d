#include "cli/program_files.h"

#include <set>

#include "cli/command.h"
#include "store/file_io.h"
#include "store/program_file.h"
#include "store/user_program_folder.h"
#include "zuveza/error.h"
#include "zuveza/keyed_collection.h"

namespace zuv::cli {

namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

std::string Field(InputFile& file) {
  std::string text;
  FileIO::ReadString(file, kFieldDelimiter, text);
  return text;
}

template <typename Read>
bool Reads(Read read) {
  try {
    read();
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

std::string ProgramFilePath(const std::string& name) {
  return GetUserProgramFolder(kStoreFolderBuffer) + name + kProgramFileExtension;
}

std::string DamageOf(const std::string& name) {
  InputFile file;
  try {
    file = OpenProgramFile(name);
  } catch (const Error& e) {
    return "the file cannot be read (" + e.Description() + ")";
  }
  (void)Field(file);  // the name inside the file: the file's name decides
  (void)Field(file);  // description
  const std::string flag = Field(file);
  if (!Reads([&] { (void)TextToBoolean(flag); })) {
    return "the syntax flag " + Quoted(flag) + " is neither a number nor True or False";
  }
  const std::string count_text = Field(file);
  int32_t count = 0;
  if (!Reads([&] { count = TextToWholeNumber(count_text); })) {
    return "variable count " + Quoted(count_text) + " is not a number";
  }
  std::set<std::string> names;
  for (int32_t i = 1; i <= count; ++i) {
    if (file.AtEnd()) {
      return "the file ends after " + std::to_string(i - 1) + " of its " + std::to_string(count) +
             " variables";
    }
    const std::string variable = Field(file);
    for (int field = 0; field < 4; ++field) (void)Field(file);
    const std::string type = Field(file);
    if (!Reads([&] { (void)TextToInteger(type); })) {
      return "the type " + Quoted(type) + " of variable " + variable +
             " is not a whole number of 16 bits";
    }
    if (!names.insert(FoldKey(variable)).second) return "variable " + variable + " is there twice";
  }
  return "";
}

std::string DamageNote(const std::string& name) {
  const std::string damage = DamageOf(name);
  if (damage.empty()) return "";
  return "program " + name + " (file " + ProgramFilePath(name) + ") is damaged: " + damage;
}

void RequireProgramName(const std::string& name) {
  const std::string fault = ProgramNameFault(name);
  if (!fault.empty()) throw HostFailure(Quoted(name) + " cannot name a program: " + fault);
}

std::string NoProgramText(const std::string& name) {
  std::string text =
      "no program " + name + " in " + GetUserProgramFolder(kStoreFolderBuffer) + " (";
  if (std::optional<std::string> stored = StoredNameLike(name)) {
    return text + "names count letter case: the stored one is " + *stored + ")";
  }
  return text + "zuveza list shows the stored ones)";
}

std::string NameTakenText(const std::string& stored, const std::string& name) {
  std::string text = "a program " + stored + " is stored already";
  if (stored != name) text += "; names that differ only in letter case cannot share a folder";
  return text;
}

}  // namespace zuv::cli
