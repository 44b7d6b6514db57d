#pragma once

#include <cstdint>

namespace zuv {

// Run state of the Basic engine (or of the editor window's engine), as Automation sees it.
enum class EngineModes : int32_t { Stopped = 0, Running = 1 };

}  // namespace zuv
