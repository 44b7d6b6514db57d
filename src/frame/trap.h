#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "frame/reporter.h"
#include "zuveza/error.h"

namespace zuv {

// How a member's trap picks the number it reports.
enum class Convention {
  PassThrough,  // the trapped number
  CatchAll,     // errUnknown whatever was trapped
};

inline int32_t ApplyConvention(Convention convention, int32_t trapped) {
  return convention == Convention::PassThrough ? trapped : errUnknown;
}

namespace detail {
// Turns whatever the body threw into the (number, description) of the current error. Own-check
// reports of this very member are rethrown untouched.
CurrentError CaughtError();

class CurrentErrorScope {
 public:
  explicit CurrentErrorScope(CurrentError caught) : saved_(TheCurrentError()) {
    SetCurrentError(caught.number, std::move(caught.description));
  }
  ~CurrentErrorScope() { SetCurrentError(saved_.number, std::move(saved_.description)); }

 private:
  CurrentError saved_;
};
}  // namespace detail

// Runs a member's body under its error trap. A failure becomes the current error and is reported
// under `source` with the number that `rule(trapped number)` picks; the reporter raises it to
// the caller. `rule` is a Convention or a callable int32_t(int32_t) for members with
// translations.
template <class Rule, class Body>
auto Trapped(const char* source, Rule rule, Body&& body) -> decltype(body()) {
  using Result = decltype(body());
  try {
    return body();
  } catch (...) {
    detail::CurrentErrorScope scope(detail::CaughtError());
    int32_t number;
    if constexpr (std::is_same_v<Rule, Convention>) {
      number = ApplyConvention(rule, TheCurrentError().number);
    } else {
      number = rule(TheCurrentError().number);
    }
    ReportError(number, source);
    if constexpr (!std::is_void_v<Result>) return Result{};
  }
}

// An own check: one box with no current error (" 0", empty description), then the raise goes
// straight to the member's caller, past the member's own trap. Call it inside a Trapped body;
// an untrapped member reports with ReportError, which sees no current error there.
[[noreturn]] void ReportOwn(int32_t number, const std::string& source);

// Set-up and tear-down steps: a failure is ignored and the next step runs.
template <class Body>
void IgnoreFailures(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// Runs `body` and answers whether it failed; the failure is swallowed (for members that answer
// a failure with a result instead of a raise).
template <class Body>
bool FailedQuietly(Body&& body) {
  try {
    body();
    return false;
  } catch (...) {
    (void)detail::CaughtError();
    return true;
  }
}

}  // namespace zuv
