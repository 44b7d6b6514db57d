#include "com/com_text.h"

#include <limits>

#include "zuveza/error.h"

namespace zuv::com {

namespace {
int CheckedLength(size_t length) {
  if (length > static_cast<size_t>(std::numeric_limits<int>::max())) RaiseRuntime(7);
  return static_cast<int>(length);
}
}  // namespace

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = CheckedLength(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring out(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), wide);
  return out;
}

std::string Narrow(const wchar_t* utf16, size_t length) {
  if (utf16 == nullptr || length == 0) return {};
  const int wide = CheckedLength(length);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16, wide, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16, wide, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::string FromBstr(BSTR text) {
  return Narrow(text, text ? SysStringLen(text) : 0);
}

BSTR ToBstr(std::string_view utf8) {
  const std::wstring wide = Widen(utf8);
  BSTR out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (out == nullptr) RaiseRuntime(7);
  return out;
}

void WriteBackBstr(BSTR* slot, const std::string& before, const std::string& after) {
  if (slot == nullptr || before == after) return;
  BSTR fresh = ToBstr(after);
  SysFreeString(*slot);
  *slot = fresh;
}

}  // namespace zuv::com
