#include "runtime/convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/decimal_value.h"
#include "runtime/lib/byte_text.h"
#include "runtime/lib/errors.h"
#include "runtime/lib/strings.h"
#include "runtime/text_bridge.h"
#include "zuvbasic/host.h"

namespace zuv::basic {
namespace {

bool InRange(double d, Type t) {
  switch (t) {
    case Type::Byte:
      return d >= 0 && d <= 255;
    case Type::Integer:
      return d >= -32768 && d <= 32767;
    case Type::Long:
      return d >= -2147483648.0 && d <= 2147483647.0;
    case Type::Boolean:
      return true;
    default:
      return d >= -9223372036854775808.0 && d < 9223372036854775808.0;
  }
}

bool IntInRange(int64_t n, Type t) {
  switch (t) {
    case Type::Byte:
      return n >= 0 && n <= 255;
    case Type::Integer:
      return n >= -32768 && n <= 32767;
    case Type::Long:
      return n >= INT32_MIN && n <= INT32_MAX;
    default:
      return true;
  }
}

}  // namespace

double ToDouble(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Empty:
      return 0;
    case ValueKind::Null:
      Fail(ErrorNumber::InvalidUseOfNull);
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Date:
      return v.RawReal();
    case ValueKind::Currency:
      return static_cast<double>(v.RawInt()) / 10000.0;
    case ValueKind::Decimal:
      return rt::DecimalToDouble(ToDecimal(v));
    case ValueKind::String: {
      double d = 0;
      if (!ParseNumber(v.Str(), d)) Fail(ErrorNumber::TypeMismatch);
      return d;
    }
    case ValueKind::Byte:
    case ValueKind::Integer:
    case ValueKind::Long:
    case ValueKind::LongLong:
    case ValueKind::Boolean:
      return static_cast<double>(v.RawInt());
    default:
      Fail(ErrorNumber::TypeMismatch);
  }
}

int64_t RoundToType(double d, Type t) {
  if (std::isnan(d)) Fail(ErrorNumber::Overflow);
  double r = std::nearbyint(d);
  if (!InRange(r, t)) Fail(ErrorNumber::Overflow);
  return static_cast<int64_t>(r);
}

int64_t ToIntegerType(const Value& v, Type t) {
  if (v.IsIntegral()) {
    if (!IntInRange(v.RawInt(), t)) Fail(ErrorNumber::Overflow);
    return v.RawInt();
  }
  if (v.Kind() == ValueKind::Currency) {
    int64_t q = v.RawInt() / 10000, r = v.RawInt() % 10000;
    if (r > 5000 || (r == 5000 && (q & 1))) ++q;
    if (r < -5000 || (r == -5000 && (q & 1))) --q;
    if (!IntInRange(q, t)) Fail(ErrorNumber::Overflow);
    return q;
  }
  if (v.IsEmpty()) return 0;
  if (v.Kind() == ValueKind::Decimal) {
    const int64_t n = rt::DecimalToScaled(ToDecimal(v), 0);
    if (!IntInRange(n, t)) Fail(ErrorNumber::Overflow);
    return n;
  }
  return RoundToType(ToDouble(v), t);
}

int64_t ToLong(const Value& v) {
  return ToIntegerType(v, Type::Long);
}

bool ToBool(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Empty:
      return false;
    case ValueKind::Null:
      Fail(ErrorNumber::InvalidUseOfNull);
    case ValueKind::String: {
      if (EqualsNoCase(v.Str(), "true")) return true;
      if (EqualsNoCase(v.Str(), "false")) return false;
      double d = 0;
      if (!ParseNumber(v.Str(), d)) Fail(ErrorNumber::TypeMismatch);
      return d != 0;
    }
    case ValueKind::Object:
    case ValueKind::Array:
    case ValueKind::Error:
      Fail(ErrorNumber::TypeMismatch);
    default:
      return v.NumberOrZero() != 0;
  }
}

