#include "support/program_folder.h"

#include <cstdlib>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zuv::testing {
namespace {

void SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

void UnsetEnv(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

}  // namespace

std::string ProgramFileBytes(const std::string& name, const std::string& description,
                             bool syntax_ok, const std::vector<VariableRecord>& variables,
                             const std::string& code) {
  std::string bytes = name + "~" + description + "~" + (syntax_ok ? "1~" : "0~") +
                      std::to_string(variables.size()) + "~";
  for (const VariableRecord& v : variables) {
    bytes += v.name + "~~~~" + v.unit + "~" + std::to_string(v.type) + "~";
  }
  return bytes + code;
}

ProgramFolder::ProgramFolder() {
#ifdef _WIN32
  // The settings file cannot be redirected on Windows: it is the one in the Windows folder.
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  windows_settings_ = std::string(windows) + "\\tamselw.ini";
  std::ofstream(windows_settings_, std::ios::binary)
      << "[DESKTOP]\r\nUPFOLDER=" << programs_.Path().string() << "\\\r\n";
#endif
  if (const char* previous = std::getenv("ZUVEZA_SETTINGS")) {
    had_settings_ = true;
    previous_settings_ = previous;
  }
  settings_.Write("tamselw.ini", "[DESKTOP]\r\nUPFOLDER=" + programs_.Prefix() + "\r\n");
  SetEnv("ZUVEZA_SETTINGS", (settings_.Path() / "tamselw.ini").string());
}

ProgramFolder::~ProgramFolder() {
#ifdef _WIN32
  DeleteFileA(windows_settings_.c_str());
#endif
  if (had_settings_) {
    SetEnv("ZUVEZA_SETTINGS", previous_settings_);
  } else {
    UnsetEnv("ZUVEZA_SETTINGS");
  }
}

void ProgramFolder::AddProgram(const std::string& name, const std::string& bytes) const {
  programs_.Write(name + ".ucx", bytes);
}

void ProgramFolder::AddProgram(const std::string& name,
                               const std::vector<VariableRecord>& variables,
                               const std::string& code, bool syntax_ok) const {
  AddProgram(name, ProgramFileBytes(name, "", syntax_ok, variables, code));
}

bool ProgramFolder::HasProgram(const std::string& name) const {
  return programs_.Exists(name + ".ucx");
}

std::string ProgramFolder::ProgramBytes(const std::string& name) const {
  return programs_.Read(name + ".ucx");
}

}  // namespace zuv::testing
