#include <cctype>

#include "runtime/lib/calendar.h"
#include "runtime/lib/datetime.h"
#include "runtime/lib/errors.h"
#include "runtime/lib/format.h"
#include "runtime/lib/format_internal.h"

namespace zuv::basic::rt {
namespace {

struct DateFields {
  double serial;
  DateParts parts;
  CivilDate civil;
};

std::string Padded(int64_t n, size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

size_t RunLength(std::string_view s, size_t i) {
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  size_t j = i;
  while (j < s.size() && std::tolower(static_cast<unsigned char>(s[j])) == c) ++j;
  return j - i;
}

bool StartsWithIgnoringCase(std::string_view s, size_t i, std::string_view word) {
  return s.size() - i >= word.size() && EqualsIgnoringCase(s.substr(i, word.size()), word);
}

// The 12-hour markers: "AM/PM", "am/pm", "A/P", "a/p" (written case kept) and "AMPM".
bool FindAmPm(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (StartsWithIgnoringCase(s, i, "am/pm") || StartsWithIgnoringCase(s, i, "a/p") ||
        StartsWithIgnoringCase(s, i, "ampm"))
      return true;
  return false;
}

std::string DayPart(const DateFields& f, size_t run) {
  switch (run) {
    case 1:
      return std::to_string(f.civil.day);
    case 2:
      return Padded(f.civil.day, 2);
    case 3:
      return WeekdayName(WeekdayOfDays(f.parts.days, 1), true, 1);
    case 4:
      return WeekdayName(WeekdayOfDays(f.parts.days, 1), false, 1);
    case 5:
      return ShortDateText(f.serial);
    default:
      return FormatDate(f.serial, "Long Date");
  }
}

std::string MonthPart(const DateFields& f, size_t run) {
  switch (run) {
    case 1:
      return std::to_string(f.civil.month);
    case 2:
      return Padded(f.civil.month, 2);
    case 3:
      return MonthName(f.civil.month, true);
    default:
      return MonthName(f.civil.month, false);
  }
}

std::string YearPart(const DateFields& f, size_t& run) {
  if (run >= 4) {
    run = 4;
    return Padded(f.civil.year, 4);
  }
  if (run >= 2) {
    run = 2;
    return Padded(f.civil.year % 100, 2);
  }
  return std::to_string(DatePart("y", f.serial));
}

std::string NamedDatePattern(std::string_view name) {
  static constexpr struct {
    const char* name;
    const char* pattern;
  } kNamed[] = {{"Long Date", "dddd, mmmm d, yyyy"}, {"Medium Date", "dd-mmm-yy"},
                {"Short Date", "m/d/yyyy"},          {"Long Time", "h:nn:ss AM/PM"},
                {"Medium Time", "hh:nn AM/PM"},      {"Short Time", "hh:nn"}};
  for (const auto& n : kNamed)
    if (EqualsIgnoringCase(name, n.name)) return n.pattern;
  return "";
}

// Quoted text, escapes and the AM/PM markers at `i`; false when something else starts there.
bool AppendLiteralOrMarker(std::string_view s, size_t& i, int hour, std::string& out) {
  const char c = s[i];
  if (c == '"') {
    const size_t end = s.find('"', i + 1);
    const size_t stop = end == std::string_view::npos ? s.size() : end;
    out += s.substr(i + 1, stop - i - 1);
    i = stop + 1;
  } else if (c == '\\') {
    if (i + 1 < s.size()) out += s[i + 1];
    i += 2;
  } else if (StartsWithIgnoringCase(s, i, "am/pm") || StartsWithIgnoringCase(s, i, "a/p")) {
    const bool long_form = StartsWithIgnoringCase(s, i, "am/pm");
    const char first = hour < 12 ? s[i] : s[i + (long_form ? 3 : 2)];  // case as written
    out += first;
    if (long_form) out += std::isupper(static_cast<unsigned char>(first)) ? 'M' : 'm';
    i += long_form ? 5 : 3;
  } else if (StartsWithIgnoringCase(s, i, "ampm")) {
    out += hour < 12 ? "AM" : "PM";
    i += 4;
  } else {
    return false;
  }
  return true;
}

// The field a run of `letter` stands for; `run` shrinks to the letters used. Empty `out` and
// false for a letter that is no field.
bool FieldText(const DateFields& f, char letter, size_t& run, bool after_hour, bool twelve_hour,
               std::string& out) {
  const int hour = f.parts.seconds / 3600;
  const int minute = f.parts.seconds / 60 % 60;
  const int second = f.parts.seconds % 60;
  const auto number = [&](int value) {
    run = std::min<size_t>(run, 2);
    return run == 1 ? std::to_string(value) : Padded(value, 2);
  };
  switch (letter) {
    case 'c':
      run = 1, out = DateToText(f.serial);
      return true;
    case 'd':
      run = std::min<size_t>(run, 6), out = DayPart(f, run);
      return true;
    case 'w':
      run = std::min<size_t>(run, 2);
      out = std::to_string(run == 1 ? WeekdayOfDays(f.parts.days, 1)
                                    : WeekOfYear(f.parts.days, 1, 1));
      return true;
    case 'm':
      if (after_hour && run <= 2) {
        out = number(minute);
      } else {
        run = std::min<size_t>(run, 4), out = MonthPart(f, run);
      }
      return true;
    case 'q':
      run = 1, out = std::to_string((f.civil.month - 1) / 3 + 1);
      return true;
    case 'y':
      out = YearPart(f, run);
      return true;
    case 'h':
      out = number(twelve_hour ? (hour % 12 == 0 ? 12 : hour % 12) : hour);
      return true;
    case 'n':
      out = number(minute);
      return true;
    case 's':
      out = number(second);
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string FormatDate(double serial, std::string_view pattern) {
  if (pattern.empty() || EqualsIgnoringCase(pattern, "General Date")) return DateToText(serial);
  const std::string named = NamedDatePattern(pattern);
  const std::string_view s = named.empty() ? pattern : std::string_view(named);
  DateFields f{serial, SplitSerial(serial), {}};
  f.civil = CivilFromDays(f.parts.days);
  const bool twelve_hour = FindAmPm(s);
  std::string out;
  bool after_hour = false;  // "m" right after an hour (separators between) means minutes
  for (size_t i = 0; i < s.size();) {
    if (AppendLiteralOrMarker(s, i, f.parts.seconds / 3600, out)) continue;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    size_t run = RunLength(s, i);
    if (letter == 't' && run >= 5) {
      out += LongTimeText(serial);
      i += 5;
      continue;
    }
    std::string field;
    if (!FieldText(f, letter, run, after_hour, twelve_hour, field)) {
      out += s[i++];
      continue;
    }
    out += field;
    after_hour = letter == 'h';
    i += run;
  }
  return out;
}

std::string FormatDateTime(double serial, int named_format) {
  switch (named_format) {
    case 0:
      return DateToText(serial);
    case 1:
      return FormatDate(serial, "Long Date");
    case 2:
      return FormatDate(serial, "Short Date");
    case 3:
      return FormatDate(serial, "Long Time");
    case 4:
      return FormatDate(serial, "Short Time");
    default:
      Fail(ErrorNumber::InvalidProcedureCall);
  }
}

}  // namespace zuv::basic::rt
