#include "runtime/lib/calendar.h"

#include <cmath>

#include "runtime/lib/errors.h"

namespace zuv::basic::rt {
namespace {

// Days from 1970-01-01 to 1899-12-30.
constexpr int64_t kEpochShift = 25569;

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int64_t Week1Start(int64_t year, int first_day_of_week, int first_week_of_year) {
  const int64_t jan1 = DaysFromCivil(year, 1, 1);
  const int offset = WeekdayOfDays(jan1, first_day_of_week) - 1;
  switch (first_week_of_year) {
    case 0:
    case 1:
      return jan1 - offset;
    case 2:
      return offset <= 3 ? jan1 - offset : jan1 - offset + 7;
    case 3:
      return offset == 0 ? jan1 : jan1 - offset + 7;
    default:
      Fail(ErrorNumber::InvalidProcedureCall);
  }
}

}  // namespace

int64_t DaysFromCivil(int64_t year, int month, int day) {
  // Days-from-civil over 400-year eras, shifted so March starts the computational year.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + kEpochShift;
}

CivilDate CivilFromDays(int64_t days) {
  const int64_t z = days - kEpochShift + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  CivilDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = yoe + era * 400 + (d.month <= 2 ? 1 : 0);
  return d;
}

int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

void CheckDateRange(double serial) {
  if (!(serial > kFirstDateSerial - 1 && serial < kLastDateSerial + 1)) Fail(ErrorNumber::Overflow);
}

DateParts SplitSerial(double serial) {
  CheckDateRange(serial);
  const double whole = std::trunc(serial);
  DateParts p;
  p.days = static_cast<int64_t>(whole);
  p.seconds = static_cast<int>(std::llround(std::fabs(serial - whole) * 86400.0));
  if (p.seconds >= 86400) {  // rounds up into the next calendar day
    p.seconds -= 86400;
    ++p.days;
  }
  return p;
}

double JoinSerial(int64_t days, double fraction_of_day) {
  const double d = static_cast<double>(days);
  return days < 0 ? d - fraction_of_day : d + fraction_of_day;
}

int WeekdayOfDays(int64_t days, int first_day_of_week) {
  if (first_day_of_week < 0 || first_day_of_week > 7) Fail(ErrorNumber::InvalidProcedureCall);
  if (first_day_of_week == 0) first_day_of_week = 1;
  const int64_t sunday_based = ((days + 6) % 7 + 7) % 7;  // 1899-12-30 was a Saturday
  return static_cast<int>((sunday_based - (first_day_of_week - 1) + 7) % 7) + 1;
}

int WeekOfYear(int64_t days, int first_day_of_week, int first_week_of_year) {
  if (first_week_of_year < 0 || first_week_of_year > 3) Fail(ErrorNumber::InvalidProcedureCall);
  int64_t year = CivilFromDays(days).year;
  int64_t start = Week1Start(year, first_day_of_week, first_week_of_year);
  if (days < start) start = Week1Start(year - 1, first_day_of_week, first_week_of_year);
  return static_cast<int>((days - start) / 7) + 1;
}

}  // namespace zuv::basic::rt
