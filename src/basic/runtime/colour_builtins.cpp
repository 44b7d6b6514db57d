#include "runtime/builtins_impl.h"

namespace zuv::basic::builtin {
namespace {

// One colour component: Integer rounding, above 255 taken as 255, below 0 refused.
int32_t Component(const Value& v) {
  const int64_t n = ToIntegerType(v, Type::Integer);
  if (n < 0) Fail(ErrorNumber::InvalidProcedureCall);
  return static_cast<int32_t>(n > 255 ? 255 : n);
}

}  // namespace

Value RGB(Frame&, Args a) {
  return Value(Component(a[0]) | Component(a[1]) << 8 | Component(a[2]) << 16);
}

// The sixteen colours of the old Basic palette, as RGB values.
Value QBColor(Frame&, Args a) {
  static constexpr int32_t kPalette[16] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  const int64_t n = ToIntegerType(a[0], Type::Integer);
  if (n < 0 || n > 15) Fail(ErrorNumber::InvalidProcedureCall);
  return Value(kPalette[n]);
}

}  // namespace zuv::basic::builtin
