#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log/LogType.h"

namespace engine {

class Object;

// The application log: stderr, an optional log file and message callbacks on the main thread.
class Debug {
 public:
  using MessageCallback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void LogException(const std::exception& e, const Object* context = nullptr);
  static void LogException(std::exception_ptr e, const Object* context = nullptr);
  static void Write(LogType type, std::string_view message, const Object* context = nullptr);

  // Returns an id for RemoveMessageCallback.
  static int AddMessageCallback(MessageCallback callback);
  static void RemoveMessageCallback(int id);

  // Messages below this level are not written to stderr (callbacks see them all).
  static void SetStderrLevel(LogType lowest);
  static void SetLogFile(const std::string& path);
};

}  // namespace engine