int64_t ToCurrency(const Value& v) {
  if (v.Kind() == ValueKind::Currency) return v.RawInt();
  if (v.Kind() == ValueKind::Decimal) return rt::DecimalToScaled(ToDecimal(v), 4);
  double d = ToDouble(v) * 10000.0;
  if (!(d > -9.2233720368547758e18 && d < 9.2233720368547758e18)) Fail(ErrorNumber::Overflow);
  return static_cast<int64_t>(std::nearbyint(d));
}

std::string DoubleText(double d) {
  return RealToText(d, false);
}

std::string NumberText(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Single:
      return RealToText(v.RawReal(), true);
    case ValueKind::Double:
      return RealToText(v.RawReal(), false);
    case ValueKind::Date:
      return DateToText(v.RawReal());
    case ValueKind::Currency:
      return CurrencyToText(v.RawInt());
    case ValueKind::Decimal:
      return rt::DecimalToText(ToDecimal(v));
    case ValueKind::Boolean:
      return v.RawInt() ? "True" : "False";
    default:
      return std::to_string(v.RawInt());
  }
}

std::string ToStr(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Empty:
      return "";
    case ValueKind::Null:
      Fail(ErrorNumber::InvalidUseOfNull);
    case ValueKind::String:
      return v.Str();
    case ValueKind::Object:
    case ValueKind::Array:
      Fail(ErrorNumber::TypeMismatch);
    case ValueKind::Error:
      return "Error " + std::to_string(v.RawInt());
    default:
      return NumberText(v);
  }
}

bool ParseNumber(std::string_view text, double& out) {
  return TextToNumber(text, out);
}

Value CopyArray(const Value& v) {
  const auto& src = v.Array();
  if (!src) return v;
  auto a = std::make_shared<ValueArray>(src->ElementKind(), src->Bounds());
  if (src->IsDoubleArray()) {
    for (size_t i = 0; i < src->Count(); ++i) a->Doubles()[i] = src->Doubles()[i];
  } else {
    for (size_t i = 0; i < src->Count(); ++i) {
      const Value& e = src->Values()[i];
      a->Values()[i] = e.IsArray() ? CopyArray(e) : e;
      // A record's fixed-size array field stays fixed in the copy.
      if (e.IsArray() && e.Array()->IsFixed()) a->Values()[i].Array()->SetFixed(true);
    }
  }
  return Value(std::move(a));
}

bool IsByteArray(const Value& v) {
  return v.IsArray() && v.Array()->ElementKind() == ValueKind::Byte &&
         v.Array()->Bounds().size() == 1;
}

Value ByteArrayOf(std::string_view bytes) {
  auto a = std::make_shared<ValueArray>(
      ValueKind::Byte, std::vector<ValueArray::Bound>{{0, static_cast<int32_t>(bytes.size()) - 1}});
  for (size_t i = 0; i < bytes.size(); ++i)
    a->Values()[i] = Value::Byte(static_cast<uint8_t>(bytes[i]));
  return Value(std::move(a));
}

std::string BytesOf(const ValueArray& a) {
  std::string out;
  for (size_t i = 0; i < a.Count(); ++i) out += static_cast<char>(a.Values()[i].RawInt());
  return out;
}

