#pragma once

#include <cstdint>
#include <string>

#include "zuvbasic/value.h"

namespace zuv::basic {

// Static types of declared variables and expressions. Variant means "known only at run time".
enum class Type : uint8_t {
  Variant,
  Byte,
  Integer,
  Long,
  LongLong,
  Single,
  Double,
  Currency,
  Date,
  String,
  Boolean,
  Object,
  Record,  // a user-defined Type; VarType::record says which
};

struct VarType {
  Type type = Type::Variant;
  bool array = false;
  int32_t record = -1;
  int32_t length = 0;  // String * length: always holds exactly this many characters
  bool operator==(const VarType&) const = default;
};

inline ValueKind KindOf(Type t) {
  switch (t) {
    case Type::Byte:
      return ValueKind::Byte;
    case Type::Integer:
      return ValueKind::Integer;
    case Type::Long:
      return ValueKind::Long;
    case Type::LongLong:
      return ValueKind::LongLong;
    case Type::Single:
      return ValueKind::Single;
    case Type::Double:
      return ValueKind::Double;
    case Type::Currency:
      return ValueKind::Currency;
    case Type::Date:
      return ValueKind::Date;
    case Type::String:
      return ValueKind::String;
    case Type::Boolean:
      return ValueKind::Boolean;
    case Type::Object:
      return ValueKind::Object;
    case Type::Record:
      return ValueKind::Array;
    case Type::Variant:
      break;
  }
  return ValueKind::Empty;
}

inline Type TypeOfKind(ValueKind k) {
  switch (k) {
    case ValueKind::Byte:
      return Type::Byte;
    case ValueKind::Integer:
      return Type::Integer;
    case ValueKind::Long:
      return Type::Long;
    case ValueKind::LongLong:
      return Type::LongLong;
    case ValueKind::Single:
      return Type::Single;
    case ValueKind::Double:
      return Type::Double;
    case ValueKind::Currency:
      return Type::Currency;
    case ValueKind::Date:
      return Type::Date;
    case ValueKind::String:
      return Type::String;
    case ValueKind::Boolean:
      return Type::Boolean;
    case ValueKind::Object:
      return Type::Object;
    default:
      return Type::Variant;
  }
}

inline bool IsIntegerType(Type t) {
  return t == Type::Byte || t == Type::Integer || t == Type::Long || t == Type::LongLong;
}
inline bool IsNumericType(Type t) {
  return IsIntegerType(t) || t == Type::Single || t == Type::Double || t == Type::Currency ||
         t == Type::Date;
}

// The type a suffix character gives a name or literal.
inline Type TypeOfSuffix(char c) {
  switch (c) {
    case '%':
      return Type::Integer;
    case '&':
      return Type::Long;
    case '!':
      return Type::Single;
    case '#':
      return Type::Double;
    case '@':
      return Type::Currency;
    case '$':
      return Type::String;
    default:
      return Type::Variant;
  }
}

}  // namespace zuv::basic
