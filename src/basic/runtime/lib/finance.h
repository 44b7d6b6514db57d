#pragma once

#include <span>

namespace zuv::basic::rt {

// The financial functions. Money paid out is negative, money received positive; `due` is
// payment at the start of each period (type 1) rather than at its end. Arguments outside a
// function's rules, and iterations that find no result, raise 5.
double Pmt(double rate, double nper, double pv, double fv, bool due);
double IPmt(double rate, double per, double nper, double pv, double fv, bool due);
double PPmt(double rate, double per, double nper, double pv, double fv, bool due);
double PresentValue(double rate, double nper, double pmt, double fv, bool due);
double FutureValue(double rate, double nper, double pmt, double pv, bool due);
double NPer(double rate, double pmt, double pv, double fv, bool due);
double Rate(double nper, double pmt, double pv, double fv, bool due, double guess);
// Cash flows one period apart; NPV discounts the first by one period, IRR and MIRR not.
double Npv(double rate, std::span<const double> values);
double Irr(std::span<const double> values, double guess);
double Mirr(std::span<const double> values, double finance_rate, double reinvest_rate);
// Depreciation: straight line, sum of the years' digits, declining balance.
double Sln(double cost, double salvage, double life);
double Syd(double cost, double salvage, double life, double period);
double Ddb(double cost, double salvage, double life, double period, double factor);

}  // namespace zuv::basic::rt
