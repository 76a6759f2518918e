/*
 * Formats a date and parses date texts strictly. Parse walks the text with one position that the
 * small helpers advance on success, and gives up at the first mismatch. Fields have fixed widths,
 * so "2024-3-5" is refused.
 */
#include "io/musicxml/domain/DateTime.h"

#include <fmt/format.h>

namespace melodeck::MusicXml::Domain {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads exactly `digits` decimal digits at pos.
bool ReadNumber(std::string_view text, size_t& pos, size_t digits, int& value) {
  // The position moves only on success. A stray character can leave value partly filled, so
  // callers may use it only after true.
  if (pos + digits > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += digits;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; Parse tests that earlier in the same
// condition.
int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The rest of a time after the seconds: a fraction, then "Z" or "+HH:mm" / "-HH:mm".
bool IsTimeTail(std::string_view tail) {
  // An empty tail is accepted, and so is ".25+02:00"; a point without digits is not.
  size_t pos = 0;
  if (pos < tail.size() && tail[pos] == '.') {
    ++pos;
    const size_t start = pos;
    while (pos < tail.size() && tail[pos] >= '0' && tail[pos] <= '9') ++pos;
    if (pos == start) return false;
  }
  if (pos == tail.size()) return true;
  if (tail[pos] == 'Z') return pos + 1 == tail.size();
  if (tail[pos] != '+' && tail[pos] != '-') return false;
  ++pos;
  int hours = 0;
  int minutes = 0;
  // The zone is only checked, up to 14:59, and then dropped: the time stays as written, without
  // conversion.
  return ReadNumber(tail, pos, 2, hours) && Expect(tail, pos, ':') && ReadNumber(tail, pos, 2, minutes) &&
         pos == tail.size() && hours <= 14 && minutes <= 59;
}

}  // namespace

std::string DateTime::ToDateText() const { return fmt::format("{:04}-{:02}-{:02}", Year, Month, Day); }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  DateTime date;
  size_t pos = 0;
  if (!ReadNumber(text, pos, 4, date.Year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, date.Month) ||
      !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, date.Day)) {
    return std::nullopt;
  }
  if (date.Year < 1 || date.Month < 1 || date.Month > 12 || date.Day < 1 ||
      date.Day > DaysInMonth(date.Year, date.Month)) {
    return std::nullopt;
  }
  if (pos == text.size()) return date;
  if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
  ++pos;
  if (!ReadNumber(text, pos, 2, date.Hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, date.Minute)) {
    return std::nullopt;
  }
  // The comma operator steps over the colon before the seconds are read; without a colon they stay
  // 0.
  if (pos < text.size() && text[pos] == ':' && !(++pos, ReadNumber(text, pos, 2, date.Second))) return std::nullopt;
  if (date.Hour > 23 || date.Minute > 59 || date.Second > 59) return std::nullopt;
  if (!IsTimeTail(text.substr(pos))) return std::nullopt;
  return date;
}

}  // namespace melodeck::MusicXml::Domain
