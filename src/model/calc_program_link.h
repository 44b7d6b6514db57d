#pragma once

#include "engine/adapted_program.h"

namespace zuv {

class CalcProgram;

// The program as its adapter sees it: each member forwards to the program's public member.
class CalcProgramLink final : public AdaptedProgram {
 public:
  explicit CalcProgramLink(CalcProgram& program) : program_(program) {}

  void HoldProgram() override;
  void ReleaseProgram() override;
  std::string Name() override;
  void SetName(const std::string& name) override;
  bool NewProgram() override;
  std::string Description() override;
  void SetDescription(const std::string& description) override;
  std::string Code() override;
  void SetCode(const std::string& code) override;
  void SetSyntaxOK(bool syntax_ok) override;
  void Save() override;
  Ref<CalcExtension> Ext() override;
  std::vector<GeneratedVariable> VariablesForCode() override;
  std::vector<VariableFields> Variables() override;
  void ClearVariables() override;
  void AddVariable(const VariableFields& fields) override;

 private:
  CalcProgram& program_;
};

}  // namespace zuv
