#include "runtime/lib/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "runtime/lib/calendar.h"
#include "runtime/lib/errors.h"
#include "runtime/lib/format_internal.h"
#include "runtime/lib/rounding.h"

namespace zuv::basic::rt {
namespace {

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

enum class Unit { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Unit ParseInterval(std::string_view interval) {
  static constexpr struct {
    const char* name;
    Unit unit;
  } kUnits[] = {{"yyyy", Unit::Year},   {"q", Unit::Quarter}, {"m", Unit::Month},
                {"y", Unit::DayOfYear}, {"d", Unit::Day},     {"w", Unit::Weekday},
                {"ww", Unit::Week},     {"h", Unit::Hour},    {"n", Unit::Minute},
                {"s", Unit::Second}};
  for (const auto& u : kUnits)
    if (EqualsIgnoringCase(interval, u.name)) return u.unit;
  Fail(ErrorNumber::InvalidProcedureCall);
}

int64_t LinearSeconds(DateParts p) {
  return p.days * 86400 + p.seconds;
}

double FromLinearSeconds(int64_t s) {
  const int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  const double serial = JoinSerial(days, static_cast<double>(s - days * 86400) / 86400.0);
  if (!(serial > kFirstDateSerial - 1 && serial < kLastDateSerial + 1))
    Fail(ErrorNumber::InvalidProcedureCall);
  return serial;
}

double AddMonths(DateParts p, int64_t months) {
  const CivilDate c = CivilFromDays(p.days);
  const int64_t total = c.year * 12 + (c.month - 1) + months;
  const int64_t year = total >= 0 ? total / 12 : -((-total + 11) / 12);
  const int month = static_cast<int>(total - year * 12) + 1;
  if (year < 100 || year > 9999) Fail(ErrorNumber::InvalidProcedureCall);
  const int day = std::min(c.day, DaysInMonth(year, month));
  p.days = DaysFromCivil(year, month, day);
  return JoinParts(p);
}

// A count that is not whole is rounded half to even, as a Long conversion rounds it.
int64_t WholeCount(double number) {
  // Far beyond any date, and small enough that weeks in seconds still fit 64 bits.
  if (!(std::fabs(number) < 1e13)) Fail(ErrorNumber::InvalidProcedureCall);
  return static_cast<int64_t>(BankersRound(number));
}

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::tm LocalNow(double& fraction_of_second) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto since = now.time_since_epoch();
  fraction_of_second =
      static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(since).count() %
                          1000000) /
      1e6;
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return local;
}

}  // namespace

double DateSerial(int64_t year, int64_t month, int64_t day) {
  if (year >= 0 && year <= 29) year += 2000;
  if (year >= 30 && year <= 99) year += 1900;
  if (std::llabs(year) > 100000 || std::llabs(month) > 1200000 || std::llabs(day) > 4000000)
    Fail(ErrorNumber::InvalidProcedureCall);
  const int64_t total = year * 12 + (month - 1);
  const int64_t y = FloorDiv(total, 12);
  const int m = static_cast<int>(total - y * 12) + 1;
  const double serial = static_cast<double>(DaysFromCivil(y, m, 1) + day - 1);
  if (serial < kFirstDateSerial || serial > kLastDateSerial)
    Fail(ErrorNumber::InvalidProcedureCall);
  return serial;
}

double TimeSerial(int64_t hour, int64_t minute, int64_t second) {
  if (std::llabs(hour) > 100000000 || std::llabs(minute) > 100000000 ||
      std::llabs(second) > 100000000)
    Fail(ErrorNumber::InvalidProcedureCall);
  return FromLinearSeconds(hour * 3600 + minute * 60 + second);
}

int Year(double serial) {
  return static_cast<int>(CivilFromDays(SplitSerial(serial).days).year);
}
int Month(double serial) {
  return CivilFromDays(SplitSerial(serial).days).month;
}
int Day(double serial) {
  return CivilFromDays(SplitSerial(serial).days).day;
}
int Hour(double serial) {
  return SplitSerial(serial).seconds / 3600;
}
int Minute(double serial) {
  return SplitSerial(serial).seconds / 60 % 60;
}
int Second(double serial) {
  return SplitSerial(serial).seconds % 60;
}

int Weekday(double serial, int first_day_of_week) {
  return WeekdayOfDays(SplitSerial(serial).days, first_day_of_week);
}

