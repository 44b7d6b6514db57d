#pragma once

namespace zuv {

// The component's version, "major.minor.patch".
const char* Version();

}  // namespace zuv
