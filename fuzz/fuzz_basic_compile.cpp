// The Basic compiler on any text: diagnostics or a module, never a crash or an escaping error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zuvbasic/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zuv::basic::Engine engine;
  engine.SetCode(text);
  (void)engine.IsSyntaxOK();
  return 0;
}
