#include <algorithm>
#include <cmath>
#include <random>

#include "runtime/builtins_impl.h"
#include "runtime/decimal_value.h"
#include "runtime/lib/rounding.h"
#include "runtime/text_bridge.h"

namespace zuv::basic::builtin {
namespace {

double Arg(Args a, size_t i) {
  return ToDouble(a[i]);
}

// Int, Fix and Abs keep the argument's type.
template <typename Fn>
Value SameType(const Value& v, Fn fn, rt::Decimal (*decimal)(const rt::Decimal&)) {
  if (v.IsNull()) return v;
  if (v.Kind() == ValueKind::Decimal) return DecimalValue(decimal(ToDecimal(v)));
  if (v.IsEmpty()) return Value::Integer(0);
  if (v.IsIntegral() && v.Kind() != ValueKind::Boolean) return v;
  if (v.Kind() == ValueKind::Boolean) return Value::Integer(static_cast<int16_t>(v.RawInt()));
  if (v.Kind() == ValueKind::Currency)
    return Value::Currency(ToCurrency(Value(fn(static_cast<double>(v.RawInt()) / 10000.0))));
  double r = fn(ToDouble(v));
  if (v.Kind() == ValueKind::Single) return Value::Single(static_cast<float>(r));
  if (v.Kind() == ValueKind::Date) return Value::Date(r);
  return Value(r);
}

std::mt19937& Generator() {
  static std::mt19937 gen(12345);
  return gen;
}

}  // namespace

bool Present(const Value& v) {
  return !v.IsMissing();
}

double MathSin(double x) {
  return std::sin(x);
}
double MathCos(double x) {
  return std::cos(x);
}
double MathTan(double x) {
  return std::tan(x);
}
double MathAtn(double x) {
  return std::atan(x);
}

#define ZUV_MATH(Name, fn)                   \
  Value Name(Frame&, Args a) {               \
    if (a[0].IsNull()) return Value::Null(); \
    return Value(fn(Arg(a, 0)));             \
  }
ZUV_MATH(Sqr, MathSqr)
ZUV_MATH(Log, MathLog)
ZUV_MATH(Exp, MathExp)
ZUV_MATH(Sin, MathSin)
ZUV_MATH(Cos, MathCos)
ZUV_MATH(Tan, MathTan)
ZUV_MATH(Atn, MathAtn)
#undef ZUV_MATH

Value Abs(Frame&, Args a) {
  const Value& v = a[0];
  if (v.IsIntegral() && v.Kind() != ValueKind::Boolean) {
    if (v.RawInt() >= 0) return v;
    Value r = Negate(v, false);
    return r;
  }
  return SameType(
      v, [](double x) { return std::fabs(x); },
      [](const rt::Decimal& d) { return d.negative ? rt::DecimalNegate(d) : d; });
}
Value Int(Frame&, Args a) {
  return SameType(
      a[0], [](double x) { return std::floor(x); }, rt::DecimalFloor);
}
Value Fix(Frame&, Args a) {
  return SameType(
      a[0], [](double x) { return std::trunc(x); }, rt::DecimalTrunc);
}
Value Sgn(Frame&, Args a) {
  double x = Arg(a, 0);
  return Value::Integer(static_cast<int16_t>(x > 0 ? 1 : (x < 0 ? -1 : 0)));
}

Value Round(Frame&, Args a) {
  if (a[0].IsNull()) return Value::Null();
  int64_t digits = a.size() > 1 && Present(a[1]) ? ToLong(a[1]) : 0;
  if (digits < 0) Fail(ErrorNumber::InvalidProcedureCall);
  if (a[0].IsIntegral() && a[0].Kind() != ValueKind::Boolean) return a[0];
  if (a[0].Kind() == ValueKind::Decimal)
    return DecimalValue(
        rt::DecimalRound(ToDecimal(a[0]), static_cast<int>(std::min<int64_t>(digits, 28))));
  double x = Arg(a, 0);
  double r = rt::RoundDigits(x, static_cast<int>(std::min<int64_t>(digits, 22)));
  if (a[0].Kind() == ValueKind::Single) return Value::Single(static_cast<float>(r));
  if (a[0].Kind() == ValueKind::Currency) return Value::Currency(ToCurrency(Value(r)));
  return Value(r);
}

Value Rnd(Frame&, Args a) {
  static float last = 0;
  if (!a.empty() && Present(a[0])) {
    double x = Arg(a, 0);
    if (x == 0) return Value::Single(last);
    if (x < 0) Generator().seed(static_cast<uint32_t>(std::fabs(x) * 1000));
  }
  last = std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
  if (last >= 1.0f) last = 0.0f;
  return Value::Single(last);
}

Value Randomize(Frame&, Args a) {
  uint32_t seed = a.empty() || !Present(a[0])
                      ? static_cast<uint32_t>(std::random_device{}())
                      : static_cast<uint32_t>(static_cast<int64_t>(ToDouble(a[0]) * 1000));
  Generator().seed(seed);
  return Value();
}

// The engine has no message loop of its own to run; the stop flag is polled anyway.
Value DoEvents(Frame& f, Args) {
  f.m->Poll();
  return Value::Integer(0);
}

Value Beep(Frame&, Args) {
  return Value();
}

Value CDbl(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::Double});
}
Value CDec(Frame&, Args a) {
  return DecimalValue(ToDecimal(a[0]));
}
Value CSng(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::Single});
}
Value CLng(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::Long});
}
Value CInt(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::Integer});
}
Value CByte(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::Byte});
}
Value CCur(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::Currency});
}
Value CLngLng(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::LongLong});
}
Value CStr(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::String});
}
Value CBool(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::Boolean});
}
Value CVar(Frame&, Args a) {
  return a[0];
}
Value CDate(Frame&, Args a) {
  return Coerce(a[0], VarType{Type::Date});
}
// CDate as a Variant: Null stays Null.
Value CVDate(Frame& f, Args a) {
  if (a[0].IsNull()) return a[0];
  return CDate(f, a);
}
Value CVErr(Frame&, Args a) {
  return Value::ErrorValue(static_cast<int32_t>(ToLong(a[0])));
}

