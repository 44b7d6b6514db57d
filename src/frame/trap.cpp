#include "frame/trap.h"

#include <new>

#include "zuveza/presenter.h"

namespace zuv {

namespace detail {

CurrentError CaughtError() {
  try {
    throw;
  } catch (Error& e) {
    if (e.PassesOwnTrap()) {
      e.SetPassesOwnTrap(false);
      throw;
    }
    return {e.Number(), e.Description()};
  } catch (const std::bad_alloc&) {
    return {errOutOfMemory, RuntimeDescription(errOutOfMemory)};
  } catch (const std::exception& e) {
    return {errUnknown, e.what()};
  } catch (...) {
    return {errUnknown, ErrorText(errUnknown)};
  }
}

}  // namespace detail

void ReportOwn(int32_t number, const std::string& source) {
  CurrentPresenter().Show(ErrorMessage(CurrentError{}, number, source), kErrorBoxTitle);
  Error error(number, source, ErrorText(number));
  error.SetPassesOwnTrap(true);
  throw error;
}

}  // namespace zuv
