#pragma once

#include "runtime/lib/decimal.h"
#include "runtime/operators.h"
#include "zuvbasic/value.h"

namespace zuv::basic {

// CDec's conversion: numbers, Booleans, Empty and numeric text; 13, 94 (Null) or 6.
rt::Decimal ToDecimal(const Value& v);
Value DecimalValue(const rt::Decimal& d);
// + - * / with at least one Decimal operand: the result is a Decimal.
Value DecimalArith(BinOp op, const Value& a, const Value& b);
// A Decimal against any number or numeric text, exactly where both fit a Decimal.
int CompareDecimal(const Value& a, const Value& b);

}  // namespace zuv::basic
