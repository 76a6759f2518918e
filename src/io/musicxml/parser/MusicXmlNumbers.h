#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace melodeck::MusicXml {

// Number conversions of the MusicXML reader and import, independent of the process locale.
class MusicXmlNumbers {
 public:
  // Blanks around, an optional sign, decimal digits, within 32 bits; no text gives 0. Anything else
  // throws MusicXmlFormatException naming the field.
  [[nodiscard]] static int32_t ParseInt(const std::optional<std::string>& text, std::string_view field);
  // A time signature's beats: one whole number, or several joined by "+" ("3+2" gives 5), each
  // converted as by ParseInt; no text gives 0.
  [[nodiscard]] static int32_t ParseBeats(const std::optional<std::string>& text);
  // The same parse; false (value unchanged) when the text does not convert.
  [[nodiscard]] static bool TryParseInt(const std::optional<std::string>& text, int32_t& value);
  // A sound tempo: with a "." read with point decimals and comma groups, else with comma decimals and
  // point groups; blanks around, a leading or trailing sign and group separators allowed; 0 when it
  // does not convert.
  [[nodiscard]] static float ParseTempo(std::string_view text);
  // A number of digits with groups, one decimal separator and a leading or trailing sign, blanks around.
  [[nodiscard]] static std::optional<double> ParseGroupedNumber(std::string_view text, char decimalSeparator,
                                                                char groupSeparator);
  // A plain decimal number: blanks around, a leading sign, a decimal point, an exponent.
  [[nodiscard]] static std::optional<double> ParseInvariantDouble(std::string_view text);
};

}  // namespace melodeck::MusicXml
