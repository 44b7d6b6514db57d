// The export reader on any text: its programs or errImportFileError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/import_file.h"
#include "zuveza/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)zuv::IsExportHeader(zuv::FirstField(text));
  } catch (const zuv::Error&) {
  }
  try {
    (void)zuv::ParseExportText(text);
  } catch (const zuv::Error&) {
  }
  return 0;
}
