#include "zuveza/error_numbers.h"

namespace zuv {

namespace {
constexpr char kDefaultText[] =
    "An unknown error has occurred.  Please contact Tamsel, Inc. immediately.";

std::string TextOrDefault(const char* text) {
  return text ? text : kDefaultText;
}
}  // namespace

std::string ErrorText(int32_t number) {
  switch (number) {
#define ZUV_COMPONENT_ERROR(name, value, text) \
  case (value):                                \
    return TextOrDefault(text);
#define ZUV_TABLE_TEXT(number, text) \
  case (number):                     \
    return text;
#define ZUV_RUNTIME_ERROR(name, number, text)
#include "zuveza/error_numbers.def"
#undef ZUV_COMPONENT_ERROR
#undef ZUV_TABLE_TEXT
#undef ZUV_RUNTIME_ERROR
    default:
      return kDefaultText;
  }
}

std::string RuntimeDescription(int32_t number) {
  switch (number) {
#define ZUV_COMPONENT_ERROR(name, value, text)
#define ZUV_TABLE_TEXT(number, text)
#define ZUV_RUNTIME_ERROR(name, number, text) \
  case (number):                              \
    return text;
#include "zuveza/error_numbers.def"
#undef ZUV_COMPONENT_ERROR
#undef ZUV_TABLE_TEXT
#undef ZUV_RUNTIME_ERROR
    default:
      return ErrorText(number);
  }
}

}  // namespace zuv
