#include "runtime/lib/finance.h"

#include <algorithm>
#include <cmath>

#include "runtime/lib/errors.h"

namespace zuv::basic::rt {
namespace {

[[noreturn]] void Invalid() {
  Fail(ErrorNumber::InvalidProcedureCall);
}

double Checked(double r) {
  if (!std::isfinite(r)) Invalid();
  return r;
}

// The tries and the relative accuracy Rate and IRR iterate to before they give up.
constexpr int kMaxTries = 40;
constexpr double kAccuracy = 1e-7;

// Newton's method from `guess` on f, its slope taken numerically; the root must stay above
// -1, where a rate makes no sense.
template <typename F>
double Solve(F f, double guess) {
  double r = guess;
  for (int i = 0; i < kMaxTries; ++i) {
    const double h = std::max(std::fabs(r), 1.0) * 1e-7;
    const double y = f(r);
    const double slope = (f(r + h) - f(r - h)) / (2 * h);
    if (!std::isfinite(y) || !std::isfinite(slope) || slope == 0) Invalid();
    const double next = r - y / slope;
    if (!(next > -1)) Invalid();
    if (std::fabs(next - r) <= 1e-15 * std::max(std::fabs(next), 1.0)) return next;
    r = next;
  }
  // The last steps still moved: accept the result when it is close enough.
  const double h = std::max(std::fabs(r), 1.0) * 1e-7;
  const double step = f(r) / ((f(r + h) - f(r - h)) / (2 * h));
  if (!(std::fabs(step) <= kAccuracy * std::max(std::fabs(r), 1.0))) Invalid();
  return r;
}

// (1 + rate)^nper and the growth of a run of payments over nper periods.
double Growth(double rate, double nper) {
  return std::pow(1 + rate, nper);
}
double Annuity(double rate, double nper, bool due) {
  return (1 + rate * (due ? 1 : 0)) * (Growth(rate, nper) - 1) / rate;
}

}  // namespace

double Pmt(double rate, double nper, double pv, double fv, bool due) {
  if (nper == 0) Invalid();
  if (rate == 0) return Checked(-(pv + fv) / nper);
  return Checked(-(fv + pv * Growth(rate, nper)) / Annuity(rate, nper, due));
}

double FutureValue(double rate, double nper, double pmt, double pv, bool due) {
  if (rate == 0) return Checked(-(pv + pmt * nper));
  return Checked(-(pv * Growth(rate, nper) + pmt * Annuity(rate, nper, due)));
}

double PresentValue(double rate, double nper, double pmt, double fv, bool due) {
  if (rate == 0) return Checked(-(fv + pmt * nper));
  return Checked(-(fv + pmt * Annuity(rate, nper, due)) / Growth(rate, nper));
}

double IPmt(double rate, double per, double nper, double pv, double fv, bool due) {
  if (per < 1 || per > nper) Invalid();
  const double pmt = Pmt(rate, nper, pv, fv, due);
  if (due && per == 1) return 0;
  // Interest on the balance that stands after per - 1 payments.
  const double interest = FutureValue(rate, per - 1, pmt, pv, due) * rate;
  return Checked(due ? interest / (1 + rate) : interest);
}

double PPmt(double rate, double per, double nper, double pv, double fv, bool due) {
  if (per < 1 || per > nper) Invalid();
  return Checked(Pmt(rate, nper, pv, fv, due) - IPmt(rate, per, nper, pv, fv, due));
}

double NPer(double rate, double pmt, double pv, double fv, bool due) {
  if (rate == 0) {
    if (pmt == 0) Invalid();
    return Checked(-(pv + fv) / pmt);
  }
  const double p = pmt * (1 + rate * (due ? 1 : 0));
  const double ratio = (p - fv * rate) / (p + pv * rate);
  if (!(ratio > 0) || !(rate > -1)) Invalid();
  return Checked(std::log(ratio) / std::log(1 + rate));
}

double Rate(double nper, double pmt, double pv, double fv, bool due, double guess) {
  if (nper <= 0) Invalid();
  const auto balance = [&](double r) {
    if (r == 0) return pv + pmt * nper + fv;
    return pv * Growth(r, nper) + pmt * Annuity(r, nper, due) + fv;
  };
  return Solve(balance, guess);
}

double Npv(double rate, std::span<const double> values) {
  if (rate == -1) Invalid();
  double sum = 0, factor = 1;
  for (double v : values) {
    factor *= 1 + rate;
    sum += v / factor;
  }
  return Checked(sum);
}

double Irr(std::span<const double> values, double guess) {
  const bool paid = std::any_of(values.begin(), values.end(), [](double v) { return v < 0; });
  const bool received = std::any_of(values.begin(), values.end(), [](double v) { return v > 0; });
  if (!paid || !received) Invalid();
  const auto present = [&](double r) {
    double sum = 0, factor = 1;
    for (double v : values) {
      sum += v / factor;
      factor *= 1 + r;
    }
    return sum;
  };
  return Solve(present, guess);
}

double Mirr(std::span<const double> values, double finance_rate, double reinvest_rate) {
  if (finance_rate == -1 || reinvest_rate == -1 || values.size() < 2) Invalid();
  const size_t n = values.size();
  double paid = 0, received = 0;
  for (size_t i = 0; i < n; ++i) {
    const double v = values[i];
    if (v < 0) paid += v / std::pow(1 + finance_rate, static_cast<double>(i));
    if (v > 0) received += v * std::pow(1 + reinvest_rate, static_cast<double>(n - 1 - i));
  }
  if (paid == 0 || received == 0) Invalid();
  return Checked(std::pow(-received / paid, 1.0 / static_cast<double>(n - 1)) - 1);
}

double Sln(double cost, double salvage, double life) {
  if (life == 0) Invalid();
  return Checked((cost - salvage) / life);
}

double Syd(double cost, double salvage, double life, double period) {
  if (life <= 0 || period <= 0 || period > life) Invalid();
  return Checked((cost - salvage) * (life - period + 1) * 2 / (life * (life + 1)));
}

double Ddb(double cost, double salvage, double life, double period, double factor) {
  if (cost < 0 || salvage < 0 || life <= 0 || period <= 0 || factor <= 0 || period > life)
    Invalid();
  // The book value declines by factor / life a period, never below the salvage value.
  const double rate = std::min(factor / life, 1.0);
  const double before = cost * std::pow(1 - rate, period - 1);
  const double after = cost * std::pow(1 - rate, period);
  return Checked(std::max(0.0, std::min(before - after, before - salvage)));
}

}  // namespace zuv::basic::rt
