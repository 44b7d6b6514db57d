// A program file read into and written from the object model's variables.
#include "model/stored_program.h"

#include <limits>

#include "platform/code_page.h"
#include "zuveza/error.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"

namespace zuv {

namespace {

void AppendVariableRecord(std::string& bytes, ProgramVariable& variable) {
  const std::string name = variable.Name();
  // For a variable named rate this reads "The variable rate's ", and each label below completes
  // it, so an error can name both the variable and the field.
  const std::string owner = "The variable " + name + "'s ";
  // The order of these calls is the file format: ReadVariableRecord reads the six fields back in
  // the same order.
  AppendProgramField(bytes, name, owner + "name");
  AppendProgramField(bytes, variable.Description(), owner + "description");
  AppendProgramField(bytes, variable.Default(), owner + "default");
  AppendProgramField(bytes, variable.Parameter(), owner + "parameter");
  AppendProgramField(bytes, variable.UnitOfMeasure(), owner + "unit of measure");
  // The reader takes the type as a 16-bit number; a wider one would make the file unloadable.
  const auto type = static_cast<int32_t>(variable.VariableType());
  if (type < std::numeric_limits<int16_t>::min() || type > std::numeric_limits<int16_t>::max()) {
    Raise(errOverflow, "",
          owner + "type " + std::to_string(type) + " lies outside -32768 to 32767, which a " +
              "program file cannot hold.");
  }
  AppendProgramField(bytes, std::to_string(type), owner + "type");
}

}  // namespace

StoredProgram ReadProgramFile(const std::string& name, CalcProgram* parent,
                              ProgramVariables& variables) {
  StoredProgram program;
  InputFile file = OpenProgramFile(name, &program.version);
  std::string stored_name, flag;
  // Has to be read even though it is not used, as it moves the file on to the description.
  FileIO::ReadString(file, kFieldDelimiter, stored_name);  // the file's name decides
  FileIO::ReadString(file, kFieldDelimiter, program.description);
  FileIO::ReadString(file, kFieldDelimiter, flag);
  program.syntax_ok = TextToBoolean(flag);
  // Reads the count and that many records, which leaves the file at the first character of the
  // code. It must therefore run between the flag and the code.
  variables.Initialize(parent, &file);
  FileIO::ReadRemainingFile(file, program.code);
  file.Close();
  return program;
}

std::string ProgramFileBytes(const std::string& name, const std::string& description,
                             bool syntax_ok, ProgramVariables& variables, const std::string& code) {
  // Program P with description D, a set flag, no variables and code X becomes "P~D~1~0~X".
  std::string bytes;
  AppendProgramField(bytes, name, "The program's name");
  AppendProgramField(bytes, description, "The program's description");
  bytes += syntax_ok ? "1~" : "0~";
  const int32_t count = variables.Count();
  bytes += std::to_string(count) + kFieldDelimiter;
  for (int32_t i = 1; i <= count; ++i) AppendVariableRecord(bytes, *variables.Item(Variant(i)));
  // The code comes last and has no delimiter after it, so it may contain "~" and only its
  // characters are checked, before the conversion.
  RequireAnsi(code, "The program's code");
  bytes += Utf8ToAnsi(code);
  return bytes;
}

SaveOutcome WriteProgramFile(const std::string& name, const std::string& description,
                             bool syntax_ok, ProgramVariables& variables, const std::string& code,
                             bool create, ProgramFileVersion* version) {
  CheckProgramName(name);
  // The bytes are complete before SaveProgramBytes is entered, so a field that raises an error
  // stops the save before it starts.
  return SaveProgramBytes(name, ProgramFileBytes(name, description, syntax_ok, variables, code),
                          create, version);
}

}  // namespace zuv
