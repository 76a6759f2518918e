#pragma once

#include <functional>
#include <string>

namespace melodeck {

enum class ModelLogLevel { Info, Warning, Error };

// Where the model and the file formats report what went wrong: a sink the app connects to its log.
// Without one, reports go to stderr.
class ModelLog {
 public:
  using Sink = std::function<void(ModelLogLevel level, const std::string& message)>;

  // Replaces the sink; an empty one restores stderr.
  static void SetSink(Sink sink);
  static void Info(const std::string& message) { Write(ModelLogLevel::Info, message); }
  static void Warning(const std::string& message) { Write(ModelLogLevel::Warning, message); }
  static void Error(const std::string& message) { Write(ModelLogLevel::Error, message); }
  static void Write(ModelLogLevel level, const std::string& message);
};

}  // namespace melodeck
