#pragma once

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zuv::testing {

struct VariableRecord {
  VariableRecord(std::string n, int t, std::string u = {})
      : name(std::move(n)), type(t), unit(std::move(u)) {}
  std::string name;
  int type = 0;  // 0 input, 1 output, 2 other
  std::string unit;
};

// The bytes of a program file: name, description, flag, count, records, code.
std::string ProgramFileBytes(const std::string& name, const std::string& description,
                             bool syntax_ok, const std::vector<VariableRecord>& variables,
                             const std::string& code);

// A temporary user-program folder named by a settings file of its own, in use while this lives.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  void AddProgram(const std::string& name, const std::string& bytes) const;
  void AddProgram(const std::string& name, const std::vector<VariableRecord>& variables,
                  const std::string& code, bool syntax_ok = false) const;
  bool HasProgram(const std::string& name) const;
  std::string ProgramBytes(const std::string& name) const;
  const TempFolder& Folder() const { return programs_; }

 private:
  TempFolder settings_;
  TempFolder programs_;
  std::string previous_settings_;
  bool had_settings_ = false;
  std::string windows_settings_;
};

}  // namespace zuv::testing
