// The settings reader on any text: a value is found or not, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)zuv::FindSetting(text, "DESKTOP", "UPFOLDER");
  // A section or key name taken from the text itself reaches the matching paths too.
  const std::string_view head = text.substr(0, text.find('\n'));
  (void)zuv::FindSetting(text, head, head);
  return 0;
}
