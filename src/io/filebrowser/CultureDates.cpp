/*
 * Converts a time point to local calendar fields and prints them in the order and padding of the
 * given language. Languages other than "zh-CN" and "de-DE" get the day/month/year form.
 */
#include "io/filebrowser/CultureDates.h"

#include <fmt/format.h>

#include <ctime>

namespace melodeck {

std::string CultureDates::ShortDateTime(std::chrono::system_clock::time_point time, const std::string& language) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  // Fills the caller's own struct instead of a shared one; a time it cannot convert gives an empty
  // text.
  if (::localtime_r(&seconds, &local) == nullptr) return {};
  // The struct counts years from 1900 and months from 0.
  const int year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
  if (language == "zh-CN") return fmt::format("{}/{}/{} {}:{:02}", year, month, day, local.tm_hour, local.tm_min);
  if (language == "de-DE") return fmt::format("{:02}.{:02}.{} {:02}:{:02}", day, month, year, local.tm_hour, local.tm_min);
  return fmt::format("{:02}/{:02}/{} {:02}:{:02}", day, month, year, local.tm_hour, local.tm_min);
}

}  // namespace melodeck
