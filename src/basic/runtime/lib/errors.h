#pragma once

#include <cstdint>
#include <string>

namespace zuv::basic {

// The runtime errors the engine raises by name; the numbers are Basic's.
enum class ErrorNumber : int32_t {
#define ZUV_RUNTIME_ERROR(number, name, text) name = number,
#include "runtime/lib/errors.def"
#undef ZUV_RUNTIME_ERROR
};

// The standard description of a runtime error number; "" for a number without one.
const char* StandardDescription(int32_t number);
// What an error of `number` says when nothing gave it a description.
const char* DescriptionOf(int32_t number);

// Raises an error that On Error can take, with its standard description.
[[noreturn, gnu::cold]] void Fail(ErrorNumber number);
// Raises an error of any number: Err.Raise, or an error an extension object reported.
[[noreturn, gnu::cold]] void Fail(int32_t number, std::string description, std::string source = {});
// Raises the stop of a run (the Stop statement, a stop request or a spent budget): error 18,
// which no handler takes.
[[noreturn, gnu::cold]] void StopRun();
// Unwinds the whole run quietly (the End statement).
[[noreturn, gnu::cold]] void EndRun();

}  // namespace zuv::basic

namespace zuv::basic::rt {

// The longest string Basic can hold, in characters.
inline constexpr int64_t kMaxStringLength = 2147483647;

}  // namespace zuv::basic::rt