Value Coerce(const Value& v, VarType t) {
  if (t.array && t.type == Type::Byte && v.IsString()) return ByteArrayOf(rt::Utf16Bytes(v.Str()));
  if (t.array || t.type == Type::Record) {
    if (!v.IsArray()) Fail(ErrorNumber::TypeMismatch);
    // A typed array takes only an array of its own element type.
    if (t.array && t.type != Type::Variant && t.type != Type::Record &&
        v.Array()->ElementKind() != KindOf(t.type))
      Fail(ErrorNumber::TypeMismatch);
    return CopyArray(v);
  }
  switch (t.type) {
    case Type::Variant:
      return v.IsArray() ? CopyArray(v) : v;
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
    case Type::LongLong: {
      Value r;
      r.SetInt(KindOf(t.type), ToIntegerType(v, t.type));
      return r;
    }
    case Type::Single: {
      double d = ToDouble(v);
      if (std::isfinite(d) && std::fabs(d) > 3.402823466e38) Fail(ErrorNumber::Overflow);
      return Value::Single(static_cast<float>(d));
    }
    case Type::Double:
      return Value(ToDouble(v));
    case Type::Date: {
      if (v.IsString()) {
        double serial = 0;
        if (!TextToDate(v.Str(), serial)) Fail(ErrorNumber::TypeMismatch);
        return Value::Date(serial);
      }
      return Value::Date(ToDouble(v));
    }
    case Type::Currency:
      return Value::Currency(ToCurrency(v));
    case Type::String: {
      std::string text = IsByteArray(v) ? rt::TextOfUtf16Bytes(BytesOf(*v.Array())) : ToStr(v);
      if (t.length > 0) return Value(rt::FixedLength(text, t.length));
      return Value(std::move(text));
    }
    case Type::Boolean:
      return Value(ToBool(v));
    case Type::Object:
      if (!v.IsObject()) Fail(ErrorNumber::TypeMismatch);
      return v;
    case Type::Record:
      break;
  }
  return v;
}

void Store(Value& dst, const Value& v, VarType t) {
  if (t.type == Type::Double && !t.array) {
    dst.SetReal(ValueKind::Double, ToDouble(v));
    return;
  }
  if (t.type == Type::Variant && !t.array && !v.IsArray()) {
    dst = v;
    return;
  }
  dst = Coerce(v, t);
}

Value InitialValue(VarType t) {
  if (t.array) return Value();
  switch (t.type) {
    case Type::Variant:
      return Value();
    case Type::String:
      // A fixed-length string starts as that many characters of code 0.
      return Value(std::string(static_cast<size_t>(t.length), '\0'));
    case Type::Object:
      return Value::Nothing();
    case Type::Boolean:
      return Value(false);
    case Type::Single:
    case Type::Double:
    case Type::Date: {
      Value r;
      r.SetReal(KindOf(t.type), 0);
      return r;
    }
    default: {
      Value r;
      r.SetInt(KindOf(t.type), 0);
      return r;
    }
  }
}

std::string TypeName(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Empty:
      return "Empty";
    case ValueKind::Null:
      return "Null";
    case ValueKind::Byte:
      return "Byte";
    case ValueKind::Integer:
      return "Integer";
    case ValueKind::Long:
      return "Long";
    case ValueKind::LongLong:
      return "LongLong";
    case ValueKind::Single:
      return "Single";
    case ValueKind::Double:
      return "Double";
    case ValueKind::Currency:
      return "Currency";
    case ValueKind::Date:
      return "Date";
    case ValueKind::Decimal:
      return "Decimal";
    case ValueKind::String:
      return "String";
    case ValueKind::Boolean:
      return "Boolean";
    case ValueKind::Object:
      return v.Object() ? std::string(v.Object()->ClassName()) : "Nothing";
    case ValueKind::Error:
      return "Error";
    case ValueKind::Array: {
      Value e = InitialValue(VarType{TypeOfKind(v.Array()->ElementKind())});
      return (v.Array()->ElementKind() == ValueKind::Empty ? std::string("Variant") : TypeName(e)) +
             "()";
    }
  }
  return "Variant";
}

int32_t VarTypeCode(const Value& v) {
  static const int32_t kCodes[] = {0, 1, 17, 2, 3, 20, 4, 5, 6, 7, 14, 8, 11, 9, 8192, 10};
  int32_t code = kCodes[static_cast<int>(v.Kind())];
  if (v.IsArray()) {
    ValueKind e = v.Array()->ElementKind();
    code += e == ValueKind::Empty ? 12 : kCodes[static_cast<int>(e)];
  }
  return code;
}

}  // namespace zuv::basic
