#include "runtime/lib/errors.h"

#include "zuvbasic/diagnostic.h"

namespace zuv::basic {

const char* StandardDescription(int32_t number) {
  switch (number) {
#define ZUV_RUNTIME_ERROR(number, name, text) \
  case number:                                \
    return text;
#include "runtime/lib/errors.def"
#undef ZUV_RUNTIME_ERROR
    default:
      return "";
  }
}

const char* DescriptionOf(int32_t number) {
  const char* text = StandardDescription(number);
  return *text ? text : "Application-defined or object-defined error";
}

void Fail(ErrorNumber number) {
  const auto n = static_cast<int32_t>(number);
  throw RuntimeError(n, StandardDescription(n));
}

void Fail(int32_t number, std::string description, std::string source) {
  throw RuntimeError(number, std::move(description), std::move(source));
}

void StopRun() {
  const auto n = static_cast<int32_t>(ErrorNumber::UserInterrupt);
  throw RuntimeError(n, StandardDescription(n), {}, RuntimeError::Kind::Stop);
}

void EndRun() {
  throw RuntimeError(0, {}, {}, RuntimeError::Kind::End);
}

}  // namespace zuv::basic
