#include "runtime/builtin_args.h"
#include "runtime/builtins_impl.h"
#include "runtime/lib/datetime.h"
#include "runtime/lib/format.h"
#include "runtime/lib/number_text.h"
#include "runtime/lib/strings.h"

namespace zuv::basic::builtin {

Value Val(Frame&, Args a) {
  return Value(rt::Val(S(a[0])));
}
Value Str(Frame&, Args a) {
  if (a[0].IsNull()) return Value::Null();
  if (a[0].IsString()) return Value(rt::StrOf(ToDouble(a[0])));
  // A Boolean has no sign to leave room for: Str(True) is "True".
  if (a[0].Kind() == ValueKind::Boolean) return Value(NumberText(a[0]));
  return Value(rt::StrOfText(NumberText(a[0])));
}
Value Hex(Frame&, Args a) {
  if (a[0].IsNull()) return Value::Null();
  int64_t n = ToIntegerType(a[0], Type::LongLong);
  int bits = a[0].Kind() == ValueKind::LongLong ? 64
             : (a[0].Kind() == ValueKind::Integer || a[0].Kind() == ValueKind::Byte ||
                (n >= -32768 && n <= 32767 && !a[0].IsString() && a[0].Kind() != ValueKind::Long))
                 ? 16
                 : 32;
  return Value(rt::HexOf(n, bits));
}
Value Oct(Frame&, Args a) {
  if (a[0].IsNull()) return Value::Null();
  int64_t n = ToIntegerType(a[0], Type::LongLong);
  int bits = a[0].Kind() == ValueKind::Integer || a[0].Kind() == ValueKind::Byte ? 16 : 32;
  return Value(rt::OctOf(n, bits));
}

}  // namespace zuv::basic::builtin
