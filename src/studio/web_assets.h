#pragma once

#include <string_view>

namespace zuv::studio {

// The pages' bundle, built from web/ and compiled into the library, gzip-compressed (compressing
// it per request costs more than half a second).
std::string_view StudioScript();
std::string_view StudioStyle();

}  // namespace zuv::studio
