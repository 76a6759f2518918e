/*
 * Formats a time point as local time with milliseconds, without colons.
 */
#include "devtools/scoretests/LocalTimeStamp.h"

#include <ctime>

#include <fmt/format.h>

namespace melodeck {

std::string LocalTimeStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0. Before 1970 the remainder can be negative: -1
  // becomes 999.
  return fmt::format("{:04}-{:02}-{:02} {:02}-{:02}-{:02}.{:03}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec, millis < 0 ? millis + 1000 : millis);
}

}  // namespace melodeck
