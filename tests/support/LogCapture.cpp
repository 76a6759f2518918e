/*
 * Collects log messages through a callback registered for the object's lifetime, and answers
 * queries by scanning the collected list.
 */
#include "support/LogCapture.h"

#include "engine/log/Debug.h"

namespace testing_support {

LogCapture::LogCapture() {
  // The callback captures this, so it must be removed by its id before the object goes.
  id_ = engine::Debug::AddMessageCallback(
      [this](const std::string& message, const std::string&, engine::LogType type) { entries_.push_back({message, type}); });
}

LogCapture::~LogCapture() { engine::Debug::RemoveMessageCallback(id_); }

int LogCapture::Count(engine::LogType type) const {
  int n = 0;
  for (const auto& e : entries_) n += e.type == type ? 1 : 0;
  return n;
}

bool LogCapture::Contains(const std::string& fragment) const {
  for (const auto& e : entries_) {
    if (e.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testing_support
