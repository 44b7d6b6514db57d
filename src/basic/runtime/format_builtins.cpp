#include "runtime/builtin_args.h"
#include "runtime/builtins_impl.h"
#include "runtime/lib/datetime.h"
#include "runtime/lib/format.h"
#include "runtime/lib/number_text.h"
#include "runtime/lib/strings.h"

namespace zuv::basic::builtin {
namespace {
// A date under a numeric pattern shows its serial number: Format(#1/15/2024#, "0.00").
std::string FormatSerial(double serial, const std::string& pattern) {
  return pattern.empty() ? rt::FormatDate(serial, pattern)
                         : rt::FormatNumberPattern(serial, pattern);
}
}  // namespace

Value Format(Frame&, Args a) {
  const Value& v = a[0];
  std::string pattern = a.size() > 1 && Present(a[1]) ? S(a[1]) : "";
  if (v.IsNull() || v.IsEmpty()) return Value(std::string());
  if (rt::IsTextPattern(pattern)) return Value(rt::FormatText(ToStr(v), pattern));
  if (v.Kind() == ValueKind::Date) return Value(FormatSerial(v.RawReal(), pattern));
  if (v.IsString()) {
    double d = 0;
    if (pattern.empty()) return v;
    if (ParseNumber(v.Str(), d)) return Value(rt::FormatNumberPattern(d, pattern));
    if (pattern.find_first_of("<>!") != std::string::npos)
      return Value(rt::FormatText(v.Str(), pattern));
    // A date or time held in text formats as that date: "2024-01-15" under "dd.mm.yyyy".
    if (std::optional<double> serial = rt::TextToDate(v.Str()))
      return Value(FormatSerial(*serial, pattern));
    // Any other text keeps its own form under a numeric or date pattern.
    return v;
  }
  if (pattern.empty()) return Value(ToStr(v));
  return Value(rt::FormatNumberPattern(ToDouble(v), pattern));
}
Value FormatNumber(Frame&, Args a) {
  return Value(rt::FormatNumber(ToDouble(a[0]), Opt(a, 1, -1), Tri(a, 2), Tri(a, 3), Tri(a, 4)));
}
Value FormatPercent(Frame&, Args a) {
  return Value(rt::FormatPercent(ToDouble(a[0]), Opt(a, 1, -1), Tri(a, 2), Tri(a, 3), Tri(a, 4)));
}
Value FormatCurrency(Frame&, Args a) {
  return Value(rt::FormatCurrency(ToDouble(a[0]), Opt(a, 1, -1), Tri(a, 2), Tri(a, 3), Tri(a, 4)));
}
}  // namespace zuv::basic::builtin