double DateAdd(std::string_view interval, double number, double serial) {
  const Unit unit = ParseInterval(interval);
  const DateParts p = SplitSerial(serial);
  const int64_t n = WholeCount(number);
  switch (unit) {
    case Unit::Year:
      return AddMonths(p, n * 12);
    case Unit::Quarter:
      return AddMonths(p, n * 3);
    case Unit::Month:
      return AddMonths(p, n);
    case Unit::DayOfYear:
    case Unit::Day:
    case Unit::Weekday:
      return FromLinearSeconds(LinearSeconds(p) + n * 86400);
    case Unit::Week:
      return FromLinearSeconds(LinearSeconds(p) + n * 7 * 86400);
    case Unit::Hour:
      return FromLinearSeconds(LinearSeconds(p) + n * 3600);
    case Unit::Minute:
      return FromLinearSeconds(LinearSeconds(p) + n * 60);
    case Unit::Second:
      return FromLinearSeconds(LinearSeconds(p) + n);
  }
  Fail(ErrorNumber::InvalidProcedureCall);
}

// Weeks between two dates do not depend on where week 1 starts, so the last argument is unused.
int64_t DateDiff(std::string_view interval, double date1, double date2, int first_day_of_week,
                 int /*first_week_of_year*/) {
  const Unit unit = ParseInterval(interval);
  const DateParts a = SplitSerial(date1);
  const DateParts b = SplitSerial(date2);
  const CivilDate ca = CivilFromDays(a.days);
  const CivilDate cb = CivilFromDays(b.days);
  switch (unit) {
    case Unit::Year:
      return cb.year - ca.year;
    case Unit::Quarter:
      return (cb.year * 4 + (cb.month - 1) / 3) - (ca.year * 4 + (ca.month - 1) / 3);
    case Unit::Month:
      return (cb.year * 12 + cb.month) - (ca.year * 12 + ca.month);
    case Unit::DayOfYear:
    case Unit::Day:
      return b.days - a.days;
    case Unit::Weekday:
      return (b.days - a.days) / 7;
    case Unit::Week: {
      // Counts the first days of the week between the two dates.
      const int64_t shift = WeekdayOfDays(0, first_day_of_week) - 1;
      return FloorDiv(b.days + shift, 7) - FloorDiv(a.days + shift, 7);
    }
    case Unit::Hour:
      return FloorDiv(LinearSeconds(b), 3600) - FloorDiv(LinearSeconds(a), 3600);
    case Unit::Minute:
      return FloorDiv(LinearSeconds(b), 60) - FloorDiv(LinearSeconds(a), 60);
    case Unit::Second:
      return LinearSeconds(b) - LinearSeconds(a);
  }
  Fail(ErrorNumber::InvalidProcedureCall);
}

int DatePart(std::string_view interval, double serial, int first_day_of_week,
             int first_week_of_year) {
  const Unit unit = ParseInterval(interval);
  const DateParts p = SplitSerial(serial);
  const CivilDate c = CivilFromDays(p.days);
  switch (unit) {
    case Unit::Year:
      return static_cast<int>(c.year);
    case Unit::Quarter:
      return (c.month - 1) / 3 + 1;
    case Unit::Month:
      return c.month;
    case Unit::DayOfYear:
      return static_cast<int>(p.days - DaysFromCivil(c.year, 1, 1)) + 1;
    case Unit::Day:
      return c.day;
    case Unit::Weekday:
      return WeekdayOfDays(p.days, first_day_of_week);
    case Unit::Week:
      return WeekOfYear(p.days, first_day_of_week, first_week_of_year);
    case Unit::Hour:
      return p.seconds / 3600;
    case Unit::Minute:
      return p.seconds / 60 % 60;
    case Unit::Second:
      return p.seconds % 60;
  }
  Fail(ErrorNumber::InvalidProcedureCall);
}

std::string MonthName(int month, bool abbreviate) {
  if (month < 1 || month > 12) Fail(ErrorNumber::InvalidProcedureCall);
  const std::string name = kMonthNames[month - 1];
  return abbreviate ? name.substr(0, 3) : name;
}

std::string WeekdayName(int weekday, bool abbreviate, int first_day_of_week) {
  if (weekday < 1 || weekday > 7 || first_day_of_week < 0 || first_day_of_week > 7)
    Fail(ErrorNumber::InvalidProcedureCall);
  if (first_day_of_week == 0) first_day_of_week = 1;
  const std::string name = kDayNames[(weekday - 1 + first_day_of_week - 1) % 7];
  return abbreviate ? name.substr(0, 3) : name;
}

double Now() {
  double fraction = 0;
  const std::tm t = LocalNow(fraction);
  const int64_t days = DaysFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return JoinSerial(days, (t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec) / 86400.0);
}

double Date() {
  return std::trunc(Now());
}

double Time() {
  return Now() - Date();
}

double Timer() {
  double fraction = 0;
  const std::tm t = LocalNow(fraction);
  return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + fraction;
}

}  // namespace zuv::basic::rt
