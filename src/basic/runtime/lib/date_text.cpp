#include <cctype>
#include <cmath>
#include <vector>

#include "runtime/lib/calendar.h"
#include "runtime/lib/datetime.h"
#include "runtime/lib/errors.h"
#include "runtime/lib/format_internal.h"

namespace zuv::basic::rt {
namespace {

constexpr const char* kMonths[12] = {"january",   "february", "march",    "april",
                                     "may",       "june",     "july",     "august",
                                     "september", "october",  "november", "december"};
constexpr const char* kDays[7] = {"sunday",   "monday", "tuesday", "wednesday",
                                  "thursday", "friday", "saturday"};

std::string TwoDigits(int n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

std::string ShortDate(const CivilDate& c) {
  return std::to_string(c.month) + "/" + std::to_string(c.day) + "/" + std::to_string(c.year);
}

std::string LongTime(int seconds) {
  const int h = seconds / 3600;
  const int h12 = h % 12 == 0 ? 12 : h % 12;
  return std::to_string(h12) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60) +
         (h < 12 ? " AM" : " PM");
}

enum class PieceKind { Number, Word, Separator };

struct Piece {
  PieceKind kind;
  std::string text;  // words in lower case
  char separator = 0;
};

std::vector<Piece> Pieces(std::string_view s) {
  std::vector<Piece> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (std::isdigit(c)) {
      size_t j = i;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      out.push_back({PieceKind::Number, std::string(s.substr(i, j - i))});
      i = j;
    } else if (std::isalpha(c)) {
      size_t j = i;
      std::string word;
      while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j])))
        word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(s[j++]))));
      out.push_back({PieceKind::Word, word});
      i = j;
    } else if (c == ' ' || c == '\t') {
      ++i;
    } else {
      out.push_back({PieceKind::Separator, "", s[i]});
      ++i;
    }
  }
  return out;
}

int MonthOfWord(const std::string& w) {
  for (int m = 0; m < 12; ++m) {
    const std::string full = kMonths[m];
    if (w == full || (w.size() >= 3 && full.compare(0, w.size(), w) == 0)) return m + 1;
  }
  return 0;
}

bool IsDayWord(const std::string& w) {
  for (const char* d : kDays) {
    const std::string full = d;
    if (w == full || (w.size() >= 3 && full.compare(0, w.size(), w) == 0)) return true;
  }
  return false;
}

// Takes "h:mm[:ss] [AM|PM]" or "h AM|PM" out of `p`; -1 when there is none, -2 when malformed.
int TakeTime(std::vector<Piece>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i].kind != PieceKind::Number) continue;
    const bool colon =
        i + 2 < p.size() && p[i + 1].separator == ':' && p[i + 2].kind == PieceKind::Number;
    const bool ampm_next = i + 1 < p.size() && p[i + 1].kind == PieceKind::Word &&
                           (p[i + 1].text == "am" || p[i + 1].text == "pm" ||
                            p[i + 1].text == "a" || p[i + 1].text == "p");
    if (!colon && !ampm_next) continue;
    size_t end = i + 1;
    int parts[3] = {std::stoi(p[i].text.substr(0, 6)), 0, 0};
    for (int k = 1; k < 3 && colon && end + 1 < p.size() && p[end].separator == ':' &&
                    p[end + 1].kind == PieceKind::Number;
         ++k, end += 2)
      parts[k] = std::stoi(p[end + 1].text.substr(0, 6));
    if (end + 1 < p.size() && p[end].separator == '.' && p[end + 1].kind == PieceKind::Number)
      end += 2;  // fractions of a second are dropped
    int hour = parts[0];
    if (end < p.size() && p[end].kind == PieceKind::Word &&
        (p[end].text == "am" || p[end].text == "pm" || p[end].text == "a" || p[end].text == "p")) {
      if (hour < 1 || hour > 12) return -2;
      hour = hour % 12 + (p[end].text[0] == 'p' ? 12 : 0);
      ++end;
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) return -2;
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(i),
            p.begin() + static_cast<std::ptrdiff_t>(end));
    return hour * 3600 + parts[1] * 60 + parts[2];
  }
  return -1;
}

int64_t TwoDigitYear(const std::string& text, int64_t year) {
  if (text.size() <= 2) return year < 30 ? year + 2000 : year + 1900;
  return year;
}

std::optional<int64_t> ValidDays(int64_t y, int64_t m, int64_t d) {
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return std::nullopt;
  if (d > DaysInMonth(y, static_cast<int>(m))) return std::nullopt;
  return DaysFromCivil(y, static_cast<int>(m), static_cast<int>(d));
}

