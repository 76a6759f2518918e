#pragma once

#include <chrono>
#include <string>

namespace melodeck {

// The local date and time as "yyyy-MM-dd HH-mm-ss.fff", for names of files written by the tools.
[[nodiscard]] std::string LocalTimeStamp(std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace melodeck
