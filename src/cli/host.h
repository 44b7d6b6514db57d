#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zuveza/ref.h"
#include "zuveza/variable_types.h"
#include "zuveza/variant.h"

namespace zuv {
class RedovoDedediravo;
class CalcPrograms;
class CalcProgram;
class ProgramVariable;
class ProgramLock;
}  // namespace zuv

namespace zuv::cli {

// What the host holds while a command runs: the root and its collection.
class Session {
 public:
  Session();
  // For a command on the one program `name`: the collection lists only that name, so that a
  // large folder is not listed (Programs() then holds that row alone).
  explicit Session(const std::string& name);
  ~Session();

  RedovoDedediravo& Root() { return *root_; }
  CalcPrograms& Programs() { return *programs_; }
  // The stored program of that name (the collection reports an unknown one).
  Ref<CalcProgram> Program(const std::string& name);
  // The stored program of that name, read under its lock, which the session holds until it
  // ends: no other process changes the program between this read and the save.
  Ref<CalcProgram> ProgramForChange(const std::string& name);
  // Checks the syntax of the program as it stands and saves it once, with the result in the
  // file (a check that cannot even load the code counts as failed).
  void CheckAndSave(CalcProgram& program);

 private:
  Ref<RedovoDedediravo> root_;
  Ref<CalcPrograms> programs_;
  std::vector<std::unique_ptr<ProgramLock>> locks_;
};

// The folder that holds the program files (the settings value is a prefix of their paths).
std::filesystem::path UserProgramDirectory();

// Error boxes shown so far by the component (the host's presenter counts them).
int ErrorBoxesShown();

// The variables of a program in collection order.
std::vector<Ref<ProgramVariable>> VariablesOf(CalcProgram& program);
// The variable of that name (letter case ignored, as the collection compares), or null.
Ref<ProgramVariable> FindVariable(CalcProgram& program, std::string_view name);

// "input", "output", "other", or the number of a type outside the enumeration.
std::string TypeWord(VariableTypes type);
std::optional<VariableTypes> ParseTypeWord(std::string_view word);

// NAME:TYPE[:UNIT[:DEFAULT[:DESCRIPTION]]]; the description is the rest, colons included.
struct VariableSpec {
  std::string name;
  VariableTypes type = VariableTypes::forinput;
  std::string unit;
  std::string default_value;
  std::string description;
};
VariableSpec ParseVariableSpec(const std::string& text);
void AddVariable(CalcProgram& program, const VariableSpec& definition);

// Names as a host hands them to Export and Import: a Variant array with `lower` as lower bound.
Variant NameArray(const std::vector<std::string>& names, int32_t lower);

}  // namespace zuv::cli