Value IsNumeric(Frame&, Args a) {
  const Value& v = a[0];
  if (v.IsNumeric() || v.Kind() == ValueKind::Boolean || v.IsEmpty())
    return Value(v.Kind() != ValueKind::Date);
  if (v.IsString()) {
    double d = 0;
    return Value(ParseNumber(v.Str(), d));
  }
  return Value(false);
}
Value IsEmpty(Frame&, Args a) {
  return Value(a[0].IsEmpty());
}
Value IsNull(Frame&, Args a) {
  return Value(a[0].IsNull());
}
Value IsArray(Frame&, Args a) {
  return Value(a[0].IsArray());
}
Value IsObject(Frame&, Args a) {
  return Value(a[0].IsObject());
}
Value IsMissing(Frame&, Args a) {
  return Value(a[0].IsMissing());
}
Value IsError(Frame&, Args a) {
  return Value(a[0].Kind() == ValueKind::Error);
}
Value IsDate(Frame&, Args a) {
  if (a[0].Kind() == ValueKind::Date) return Value(true);
  double serial = 0;
  return Value(a[0].IsString() && TextToDate(a[0].Str(), serial));
}
Value TypeNameOf(Frame&, Args a) {
  return Value(TypeName(a[0]));
}
Value VarTypeOf(Frame&, Args a) {
  return Value::Integer(static_cast<int16_t>(VarTypeCode(a[0])));
}

Value IIf(Frame&, Args a) {
  return ToBool(a[0]) ? a[1] : a[2];
}

Value Choose(Frame&, Args a) {
  if (a[0].IsNull()) Fail(ErrorNumber::InvalidUseOfNull);
  int64_t i = ToIntegerType(Value(std::trunc(ToDouble(a[0]))), Type::Long);
  if (i < 1 || static_cast<size_t>(i) >= a.size()) return Value::Null();
  return a[static_cast<size_t>(i)];
}

