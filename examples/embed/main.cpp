// A host that embeds the component: it creates the root, adds a program, runs it on two inputs
// and prints the outputs. Its programs live in a folder of its own, named by a settings file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/error.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace fs = std::filesystem;

int main() {
  // The component finds its folder through the settings file that ZUVEZA_SETTINGS names.
  const fs::path folder = fs::temp_directory_path() / "zuveza-embed-example";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path settings = folder / "tamselw.ini";
  std::ofstream(settings) << "[DESKTOP]\nUPFOLDER=" << (folder / "").string() << "\n";
  setenv("ZUVEZA_SETTINGS", settings.c_str(), 1);

  try {
    zuv::Ref<zuv::RedovoDedediravo> root = zuv::MakeRef<zuv::RedovoDedediravo>();
    zuv::Ref<zuv::CalcPrograms> programs = root->CalcPrograms();

    zuv::Ref<zuv::CalcProgram> program = programs->Add();
    program->SetName("Area");
    program->SetDescription("Area of a rectangle");
    zuv::Ref<zuv::ProgramVariables> variables = program->ProgramVariables();
    variables->Add("Width", "", "2", "", "m", zuv::VariableTypes::forinput);
    variables->Add("Height", "", "3", "", "m", zuv::VariableTypes::forinput);
    variables->Add("Area", "", "", "", "m2", zuv::VariableTypes::ForOutput);
    program->SetCode("Area = Width * Height\r\n");
    program->Save();

    variables->Item("Width")->SetValue(4);
    variables->Item("Height")->SetValue(2.5);
    program->CheckSyntax();
    if (program->Run() != 0) return 1;
    zuv::Ref<zuv::ProgramVariable> area = variables->Item("Area");
    std::cout << area->Name() << " = " << area->Value() << " " << area->UnitOfMeasure() << "\n";
  } catch (const zuv::Error& e) {
    // The component has shown its message already (on stderr by default).
    std::cerr << "embed: failed with error " << e.Number() << "\n";
    return 1;
  }
  return 0;
}
