#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "zuveza/error_numbers.h"

namespace zuv {

// The one exception type that crosses the component: number, source and description, as the
// error object of a Basic runtime carries them.
class Error : public std::exception {
 public:
  Error(int32_t number, std::string source, std::string description)
      : number_(number), source_(std::move(source)), description_(std::move(description)) {}

  int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

  // An own-check report passes the trap of the member that made it (it goes straight to the
  // caller); the next trap up handles it as any other failure.
  bool PassesOwnTrap() const { return passes_own_trap_; }
  void SetPassesOwnTrap(bool passes) { passes_own_trap_ = passes; }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
  bool passes_own_trap_ = false;
};

// Raises a runtime error with its standard description (platform failures: 53, 52, 61 ...).
[[noreturn]] void RaiseRuntime(int32_t number, std::string source = {});

// Raises with an explicit description (for example an engine error carrying its own text).
[[noreturn]] void Raise(int32_t number, std::string source, std::string description);

}  // namespace zuv
