#include "runtime/decimal_value.h"

#include <cmath>
#include <optional>

#include "runtime/convert.h"
#include "runtime/lib/errors.h"
#include "runtime/lib/number_text.h"

namespace zuv::basic {
namespace {

rt::Decimal Unpack(const Value& v) {
  rt::Decimal d;
  d.limbs[0] = static_cast<uint32_t>(v.DecimalLow());
  d.limbs[1] = static_cast<uint32_t>(v.DecimalLow() >> 32);
  d.limbs[2] = v.DecimalHigh();
  d.scale = v.DecimalScale();
  d.negative = v.DecimalNegative();
  return d;
}

// The largest Decimal is just below 2^96.
constexpr double kDecimalLimit = 79228162514264337593543950336.0;

}  // namespace

double Value::DecimalNumber() const {
  return rt::DecimalToDouble(Unpack(*this));
}

rt::Decimal ToDecimal(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Decimal:
      return Unpack(v);
    case ValueKind::Empty:
      return rt::Decimal{};
    case ValueKind::Null:
      Fail(ErrorNumber::InvalidUseOfNull);
    case ValueKind::Byte:
    case ValueKind::Integer:
    case ValueKind::Long:
    case ValueKind::LongLong:
    case ValueKind::Boolean:
      return rt::DecimalFromInt(v.RawInt());
    case ValueKind::Currency:
      return rt::DecimalFromScaled(v.RawInt(), 4);
    case ValueKind::Single:
      return rt::DecimalFromDouble(v.RawReal(), 7);
    case ValueKind::Double:
    case ValueKind::Date:
      return rt::DecimalFromDouble(v.RawReal(), 15);
    case ValueKind::String: {
      std::optional<rt::Decimal> d = rt::TextToDecimal(v.Str());
      if (!d) Fail(ErrorNumber::TypeMismatch);
      return *d;
    }
    default:
      Fail(ErrorNumber::TypeMismatch);
  }
}

Value DecimalValue(const rt::Decimal& d) {
  const uint64_t low = (uint64_t{d.limbs[1]} << 32) | d.limbs[0];
  return Value::Decimal(low, d.limbs[2], d.scale, d.negative);
}

Value DecimalArith(BinOp op, const Value& a, const Value& b) {
  const rt::Decimal x = ToDecimal(a), y = ToDecimal(b);
  switch (op) {
    case BinOp::Add:
      return DecimalValue(rt::DecimalAdd(x, y));
    case BinOp::Sub:
      return DecimalValue(rt::DecimalSub(x, y));
    case BinOp::Mul:
      return DecimalValue(rt::DecimalMul(x, y));
    default:
      return DecimalValue(rt::DecimalDiv(x, y));
  }
}

int CompareDecimal(const Value& a, const Value& b) {
  // A Double beyond Decimal's range still compares, as a Double.
  for (const Value* v : {&a, &b})
    if (v->IsReal() && !(std::fabs(v->RawReal()) < kDecimalLimit)) {
      const double x = ToDouble(a), y = ToDouble(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
  return rt::DecimalCompare(ToDecimal(a), ToDecimal(b));
}

}  // namespace zuv::basic
