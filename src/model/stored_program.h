#pragma once

#include <string>

#include "store/program_file.h"

namespace zuv {

class CalcProgram;
class ProgramVariables;

// What a program file holds besides its variables.
struct StoredProgram {
  std::string description;
  bool syntax_ok = false;
  std::string code;
  ProgramFileVersion version;  // what the file held
};

// Reads the program file of `name`: description, syntax flag, the variables (through
// variables.Initialize(parent, file)) and the code. The file decides the name; the name inside
// it is dropped.
StoredProgram ReadProgramFile(const std::string& name, CalcProgram* parent,
                              ProgramVariables& variables);

// The bytes of a program file. Raises 5 naming the field when a delimited field holds "~".
std::string ProgramFileBytes(const std::string& name, const std::string& description,
                             bool syntax_ok, ProgramVariables& variables, const std::string& code);

// Writes the program file of `name` as SaveProgramBytes does.
// 52 for a bad name and 5 for a "~" or a character outside the code page in a field, all before
// anything is written; on any failure the earlier file stays as it was.
SaveOutcome WriteProgramFile(const std::string& name, const std::string& description,
                             bool syntax_ok, ProgramVariables& variables, const std::string& code,
                             bool create = false, ProgramFileVersion* version = nullptr);

}  // namespace zuv
