#pragma once

#include <memory>

#include "zuveza/ref.h"

namespace zuv::basic {
class Dispatch;
}

namespace zuv {

// The object every program hands to its macro code; the engine offers its members as plain
// global names. Members (names compare without regard to letter case):
//   Version      read-only String, the component's version ("1.0.0")
//   Log10(x)     Double, the common logarithm; x <= 0 is runtime error 5
class CalcExtension final : public RefCounted {
 public:
  CalcExtension();

  // The engine's view of this object; it keeps this object alive while the engine holds it.
  std::shared_ptr<basic::Dispatch> DispatchView();

 private:
  ~CalcExtension() override;
};

}  // namespace zuv
