#include <vector>

#include "runtime/builtins_impl.h"
#include "runtime/lib/finance.h"

namespace zuv::basic::builtin {
namespace {

double Arg(Args a, size_t i, double fallback = 0) {
  return a.size() > i && Present(a[i]) ? ToDouble(a[i]) : fallback;
}
bool Due(Args a, size_t i) {
  return Arg(a, i) != 0;
}

// The cash flows of NPV, IRR and MIRR: an array of Double with at least one element.
std::vector<double> CashFlows(const Value& v) {
  if (v.IsEmpty()) Fail(ErrorNumber::InvalidProcedureCall);
  if (!v.IsArray() || !v.Array()->IsDoubleArray()) Fail(ErrorNumber::TypeMismatch);
  ValueArray& a = *v.Array();
  if (a.Count() == 0) Fail(ErrorNumber::InvalidProcedureCall);
  return std::vector<double>(a.Doubles(), a.Doubles() + a.Count());
}

}  // namespace

Value Pmt(Frame&, Args a) {
  return Value(rt::Pmt(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Due(a, 4)));
}
Value IPmt(Frame&, Args a) {
  return Value(rt::IPmt(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4), Due(a, 5)));
}
Value PPmt(Frame&, Args a) {
  return Value(rt::PPmt(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4), Due(a, 5)));
}
Value PV(Frame&, Args a) {
  return Value(rt::PresentValue(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Due(a, 4)));
}
Value FV(Frame&, Args a) {
  return Value(rt::FutureValue(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Due(a, 4)));
}
Value NPer(Frame&, Args a) {
  return Value(rt::NPer(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Due(a, 4)));
}
Value Rate(Frame&, Args a) {
  return Value(rt::Rate(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Due(a, 4), Arg(a, 5, 0.1)));
}
Value NPV(Frame&, Args a) {
  const double rate = Arg(a, 0);
  return Value(rt::Npv(rate, CashFlows(a[1])));
}
Value IRR(Frame&, Args a) {
  return Value(rt::Irr(CashFlows(a[0]), Arg(a, 1, 0.1)));
}
Value MIRR(Frame&, Args a) {
  return Value(rt::Mirr(CashFlows(a[0]), Arg(a, 1), Arg(a, 2)));
}
Value SLN(Frame&, Args a) {
  return Value(rt::Sln(Arg(a, 0), Arg(a, 1), Arg(a, 2)));
}
Value SYD(Frame&, Args a) {
  return Value(rt::Syd(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3)));
}
Value DDB(Frame&, Args a) {
  return Value(rt::Ddb(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4, 2)));
}

}  // namespace zuv::basic::builtin
