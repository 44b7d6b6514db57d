#pragma once

#include <cmath>
#include <span>

#include "compile/expr_nodes.h"

namespace zuv::basic::builtin {

using Args = std::span<Value>;

#define ZUV_DECLARE(fn) Value fn(Frame& f, Args a);
ZUV_DECLARE(Sqr)
ZUV_DECLARE(Log)
ZUV_DECLARE(Exp)
ZUV_DECLARE(Sin)
ZUV_DECLARE(Cos)
ZUV_DECLARE(Tan)
ZUV_DECLARE(Atn)
ZUV_DECLARE(Abs)
ZUV_DECLARE(Int)
ZUV_DECLARE(Fix)
ZUV_DECLARE(Sgn)
ZUV_DECLARE(Round)
ZUV_DECLARE(Rnd)
ZUV_DECLARE(Randomize)
ZUV_DECLARE(DoEvents)
ZUV_DECLARE(Beep)
ZUV_DECLARE(CDbl)
ZUV_DECLARE(CDec)
ZUV_DECLARE(CSng)
ZUV_DECLARE(CLng)
ZUV_DECLARE(CInt)
ZUV_DECLARE(CByte)
ZUV_DECLARE(CCur)
ZUV_DECLARE(CLngLng)
ZUV_DECLARE(CStr)
ZUV_DECLARE(CBool)
ZUV_DECLARE(CVar)
ZUV_DECLARE(CDate)
ZUV_DECLARE(CVErr)
ZUV_DECLARE(IsNumeric)
ZUV_DECLARE(IsEmpty)
ZUV_DECLARE(IsNull)
ZUV_DECLARE(IsArray)
ZUV_DECLARE(IsObject)
ZUV_DECLARE(IsMissing)
ZUV_DECLARE(IsError)
ZUV_DECLARE(IsDate)
ZUV_DECLARE(TypeNameOf)
ZUV_DECLARE(VarTypeOf)
ZUV_DECLARE(IIf)
ZUV_DECLARE(Choose)
ZUV_DECLARE(Switch)
ZUV_DECLARE(ArrayOf)
ZUV_DECLARE(ArrayOfBase1)  // Array() under Option Base 1
ZUV_DECLARE(LBound)
ZUV_DECLARE(UBound)
ZUV_DECLARE(MsgBox)
ZUV_DECLARE(ErrorText)
ZUV_DECLARE(Erl)
ZUV_DECLARE(Val)
ZUV_DECLARE(Str)
ZUV_DECLARE(Hex)
ZUV_DECLARE(Oct)
ZUV_DECLARE(Len)
ZUV_DECLARE(Left)
ZUV_DECLARE(Right)
ZUV_DECLARE(Mid)
ZUV_DECLARE(InStr)
ZUV_DECLARE(InStrRev)
ZUV_DECLARE(Replace)
ZUV_DECLARE(LCase)
ZUV_DECLARE(UCase)
ZUV_DECLARE(LTrim)
ZUV_DECLARE(RTrim)
ZUV_DECLARE(Trim)
ZUV_DECLARE(Space)
ZUV_DECLARE(StringFn)
ZUV_DECLARE(StrReverse)
ZUV_DECLARE(StrComp)
ZUV_DECLARE(StrConv)
ZUV_DECLARE(Split)
ZUV_DECLARE(Join)
ZUV_DECLARE(Asc)
ZUV_DECLARE(AscW)
ZUV_DECLARE(Chr)
ZUV_DECLARE(ChrW)
ZUV_DECLARE(Format)
ZUV_DECLARE(FormatNumber)
ZUV_DECLARE(FormatPercent)
ZUV_DECLARE(FormatCurrency)
ZUV_DECLARE(FormatDateTime)
ZUV_DECLARE(Now)
ZUV_DECLARE(DateFn)
ZUV_DECLARE(TimeFn)
ZUV_DECLARE(Timer)
ZUV_DECLARE(DateSerial)
ZUV_DECLARE(TimeSerial)
ZUV_DECLARE(DateAdd)
ZUV_DECLARE(DateDiff)
ZUV_DECLARE(DatePart)
ZUV_DECLARE(Year)
ZUV_DECLARE(Month)
ZUV_DECLARE(Day)
ZUV_DECLARE(Hour)
ZUV_DECLARE(Minute)
ZUV_DECLARE(Second)
ZUV_DECLARE(Weekday)
ZUV_DECLARE(MonthName)
ZUV_DECLARE(WeekdayName)
ZUV_DECLARE(DateValue)
ZUV_DECLARE(TimeValue)
ZUV_DECLARE(RGB)
ZUV_DECLARE(QBColor)
ZUV_DECLARE(Partition)
ZUV_DECLARE(Filter)
ZUV_DECLARE(CVDate)
ZUV_DECLARE(LenB)
ZUV_DECLARE(AscB)
ZUV_DECLARE(ChrB)
ZUV_DECLARE(MidB)
ZUV_DECLARE(Pmt)
ZUV_DECLARE(IPmt)
ZUV_DECLARE(PPmt)
ZUV_DECLARE(PV)
ZUV_DECLARE(FV)
ZUV_DECLARE(NPer)
ZUV_DECLARE(Rate)
ZUV_DECLARE(NPV)
ZUV_DECLARE(IRR)
ZUV_DECLARE(MIRR)
ZUV_DECLARE(SLN)
ZUV_DECLARE(SYD)
ZUV_DECLARE(DDB)
#undef ZUV_DECLARE

// Inline, so that compiled math of a variable calls the library function directly.
inline double MathSqr(double x) {
  if (x < 0) [[unlikely]]
    Fail(ErrorNumber::InvalidProcedureCall);
  return std::sqrt(x);
}
inline double MathLog(double x) {
  if (!(x > 0)) [[unlikely]]
    Fail(ErrorNumber::InvalidProcedureCall);
  return std::log(x);
}
inline double MathExp(double x) {
  double r = std::exp(x);
  if (std::isinf(r)) [[unlikely]]
    Fail(ErrorNumber::Overflow);
  return r;
}
inline double MathAbs(double x) {
  return std::fabs(x);
}
double MathSin(double x);
double MathCos(double x);
double MathTan(double x);
double MathAtn(double x);

bool Present(const Value& v);

}  // namespace zuv::basic::builtin
