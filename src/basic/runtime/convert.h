#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sema/types.h"
#include "zuvbasic/value.h"

namespace zuv::basic {

// Conversions with Basic's implicit rules; failures raise 13 (type mismatch), 94 (Null) or
// 6 (overflow).
double ToDouble(const Value& v);
int64_t ToLong(const Value& v);                 // banker's rounding into Long
int64_t ToIntegerType(const Value& v, Type t);  // banker's rounding into Byte/Integer/Long/LongLong
int64_t RoundToType(double d, Type t);
bool ToBool(const Value& v);
std::string ToStr(const Value& v);
int64_t ToCurrency(const Value& v);  // scaled by 10000

// Converts `v` to a declared type (arrays and records are copied, objects checked).
Value Coerce(const Value& v, VarType t);
// Assigns with the rules of a declared target: Variant targets take the value as it is.
void Store(Value& dst, const Value& v, VarType t);
// A fresh value of a declared type: 0, "", False, Nothing, Empty or a new record.
Value InitialValue(VarType t);

// Text of numbers as Basic writes them (CStr); `for_print` adds the sign space Str and Print use.
std::string NumberText(const Value& v);
std::string DoubleText(double d);
// Parses text the way implicit conversion does; false when it is no number.
bool ParseNumber(std::string_view text, double& out);

// A String assigned to a Byte array gives its bytes, a Byte array assigned to a String its
// text (see runtime/lib/byte_text.h).
bool IsByteArray(const Value& v);
Value ByteArrayOf(std::string_view bytes);  // from 0
std::string BytesOf(const ValueArray& a);

// Deep copy of an array value (arrays assign by value).
Value CopyArray(const Value& v);

std::string TypeName(const Value& v);
int32_t VarTypeCode(const Value& v);

}  // namespace zuv::basic
