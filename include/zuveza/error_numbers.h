#pragma once

#include <cstdint>
#include <string>

namespace zuv {

// RedovoDedediravoErrors: the component's own numbers, public in the type library.
enum RedovoDedediravoErrors : int32_t {
#define ZUV_COMPONENT_ERROR(name, value, text) name = (value),
#define ZUV_TABLE_TEXT(number, text)
#define ZUV_RUNTIME_ERROR(name, number, text)
#include "zuveza/error_numbers.def"
#undef ZUV_COMPONENT_ERROR
#undef ZUV_TABLE_TEXT
#undef ZUV_RUNTIME_ERROR
};

// Runtime error numbers raised by platform code.
enum RuntimeErrors : int32_t {
#define ZUV_COMPONENT_ERROR(name, value, text)
#define ZUV_TABLE_TEXT(number, text)
#define ZUV_RUNTIME_ERROR(name, number, text) name = (number),
#include "zuveza/error_numbers.def"
#undef ZUV_COMPONENT_ERROR
#undef ZUV_TABLE_TEXT
#undef ZUV_RUNTIME_ERROR
};

// The message-box text of a number; the default text for every number the table lacks.
std::string ErrorText(int32_t number);

// The standard description of a runtime error number, as a Basic runtime gives it
// ("File not found" for 53); the table text for the component's own numbers.
std::string RuntimeDescription(int32_t number);

}  // namespace zuv
