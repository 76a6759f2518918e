// The model's reports go to the base log in these tests, as the app connects them, so LogCapture sees them.
#include "engine/log/Debug.h"
#include "score/ModelLog.h"

namespace {

const bool connected = [] {
  melodeck::ModelLog::SetSink([](melodeck::ModelLogLevel level, const std::string& message) {
    switch (level) {
      case melodeck::ModelLogLevel::Info: engine::Debug::Log(message); break;
      case melodeck::ModelLogLevel::Warning: engine::Debug::LogWarning(message); break;
      case melodeck::ModelLogLevel::Error: engine::Debug::LogError(message); break;
    }
  });
  return true;
}();

}  // namespace
