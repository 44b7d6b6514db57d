// The program-file reader on any bytes: description, flag, variables and code, or a raised
// error, never a crash. The bytes are a program file in a folder of its own, read through the
// settings lookup as a host reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/stored_program.h"
#include "zuveza/error.h"
#include "zuveza/presenter.h"
#include "zuveza/program_variables.h"

namespace {

class SilentPresenter final : public zuv::MessagePresenter {
 public:
  void Show(const std::string&, const std::string&) override {}
};

// A folder with its settings file, made once for the whole run and removed at its end.
struct ProgramFolder {
  ProgramFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zuv-fuzz-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::ofstream(folder / "tamselw.ini", std::ios::binary)
        << "[DESKTOP]\r\nUPFOLDER=" << folder.string() << "/\r\n";
    setenv("ZUVEZA_SETTINGS", (folder / "tamselw.ini").c_str(), 1);
    zuv::SetPresenter(&presenter);
  }
  ~ProgramFolder() {
    zuv::SetPresenter(nullptr);
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  SilentPresenter presenter;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ProgramFolder programs;
  const std::filesystem::path path = programs.folder / "Fuzz.ucx";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto variables = zuv::MakeRef<zuv::ProgramVariables>();
  try {
    (void)zuv::ReadProgramFile("Fuzz", nullptr, *variables);
  } catch (const zuv::Error&) {
  }
  return 0;
}
