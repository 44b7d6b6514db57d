#pragma once

#include <string>
#include <string_view>

namespace zuv::basic {

// The form in which names compare: lower case by the mapping LCase uses, so "Größe" and
// "GRÖSSE" differ but "Größe" and "größe" are one name, as are "Абв" and "абв".
std::string NameKey(std::string_view name);

}  // namespace zuv::basic
