#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "zuveza/error.h"

namespace zuv {

// Where a runtime error of macro code stood, so that a host can show the line. Line 0 when it
// had no place.
struct MacroErrorPlace {
  bool hidden = false;  // the hidden code, else the visible code
  int line = 0;
  int column = 0;
};

// A macro's runtime error as the engine binding raises it: the component's error, with the
// place of the failing statement.
class MacroError final : public Error {
 public:
  MacroError(int32_t number, std::string description, MacroErrorPlace place)
      : Error(number, {}, std::move(description)), place_(place) {}

  const MacroErrorPlace& Place() const { return place_; }

 private:
  MacroErrorPlace place_;
};

}  // namespace zuv
