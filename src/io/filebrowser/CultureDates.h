#pragma once

#include <chrono>
#include <string>

namespace melodeck {

// Dates and times as a language writes them in short form, in local time.
class CultureDates {
 public:
  // The short date, a blank and the short time: "05/03/2024 14:07" in "en-GB",
  // "2024/3/5 14:07" in "zh-CN".
  [[nodiscard]] static std::string ShortDateTime(std::chrono::system_clock::time_point time, const std::string& language);
};

}  // namespace melodeck
