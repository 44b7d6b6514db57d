#include "store/file_io.h"

#include "frame/trap.h"
#include "platform/code_page.h"
#include "zuveza/error.h"

namespace zuv {

void InputFile::CheckOpen() const {
  if (!open_) RaiseRuntime(errBadFileNameOrNumber);
}

std::string_view InputFile::TakeUntil(char delimiter) {
  CheckOpen();
  const std::string_view rest = std::string_view(bytes_).substr(position_);
  const size_t end = rest.find(delimiter);
  if (end == std::string_view::npos) {
    position_ = bytes_.size();
    return rest;
  }
  position_ += end + 1;
  return rest.substr(0, end);
}

std::string_view InputFile::TakeRest() {
  CheckOpen();
  const std::string_view rest = std::string_view(bytes_).substr(position_);
  position_ = bytes_.size();
  return rest;
}

namespace FileIO {

void ReadString(InputFile& file, const std::string& delimiter, std::string& text) {
  Trapped("FileIO:ReadString", Convention::PassThrough, [&] {
    text.clear();
    const std::string byte = Utf8ToAnsi(delimiter);
    if (byte.size() != 1) RaiseRuntime(errInvalidCall);
    text = AnsiToUtf8(file.TakeUntil(byte[0]));
  });
}

void ReadRemainingFile(InputFile& file, std::string& text) {
  Trapped("ReadRemainingFileErr:ReadString", Convention::PassThrough, [&] {
    text.clear();
    text = AnsiToUtf8(file.TakeRest());
  });
}

}  // namespace FileIO

}  // namespace zuv
