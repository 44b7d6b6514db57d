#include "runtime/operators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/convert.h"
#include "runtime/decimal_value.h"
#include "runtime/lib/errors.h"
#include "runtime/lib/strings.h"
#include "runtime/text_bridge.h"

namespace zuv::basic {
namespace {

constexpr size_t kMaxString = size_t{1} << 26;
constexpr int kDateRank = 7;
constexpr int kDecimalRank = 8;

// Rank of numeric kinds for the result type of + - *.
int Rank(ValueKind k) {
  switch (k) {
    case ValueKind::Empty:
      return 1;
    case ValueKind::Byte:
      return 0;
    case ValueKind::Boolean:
    case ValueKind::Integer:
      return 1;
    case ValueKind::Long:
      return 2;
    case ValueKind::LongLong:
      return 3;
    case ValueKind::Single:
      return 4;
    case ValueKind::Double:
    case ValueKind::String:
      return 5;
    case ValueKind::Currency:
      return 6;
    case ValueKind::Date:
      return kDateRank;
    case ValueKind::Decimal:
      return kDecimalRank;
    default:
      Fail(ErrorNumber::TypeMismatch);
  }
}

Value IntResult(int64_t n, int rank, bool widen) {
  static const Type kTypes[] = {Type::Byte, Type::Integer, Type::Long, Type::LongLong};
  for (int r = rank; r < 4; ++r) {
    Type t = kTypes[r];
    bool fits = t == Type::Byte      ? (n >= 0 && n <= 255)
                : t == Type::Integer ? (n >= -32768 && n <= 32767)
                : t == Type::Long    ? (n >= INT32_MIN && n <= INT32_MAX)
                                     : true;
    if (fits) {
      Value v;
      v.SetInt(KindOf(t), n);
      return v;
    }
    if (!widen) Fail(ErrorNumber::Overflow);
    // A Variant beyond Long becomes a Double; only LongLong operands give a LongLong.
    if (t == Type::Long) return Value(static_cast<double>(n));
  }
  Fail(ErrorNumber::Overflow);
}

// A Single result: out of Single's range it is an overflow, or a Double for Variants.
Value SingleResult(double r, bool widen) {
  if (std::fabs(r) > static_cast<double>(std::numeric_limits<float>::max()) && std::isfinite(r)) {
    if (!widen) Fail(ErrorNumber::Overflow);
    return Value(r);
  }
  return Value::Single(static_cast<float>(r));
}

Value Arith(BinOp op, const Value& a, const Value& b, bool widen) {
  if (op == BinOp::Add && a.IsString() && b.IsString()) return Value(a.Str() + b.Str());
  int ra = Rank(a.Kind()), rb = Rank(b.Kind());
  int rank = ra > rb ? ra : rb;
  if (rank <= 3) {
    int64_t x = a.RawInt(), y = b.RawInt(), r = 0;
    bool overflow = false;
    if (op == BinOp::Add) overflow = __builtin_add_overflow(x, y, &r);
    if (op == BinOp::Sub) overflow = __builtin_sub_overflow(x, y, &r);
    if (op == BinOp::Mul) overflow = __builtin_mul_overflow(x, y, &r);
    if (overflow) Fail(ErrorNumber::Overflow);
    if (rank == 0 && r < 0) rank = 1;  // Byte arithmetic overflows to Integer only for Variants
    if (rank == 0 && !widen && (r < 0 || r > 255)) Fail(ErrorNumber::Overflow);
    return IntResult(r, rank, widen);
  }
  if (rank == kDecimalRank) {
    if (ra != kDateRank && rb != kDateRank) return DecimalArith(op, a, b);
    rank = kDateRank;  // a Date with a Decimal is a Date
  }
  if (rank == 6 && ra != 5 && rb != 5 && ra != 4 && rb != 4 && op != BinOp::Mul) {
    int64_t x = ToCurrency(a), y = ToCurrency(b), r = 0;
    bool overflow =
        op == BinOp::Add ? __builtin_add_overflow(x, y, &r) : __builtin_sub_overflow(x, y, &r);
    if (overflow) Fail(ErrorNumber::Overflow);
    return Value::Currency(r);
  }
  double x = ToDouble(a), y = ToDouble(b), r = 0;
  if (op == BinOp::Add) r = x + y;
  if (op == BinOp::Sub) r = x - y;
  if (op == BinOp::Mul) r = x * y;
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) Fail(ErrorNumber::Overflow);
  if (rank == kDateRank) {
    if (op == BinOp::Sub && a.Kind() == ValueKind::Date && b.Kind() == ValueKind::Date)
      return Value(r);
    if (op != BinOp::Mul) return Value::Date(r);
    return Value(r);
  }
  if (rank == 6 && !IsDoubleProduct(op, ra, rb)) return Value::Currency(ToCurrency(Value(r)));
  if (StaysSingle(ra, rb)) return SingleResult(r, widen);
  return Value(r);
}

bool IsIntegerLike(const Value& v) {
  return v.IsIntegral() || v.IsEmpty();
}

Value Logical(BinOp op, const Value& a, const Value& b) {
  if (a.IsNull() || b.IsNull()) {
    // Null propagates except where the other side decides the result.
    const Value& other = a.IsNull() ? b : a;
    if (!other.IsNull()) {
      int64_t o = ToLong(other);
      if (op == BinOp::And && o == 0)
        return other.Kind() == ValueKind::Boolean ? Value(false) : Value(0);
      if (op == BinOp::Or && o == -1)
        return other.Kind() == ValueKind::Boolean ? Value(true) : Value(-1);
    }
    return Value::Null();
  }
  bool booleans = a.Kind() == ValueKind::Boolean && b.Kind() == ValueKind::Boolean;
  int64_t x = ToIntegerType(a, Type::LongLong), y = ToIntegerType(b, Type::LongLong), r = 0;
  switch (op) {
    case BinOp::And:
      r = x & y;
      break;
    case BinOp::Or:
      r = x | y;
      break;
    case BinOp::Xor:
      r = x ^ y;
      break;
    case BinOp::Eqv:
      r = ~(x ^ y);
      break;
    default:
      r = ~x | y;
      break;
  }
  if (booleans) return Value(r != 0);
  int rank = 1;
  for (const Value* v : {&a, &b}) {
    ValueKind k = v->Kind();
    int vr = k == ValueKind::LongLong ? 3
             : (k == ValueKind::Integer || k == ValueKind::Byte || k == ValueKind::Boolean ||
                k == ValueKind::Empty)
                 ? 1
                 : 2;
    if (vr > rank) rank = vr;
  }
  if (rank == 1 && a.Kind() == ValueKind::Byte && b.Kind() == ValueKind::Byte) rank = 0;
  return IntResult(rank == 0 ? (r & 0xFF) : r, rank, false);
}

}  // namespace

