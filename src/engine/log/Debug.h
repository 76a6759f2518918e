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

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& e);
  static void LogException(std::exception_ptr e);
  static void Write(LogType type, std::string_view message);

  // The same about a scene object, whose name is appended (null for none). These are defined with
  // the scene objects in the engine, so the log itself needs none.
  static void Log(std::string_view message, const Object* context);
  static void LogWarning(std::string_view message, const Object* context);
  static void LogError(std::string_view message, const Object* context);
  static void LogException(const std::exception& e, const Object* context);
  static void LogException(std::exception_ptr e, const Object* context);
  static void Write(LogType type, std::string_view message, const Object* context);

  // Returns an id for RemoveMessageCallback.
  static int AddMessageCallback(MessageCallback callback);
  static void RemoveMessageCallback(int id);

  // Messages below this level are not written to stderr (callbacks see them all).
  static void SetStderrLevel(LogType lowest);
  static void SetLogFile(const std::string& path);
};

}  // namespace engine
