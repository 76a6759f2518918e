// The log's entries about a scene object: the message with the object's name appended.
#include "engine/core/Object.h"
#include "engine/log/Debug.h"

namespace engine {

// With a context named "Body", the message "Fell" is written as "Fell (Body)"; a null context
// leaves the message as it is.
void Debug::Write(LogType type, std::string_view message, const Object* context) {
  if (context == nullptr) {
    Write(type, message);
    return;
  }
  Write(type, std::string(message) + " (" + context->name() + ")");
}

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogType::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }
void Debug::LogException(const std::exception& e, const Object* context) { Write(LogType::Exception, e.what(), context); }

// Rethrowing is how the type inside an exception_ptr is found: a std::exception is logged by its
// what(), anything else as unknown. A null pointer throws nothing, so nothing is logged.
void Debug::LogException(std::exception_ptr e, const Object* context) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogException(ex, context);
  } catch (...) {
    Write(LogType::Exception, "unknown exception", context);
  }
}

}  // namespace engine
