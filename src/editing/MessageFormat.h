#pragma once

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace melodeck {

// Fills the positional placeholders ("{0}", "{1}") of a translated message. Numbers are written
// the same in every locale (floats in their shortest form). A translation whose placeholders do
// not fit the values is shown unformatted and logged as a warning, never thrown.
class MessageFormat {
 public:
  MessageFormat() = delete;

  template <typename... Args>
  [[nodiscard]] static std::string Format(const std::string& format, Args&&... args) {
    try {
      return fmt::vformat(format, fmt::make_format_args(args...));
    } catch (const fmt::format_error& e) {
      engine::Debug::LogWarning("The message \"" + format + "\" cannot be formatted: " + e.what());
      return format;
    }
  }
};

}  // namespace melodeck
