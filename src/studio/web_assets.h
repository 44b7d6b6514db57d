#pragma once

#include <string_view>

namespace zuv::studio {

// The pages' bundle, built from web/ and compiled into the library.
std::string_view StudioScript();
std::string_view StudioStyle();

}  // namespace zuv::studio
