/*
 * Feeds log messages of two types into a caller's list through a callback held from construction
 * to destruction.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/log/LogType.h"

namespace melodeck {

// Collects the errors and exceptions logged while alive, as "Error: message".
class LoggedErrors {
 public:
  // The callback keeps a reference, so the vector must outlive this object.
  explicit LoggedErrors(std::vector<std::string>& errors)
      : id_(engine::Debug::AddMessageCallback([&errors](const std::string& message, const std::string&, engine::LogType type) {
          if (type == engine::LogType::Error || type == engine::LogType::Exception) {
            errors.push_back(std::string(engine::ToString(type)) + ": " + message);
          }
        })) {}
  ~LoggedErrors() { engine::Debug::RemoveMessageCallback(id_); }
  // A copy would remove the same callback a second time.
  LoggedErrors(const LoggedErrors&) = delete;
  LoggedErrors& operator=(const LoggedErrors&) = delete;

 private:
  int id_;
};

}  // namespace melodeck
