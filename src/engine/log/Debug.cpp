/*
 * Sends each message to stderr, to an optional log file and to the registered callbacks. The Log
 * functions here all end in Write, and the settings and callbacks live in one LogState guarded by
 * its mutex. Write prints while holding the lock, which keeps lines whole and in the same order in
 * both outputs, then releases it before running callbacks.
 */
#include "engine/log/Debug.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Debug::MessageCallback> callbacks;
  // Ids count up and are not handed out again after a removal, so an old id cannot remove a newer
  // callback.
  int nextId = 1;
  bool stderrAll = true;
  LogType stderrLowest = LogType::Log;
  std::unique_ptr<std::ofstream> file;
};

LogState& State() {
  static LogState state;
  return state;
}

// Lower rank is more severe; Exception counts as the most severe.
int Rank(LogType type) {
  switch (type) {
    case LogType::Exception: return 0;
    case LogType::Error: return 1;
    case LogType::Assert: return 1;
    case LogType::Warning: return 2;
    case LogType::Log: return 3;
  }
  return 3;
}

}  // namespace

void Debug::Write(LogType type, std::string_view message) {
  const std::string text(message);
  std::map<int, MessageCallback> callbacks;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // With Warning (rank 2) as the lowest, Error (1) is printed and Log (3) is not. The enum's own
    // values would not do, as Exception has the highest.
    if (Rank(type) <= Rank(s.stderrLowest)) std::fprintf(stderr, "[%s] %s\n", ToString(type), text.c_str());
    if (s.file) *s.file << '[' << ToString(type) << "] " << text << '\n' << std::flush;
    // Callbacks run on a copy without the lock, so one may log, add or remove callbacks without
    // deadlocking. One removed meanwhile may still get this message.
    callbacks = s.callbacks;
  }
  for (auto& [id, callback] : callbacks) {
    try {
      callback(text, std::string(), type);
    } catch (...) {
      // Printed directly, because going through Write would call the throwing callback again.
      std::fprintf(stderr, "[Error] log callback %d threw\n", id);
    }
  }
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }

void Debug::LogException(std::exception_ptr e) {
  try {
    // Rethrowing a null pointer is undefined, so a null one logs nothing.
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogException(ex);
  } catch (...) {
    Write(LogType::Exception, "unknown exception");
  }
}

int Debug::AddMessageCallback(MessageCallback callback) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.callbacks.emplace(id, std::move(callback));
  return id;
}

void Debug::RemoveMessageCallback(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.callbacks.erase(id);
}

void Debug::SetStderrLevel(LogType lowest) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrLowest = lowest;
}

void Debug::SetLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // An empty path closes the current file and turns file logging off.
  if (path.empty()) {
    s.file.reset();
    return;
  }
  s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

}  // namespace engine