Value Switch(Frame&, Args a) {
  if (a.size() % 2 != 0) Fail(ErrorNumber::InvalidProcedureCall);
  for (size_t i = 0; i + 1 < a.size(); i += 2)
    if (ToBool(a[i])) return a[i + 1];
  return Value::Null();
}

// The range of `interval` numbers from `start` that holds `number`, as "lower:upper" with
// both sides padded to the width of stop + 1.
Value Partition(Frame&, Args a) {
  for (size_t i = 0; i < 4; ++i)
    if (a[i].IsNull()) return a[i];
  const int64_t number = ToIntegerType(a[0], Type::Long);
  const int64_t start = ToIntegerType(a[1], Type::Long);
  const int64_t stop = ToIntegerType(a[2], Type::Long);
  const int64_t interval = ToIntegerType(a[3], Type::Long);
  if (start < 0 || stop <= start || interval < 1) Fail(ErrorNumber::InvalidProcedureCall);
  std::string lower, upper;
  if (number < start) {
    upper = std::to_string(start - 1);
  } else if (number > stop) {
    lower = std::to_string(stop + 1);
  } else {
    const int64_t low = interval == 1 ? number : start + (number - start) / interval * interval;
    lower = std::to_string(low);
    upper = std::to_string(std::min(low + interval - 1, stop));
  }
  const size_t width = std::max(std::to_string(stop + 1).size(), std::to_string(start - 1).size());
  auto pad = [&](const std::string& s) { return std::string(width - s.size(), ' ') + s; };
  return Value(pad(lower) + ":" + pad(upper));
}

namespace {
Value VariantArrayOf(Args a, int32_t lower) {
  auto arr = std::make_shared<ValueArray>(
      ValueKind::Empty,
      std::vector<ValueArray::Bound>{{lower, lower + static_cast<int32_t>(a.size()) - 1}});
  for (size_t i = 0; i < a.size(); ++i) arr->Values()[i] = a[i];
  return Value(std::move(arr));
}
}  // namespace

Value ArrayOf(Frame&, Args a) {
  return VariantArrayOf(a, 0);
}
Value ArrayOfBase1(Frame&, Args a) {
  return VariantArrayOf(a, 1);
}

namespace {
const ValueArray::Bound& BoundOf(Args a) {
  if (a[0].IsEmpty()) Fail(ErrorNumber::SubscriptOutOfRange);
  if (!a[0].IsArray()) Fail(ErrorNumber::TypeMismatch);
  int64_t dim = a.size() > 1 && Present(a[1]) ? ToLong(a[1]) : 1;
  const auto& bounds = a[0].Array()->Bounds();
  if (dim < 1 || static_cast<size_t>(dim) > bounds.size()) Fail(ErrorNumber::SubscriptOutOfRange);
  return bounds[static_cast<size_t>(dim - 1)];
}
}  // namespace

Value LBound(Frame&, Args a) {
  return Value(BoundOf(a).lower);
}
Value UBound(Frame&, Args a) {
  return Value(BoundOf(a).upper);
}

Value MsgBox(Frame& f, Args a) {
  std::string prompt = ToStr(a[0]);
  int32_t buttons = a.size() > 1 && Present(a[1]) ? static_cast<int32_t>(ToLong(a[1])) : 0;
  std::string title = a.size() > 2 && Present(a[2]) ? ToStr(a[2]) : "";
  int pressed = f.m->host ? f.m->host->MessageBox(prompt, buttons, title) : 1;
  return Value::Integer(static_cast<int16_t>(pressed));
}

Value ErrorText(Frame& f, Args a) {
  int32_t n = a.empty() || !Present(a[0]) ? f.m->err.number : static_cast<int32_t>(ToLong(a[0]));
  if (a.empty() || !Present(a[0])) return Value(f.m->err.description);
  if (n == 0) return Value(std::string());
  return Value(std::string(DescriptionOf(n)));
}

// Line numbers as labels are jump targets only; no statement carries one for Erl.
Value Erl(Frame&, Args) {
  return Value(int32_t{0});
}

}  // namespace zuv::basic::builtin
