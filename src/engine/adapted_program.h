#pragma once

#include <string>
#include <vector>

#include "engine/hidden_code.h"
#include "zuveza/ref.h"
#include "zuveza/variable_types.h"

namespace zuv {

class CalcExtension;

// The six texts and the type of one variable, as the editor window exchanges them.
struct VariableFields {
  std::string name;
  std::string description;
  std::string default_value;
  std::string parameter;
  std::string unit;
  VariableTypes type = VariableTypes::forinput;
};

// The program as its engine adapter sees it. The object model implements it above this layer;
// every member goes through the program's public member of the same meaning, so a failure is
// reported there first and once more by the adapter's own trap.
class AdaptedProgram {
 public:
  // The count an open editor window holds on its program.
  virtual void HoldProgram() = 0;
  virtual void ReleaseProgram() = 0;

  virtual std::string Name() = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual bool NewProgram() = 0;
  virtual std::string Description() = 0;
  virtual void SetDescription(const std::string& description) = 0;
  virtual std::string Code() = 0;
  virtual void SetCode(const std::string& code) = 0;
  virtual void SetSyntaxOK(bool syntax_ok) = 0;
  virtual void Save() = 0;
  virtual Ref<CalcExtension> Ext() = 0;

  virtual std::vector<GeneratedVariable> VariablesForCode() = 0;
  virtual std::vector<VariableFields> Variables() = 0;
  virtual void ClearVariables() = 0;
  virtual void AddVariable(const VariableFields& fields) = 0;

 protected:
  ~AdaptedProgram() = default;
};

}  // namespace zuv