int64_t CurrentYear() {
  return Year(Now());
}

// What is left of a date text once its time is taken out.
struct DateWords {
  std::vector<std::string> numbers;
  int month = 0;  // from a month name
  char separator = 0;
  bool unknown_word = false;
  bool Empty() const { return numbers.empty() && month == 0; }
};

DateWords CollectDateWords(const std::vector<Piece>& p) {
  DateWords w;
  for (const Piece& piece : p) {
    if (piece.kind == PieceKind::Number) {
      w.numbers.push_back(piece.text);
    } else if (piece.kind == PieceKind::Word) {
      // Weekday names say nothing more; "T" joins an ISO date to its time.
      if ((IsDayWord(piece.text) && MonthOfWord(piece.text) == 0) || piece.text == "t") continue;
      w.month = MonthOfWord(piece.text);
      w.unknown_word = w.unknown_word || w.month == 0;
    } else if (piece.separator != ',' && w.separator == 0) {
      w.separator = piece.separator;
    }
  }
  return w;
}

std::optional<int64_t> ResolveDate(const DateWords& w) {
  const std::vector<std::string>& t = w.numbers;
  if (t.empty() || t.size() > 3) return std::nullopt;
  std::vector<int64_t> n;
  for (const std::string& s : t) n.push_back(std::stoll(s.substr(0, 9)));
  if (w.month != 0) {
    if (t.size() == 1)  // "Dec 2026" or "Dec 31"
      return n[0] > 31 ? ValidDays(TwoDigitYear(t[0], n[0]), w.month, 1)
                       : ValidDays(CurrentYear(), w.month, n[0]);
    if (t.size() != 2) return std::nullopt;
    if (t[0].size() >= 3) return ValidDays(n[0], w.month, n[1]);  // "2026 Dec 31"
    return ValidDays(TwoDigitYear(t[1], n[1]), w.month, n[0]);
  }
  if (t.size() == 1) return std::nullopt;
  if (t.size() == 2) {
    if (w.separator != '/' && w.separator != '-') return std::nullopt;  // "1.5" is a number
    return n[0] <= 12 ? ValidDays(CurrentYear(), n[0], n[1]) : ValidDays(CurrentYear(), n[1], n[0]);
  }
  if (t[0].size() >= 3) return ValidDays(n[0], n[1], n[2]);  // 2026-12-31
  const int64_t year = TwoDigitYear(t[2], n[2]);
  if (w.separator == '.') return ValidDays(year, n[1], n[0]);  // 31.12.2026
  // Month first; a first number that cannot be a month is taken as the day.
  if (n[0] > 12 && n[1] <= 12) return ValidDays(year, n[1], n[0]);
  return ValidDays(year, n[0], n[1]);
}

}  // namespace

std::string DateToText(double serial) {
  const DateParts p = SplitSerial(serial);
  if (p.days == 0) return LongTime(p.seconds);
  const std::string date = ShortDate(CivilFromDays(p.days));
  return p.seconds == 0 ? date : date + " " + LongTime(p.seconds);
}

std::optional<double> TextToDate(std::string_view text) {
  std::vector<Piece> p = Pieces(text);
  const int seconds = TakeTime(p);
  if (seconds == -2) return std::nullopt;
  const DateWords words = CollectDateWords(p);
  if (words.unknown_word) return std::nullopt;
  if (words.Empty()) {
    if (seconds < 0) return std::nullopt;
    return seconds / 86400.0;
  }
  const std::optional<int64_t> days = ResolveDate(words);
  if (!days) return std::nullopt;
  return JoinSerial(*days, seconds < 0 ? 0 : seconds / 86400.0);
}

double DateValue(std::string_view text) {
  const auto serial = TextToDate(text);
  if (!serial) Fail(ErrorNumber::TypeMismatch);
  return std::trunc(*serial);
}

double TimeValue(std::string_view text) {
  const auto serial = TextToDate(text);
  if (!serial) Fail(ErrorNumber::TypeMismatch);
  return SplitSerial(*serial).seconds / 86400.0;
}

// Shared with Format: the invariant short date and long time.
std::string ShortDateText(double serial) {
  return ShortDate(CivilFromDays(SplitSerial(serial).days));
}
std::string LongTimeText(double serial) {
  return LongTime(SplitSerial(serial).seconds);
}

}  // namespace zuv::basic::rt
