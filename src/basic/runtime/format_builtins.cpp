#include "runtime/builtin_args.h"
#include "runtime/builtins_impl.h"
#include "runtime/lib/datetime.h"
#include "runtime/lib/format.h"
#include "runtime/lib/number_text.h"
#include "runtime/lib/strings.h"

namespace zuv::basic::builtin {
Value Format(Frame&, Args a) {
  const Value& v = a[0];
  std::string pattern = a.size() > 1 && Present(a[1]) ? S(a[1]) : "";
  if (v.IsNull() || v.IsEmpty()) return Value(std::string());
  if (rt::IsTextPattern(pattern)) return Value(rt::FormatText(ToStr(v), pattern));
  if (v.Kind() == ValueKind::Date) return Value(rt::FormatDate(v.RawReal(), pattern));
  if (v.IsString()) {
    double d = 0;
    if (!pattern.empty() && ParseNumber(v.Str(), d))
      return Value(rt::FormatNumberPattern(d, pattern));
    // A text that is no number keeps its own form under a numeric or date pattern.
    if (pattern.find_first_of("<>!") == std::string::npos) return v;
    return Value(rt::FormatText(v.Str(), pattern));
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
