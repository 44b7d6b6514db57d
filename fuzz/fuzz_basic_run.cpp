// The compiler and the machine on any text: a module that compiles runs its Main under a step
// and time budget and ends normally or with a RuntimeError, never a crash.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "zuvbasic/engine.h"

namespace {

class SilentHost final : public zuv::basic::Host {
 public:
  void DebugPrint(std::string_view) override {}
  int MessageBox(std::string_view, int, std::string_view) override { return 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zuv::basic::Engine engine;
  engine.SetHost(std::make_shared<SilentHost>());
  engine.SetCode(text);
  if (!engine.IsSyntaxOK()) return 0;
  engine.SetBudget(std::chrono::milliseconds(200), 20000);
  try {
    engine.RunProcedure("Main");
  } catch (const zuv::basic::RuntimeError&) {
  }
  return 0;
}