double PowerChecked(double a, double b) {
  if (a == 0 && b < 0) Fail(ErrorNumber::InvalidProcedureCall);
  if (a < 0 && b != std::floor(b)) Fail(ErrorNumber::InvalidProcedureCall);
  double r = std::pow(a, b);
  if (std::isinf(r)) Fail(ErrorNumber::Overflow);
  return r;
}

void FailDivide(double a) {
  Fail(a == 0 || std::isnan(a) ? ErrorNumber::Overflow : ErrorNumber::DivisionByZero);
}
void FailOverflow() {
  Fail(ErrorNumber::Overflow);
}

int64_t IntDivChecked(int64_t a, int64_t b) {
  if (b == 0) Fail(ErrorNumber::DivisionByZero);
  return a / b;
}

int64_t ModChecked(int64_t a, int64_t b) {
  if (b == 0) Fail(ErrorNumber::DivisionByZero);
  return a % b;
}

int Compare(const Value& a, const Value& b, bool text_compare, MixedCompare mixed) {
  if (a.IsString() && b.IsString()) return rt::CompareText(a.Str(), b.Str(), text_compare);
  if ((a.IsString() && b.IsEmpty()) || (a.IsEmpty() && b.IsString()))
    return Compare(a.IsEmpty() ? Value("") : a, b.IsEmpty() ? Value("") : b, text_compare);
  if (a.IsObject() || b.IsObject() || a.IsArray() || b.IsArray()) Fail(ErrorNumber::TypeMismatch);
  if (a.IsString() != b.IsString()) {
    double d = 0;
    const Value& text = a.IsString() ? a : b;
    const Value& other = a.IsString() ? b : a;
    // A date against a text that reads as a date compares the two dates.
    if (other.Kind() == ValueKind::Date && mixed != MixedCompare::Variants &&
        mixed != MixedCompare::AsText && TextToDate(text.Str(), d)) {
      const double x = a.IsString() ? d : a.RawReal(), y = a.IsString() ? b.RawReal() : d;
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    switch (mixed) {
      case MixedCompare::Variants:
        return a.IsString() ? 1 : -1;
      case MixedCompare::AsText:
        return rt::CompareText(ToStr(a), ToStr(b), text_compare);
      case MixedCompare::AsNumber:
        if (!ParseNumber(text.Str(), d)) Fail(ErrorNumber::TypeMismatch);
        break;
      case MixedCompare::Lenient:
        // A number and a text that is no number: the number sorts first.
        if (!ParseNumber(text.Str(), d)) return a.IsString() ? 1 : -1;
        break;
    }
  }
  if (a.Kind() == ValueKind::Decimal || b.Kind() == ValueKind::Decimal) [[unlikely]]
    return CompareDecimal(a, b);
  if (IsIntegerLike(a) && IsIntegerLike(b)) {
    return a.RawInt() < b.RawInt() ? -1 : (a.RawInt() > b.RawInt() ? 1 : 0);
  }
  double x = ToDouble(a), y = ToDouble(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

void AppendConcat(std::string& s, const Value& tail) {
  if (tail.IsNull()) return;
  if (tail.IsString()) {
    if (s.size() + tail.Str().size() > kMaxString) Fail(ErrorNumber::OutOfStringSpace);
    s += tail.Str();
    return;
  }
  const std::string text = ToStr(tail);
  if (s.size() + text.size() > kMaxString) Fail(ErrorNumber::OutOfStringSpace);
  s += text;
}

bool IsDoubleProduct(BinOp op, int rank_a, int rank_b) {
  const auto floating = [](int rank) { return rank == 4 || rank == 5; };
  return op == BinOp::Mul && std::max(rank_a, rank_b) == 6 &&
         (floating(rank_a) || floating(rank_b));
}

bool StaysSingle(int rank_a, int rank_b) {
  const int other = rank_a == 4 ? rank_b : rank_a;
  return (rank_a == 4 || rank_b == 4) && (other == 4 || other <= 1);
}

Value Binary(BinOp op, const Value& a, const Value& b, bool widen, bool text_compare,
             MixedCompare mixed) {
  switch (op) {
    case BinOp::Concat: {
      if (a.IsNull() && b.IsNull()) return Value::Null();
      std::string x = a.IsNull() ? std::string() : ToStr(a);
      std::string y = b.IsNull() ? std::string() : ToStr(b);
      if (x.size() + y.size() > kMaxString) Fail(ErrorNumber::OutOfStringSpace);
      return Value(x + y);
    }
    case BinOp::Is:
      if (!a.IsObject() || !b.IsObject()) Fail(ErrorNumber::ObjectRequired);
      return Value(a.Object() == b.Object());
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
    case BinOp::Eqv:
    case BinOp::Imp:
      return Logical(op, a, b);
    default:
      break;
  }
  if (a.IsNull() || b.IsNull()) return Value::Null();
  switch (op) {
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul:
      return Arith(op, a, b, widen);
    case BinOp::Div: {
      if (a.Kind() == ValueKind::Decimal || b.Kind() == ValueKind::Decimal) [[unlikely]]
        return DecimalArith(op, a, b);
      const double r = DivideChecked(ToDouble(a), ToDouble(b));
      if (StaysSingle(Rank(a.Kind()), Rank(b.Kind()))) return SingleResult(r, widen);
      return Value(r);
    }
    case BinOp::Pow:
      return Value(PowerChecked(ToDouble(a), ToDouble(b)));
    case BinOp::IntDiv:
    case BinOp::Mod: {
      bool wide = a.Kind() == ValueKind::LongLong || b.Kind() == ValueKind::LongLong;
      Type t = wide ? Type::LongLong : Type::Long;
      int64_t x = ToIntegerType(a, t), y = ToIntegerType(b, t);
      int64_t r = op == BinOp::IntDiv ? IntDivChecked(x, y) : ModChecked(x, y);
      bool small = (a.Kind() == ValueKind::Integer || a.Kind() == ValueKind::Byte ||
                    a.Kind() == ValueKind::Boolean || a.IsEmpty()) &&
                   (b.Kind() == ValueKind::Integer || b.Kind() == ValueKind::Byte ||
                    b.Kind() == ValueKind::Boolean || b.IsEmpty());
      return IntResult(r, wide ? 3 : (small ? 1 : 2), widen);
    }
    case BinOp::Eq:
      return Value(Compare(a, b, text_compare, mixed) == 0);
    case BinOp::Ne:
      return Value(Compare(a, b, text_compare, mixed) != 0);
    case BinOp::Lt:
      return Value(Compare(a, b, text_compare, mixed) < 0);
    case BinOp::Le:
      return Value(Compare(a, b, text_compare, mixed) <= 0);
    case BinOp::Gt:
      return Value(Compare(a, b, text_compare, mixed) > 0);
    case BinOp::Ge:
      return Value(Compare(a, b, text_compare, mixed) >= 0);
    case BinOp::Like:
      return Value(rt::Like(ToStr(a), ToStr(b), text_compare));
    default:
      Fail(ErrorNumber::TypeMismatch);
  }
}

Value Negate(const Value& a, bool widen) {
  if (a.IsNull()) return Value::Null();
  if (a.IsEmpty()) return Value::Integer(0);
  if (a.IsIntegral()) {
    int rank = a.Kind() == ValueKind::LongLong ? 3 : a.Kind() == ValueKind::Long ? 2 : 1;
    if (a.RawInt() == INT64_MIN) Fail(ErrorNumber::Overflow);
    return IntResult(-a.RawInt(), rank, widen);
  }
  if (a.Kind() == ValueKind::Currency) return Value::Currency(-a.RawInt());
  if (a.Kind() == ValueKind::Decimal) return DecimalValue(rt::DecimalNegate(ToDecimal(a)));
  if (a.Kind() == ValueKind::Single) return Value::Single(static_cast<float>(-a.RawReal()));
  if (a.Kind() == ValueKind::Date) return Value::Date(-a.RawReal());
  return Value(-ToDouble(a));
}

Value LogicalNot(const Value& a) {
  if (a.IsNull()) return Value::Null();
  if (a.Kind() == ValueKind::Boolean) return Value(a.RawInt() == 0);
  int64_t x = ToIntegerType(a, a.Kind() == ValueKind::LongLong ? Type::LongLong : Type::Long);
  if (a.Kind() == ValueKind::Integer || a.Kind() == ValueKind::Empty)
    return Value::Integer(static_cast<int16_t>(~x));
  if (a.Kind() == ValueKind::Byte) return Value::Byte(static_cast<uint8_t>(~x));
  if (a.Kind() == ValueKind::LongLong) return Value::LongLong(~x);
  return Value(static_cast<int32_t>(~x));
}

}  // namespace zuv::basic
