#include "runtime/builtin_args.h"
#include "runtime/builtins_impl.h"
#include "runtime/lib/datetime.h"
#include "runtime/lib/format.h"
#include "runtime/lib/number_text.h"
#include "runtime/lib/strings.h"

namespace zuv::basic::builtin {
Value FormatDateTime(Frame&, Args a) {
  return Value(rt::FormatDateTime(D(a[0]), Opt(a, 1, 0)));
}

Value Now(Frame&, Args) {
  return Value::Date(rt::Now());
}
Value DateFn(Frame&, Args) {
  return Value::Date(rt::Date());
}
Value TimeFn(Frame&, Args) {
  return Value::Date(rt::Time());
}
Value Timer(Frame&, Args) {
  return Value::Single(static_cast<float>(rt::Timer()));
}
Value DateSerial(Frame&, Args a) {
  return Value::Date(rt::DateSerial(N(a[0]), N(a[1]), N(a[2])));
}
Value TimeSerial(Frame&, Args a) {
  return Value::Date(rt::TimeSerial(N(a[0]), N(a[1]), N(a[2])));
}
Value DateAdd(Frame&, Args a) {
  return Value::Date(rt::DateAdd(S(a[0]), ToDouble(a[1]), D(a[2])));
}
Value DateDiff(Frame&, Args a) {
  const int64_t n = rt::DateDiff(S(a[0]), D(a[1]), D(a[2]), Opt(a, 3, 1), Opt(a, 4, 1));
  if (n < INT32_MIN || n > INT32_MAX) Fail(ErrorNumber::Overflow);
  return Value(static_cast<int32_t>(n));
}
Value DatePart(Frame&, Args a) {
  return Value::Integer(
      static_cast<int16_t>(rt::DatePart(S(a[0]), D(a[1]), Opt(a, 2, 1), Opt(a, 3, 1))));
}
#define ZUV_DATE1(Name, fn)                                   \
  Value Name(Frame&, Args a) {                                \
    if (a[0].IsNull()) return Value::Null();                  \
    return Value::Integer(static_cast<int16_t>(fn(D(a[0])))); \
  }
ZUV_DATE1(Year, rt::Year)
ZUV_DATE1(Month, rt::Month)
ZUV_DATE1(Day, rt::Day)
ZUV_DATE1(Hour, rt::Hour)
ZUV_DATE1(Minute, rt::Minute)
ZUV_DATE1(Second, rt::Second)
#undef ZUV_DATE1
Value Weekday(Frame&, Args a) {
  return Value::Integer(static_cast<int16_t>(rt::Weekday(D(a[0]), Opt(a, 1, 1))));
}
Value MonthName(Frame&, Args a) {
  return Value(
      rt::MonthName(static_cast<int>(N(a[0])), a.size() > 1 && Present(a[1]) && ToBool(a[1])));
}
Value WeekdayName(Frame&, Args a) {
  return Value(rt::WeekdayName(static_cast<int>(N(a[0])),
                               a.size() > 1 && Present(a[1]) && ToBool(a[1]), Opt(a, 2, 1)));
}
Value DateValue(Frame&, Args a) {
  return Value::Date(rt::DateValue(S(a[0])));
}
Value TimeValue(Frame&, Args a) {
  return Value::Date(rt::TimeValue(S(a[0])));
}

}  // namespace zuv::basic::builtin
