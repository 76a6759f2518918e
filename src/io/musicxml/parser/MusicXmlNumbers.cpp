/*
 * Converts text to numbers without consulting the locale. Whole numbers go through ConvertInt and
 * decimals through FromChars; both report failure as an empty optional. The public methods then
 * decide what failure means: an exception, false, 0 or again an empty optional. Grouped numbers
 * are first rewritten as plain digits with a point, so a single routine does the decimal
 * conversion.
 */
#include "io/musicxml/parser/MusicXmlNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "io/musicxml/MusicXmlFormatException.h"

namespace melodeck::MusicXml {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The whole text must be used up: a lone sign, a blank after the sign or any trailing character
// gives no value.
std::optional<int32_t> ConvertInt(std::string_view text) {
  text = TrimSpaces(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checking after each digit keeps the 64-bit value from overflowing on long input. One above
    // the maximum is let through because it is the magnitude of the smallest value: "-2147483648"
    // converts, while the same digits without the minus fail the check below.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<double> FromChars(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // Leftover characters count as failure, so "12x" is not read as 12. The finite check refuses
  // "inf" and "nan", which from_chars itself accepts.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

int32_t MusicXmlNumbers::ParseInt(const std::optional<std::string>& text, std::string_view field) {
  // Absent text gives 0, but text that is present and blank throws.
  if (!text) return 0;
  const std::optional<int32_t> value = ConvertInt(*text);
  if (!value) throw MusicXmlFormatException("'" + *text + "' is no whole number (" + std::string(field) + ")");
  return *value;
}

int32_t MusicXmlNumbers::ParseBeats(const std::optional<std::string>& text) {
  // Any "+" selects the sum, even a leading one, so "+4" has an empty first piece and throws here
  // although ParseInt alone would take it.
  if (!text || text->find('+') == std::string::npos) return ParseInt(text, "beats");
  int64_t sum = 0;
  size_t start = 0;
  while (true) {
    const size_t plus = text->find('+', start);
    const std::string piece = text->substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    if (TrimSpaces(piece).empty()) throw MusicXmlFormatException("'" + *text + "' is no sum of beats");
    // The sum is kept in 64 bits, so pieces that each fit can be added first and checked against
    // the 32-bit range afterwards.
    sum += ParseInt(piece, "beats");
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) {
    throw MusicXmlFormatException("'" + *text + "' is no sum of beats");
  }
  return static_cast<int32_t>(sum);
}

bool MusicXmlNumbers::TryParseInt(const std::optional<std::string>& text, int32_t& value) {
  if (!text) {
    value = 0;
    return true;
  }
  const std::optional<int32_t> converted = ConvertInt(*text);
  if (!converted) return false;
  value = *converted;
  return true;
}

float MusicXmlNumbers::ParseTempo(std::string_view text) {
  const bool hasPoint = text.find('.') != std::string_view::npos;
  // The point decides the reading: "1,200.5" gives 1200.5, while "1,200" has no point and gives
  // 1.2.
  const std::optional<double> value = hasPoint ? ParseGroupedNumber(text, '.', ',') : ParseGroupedNumber(text, ',', '.');
  if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return 0.0f;
  return static_cast<float>(*value);
}

std::optional<double> MusicXmlNumbers::ParseGroupedNumber(std::string_view text, char decimalSeparator,
                                                          char groupSeparator) {
  text = TrimSpaces(text);
  bool negative = false;
  // A trailing sign is looked at only when there is no leading one, so "5-" gives -5 and "-5-"
  // fails in the loop below.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
    negative = text.back() == '-';
    text.remove_suffix(1);
  }
  std::string plain;
  bool seenDigit = false;
  bool seenDecimal = false;
  for (char c : text) {
    if (IsDigit(c)) {
      plain += c;
      seenDigit = true;
    } else if (c == groupSeparator && seenDigit && !seenDecimal) {
      continue;
    } else if (c == decimalSeparator && !seenDecimal) {
      plain += '.';
      seenDecimal = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses a text that is just a sign or a separator.
  if (!seenDigit) return std::nullopt;
  const std::optional<double> value = FromChars(plain);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

std::optional<double> MusicXmlNumbers::ParseInvariantDouble(std::string_view text) {
  text = TrimSpaces(text);
  // from_chars accepts no leading plus, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // from_chars reads neither a second sign nor blanks; only digits, point and exponent may follow.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool allowed = IsDigit(c) || c == '.' || c == 'e' || c == 'E' || ((c == '-' || c == '+') && i > 0) ||
                         (c == '-' && i == 0);
    if (!allowed) return std::nullopt;
  }
  return FromChars(std::string(text));
}

}  // namespace melodeck::MusicXml
