/*
 * Declares a collector of log messages that subscribes on construction and unsubscribes on
 * destruction.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/log/LogType.h"

namespace testing_support {

// Records every log message while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  // The callback points at this one object; a copy would hold the same id and remove it a second
  // time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Entry {
    std::string message;
    engine::LogType type;
  };
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] int Count(engine::LogType type) const;
  [[nodiscard]] bool Contains(const std::string& fragment) const;

 private:
  int id_;
  std::vector<Entry> entries_;
};

}  // namespace testing_support
