#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melodeck::MusicXml::Domain {

// A calendar date and time of day; the zero date is 0001-01-01 00:00:00.
class DateTime {
 public:
  int Year = 1;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  // "yyyy-MM-dd".
  [[nodiscard]] std::string ToDateText() const;
  // A date "yyyy-MM-dd", optionally followed by "T" or a blank and "HH:mm" or "HH:mm:ss" (seconds may
  // have a fraction, a zone may follow); white space around is allowed. None for anything else.
  [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

  bool operator==(const DateTime&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
