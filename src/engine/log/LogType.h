#pragma once

namespace engine {

// Severity of a log message; the order matches the engine's callback convention.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

[[nodiscard]] const char* ToString(LogType type);

}  // namespace engine
