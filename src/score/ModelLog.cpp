/*
 * Passes each report to the installed sink or, without one, to stderr, with one mutex guarding the
 * sink for all threads.
 */
#include "score/ModelLog.h"

#include <cstdio>
#include <mutex>

namespace melodeck {

namespace {

struct SinkState {
  std::mutex mutex;
  ModelLog::Sink sink;
};

SinkState& State() {
  static SinkState state;
  return state;
}

const char* LevelName(ModelLogLevel level) {
  switch (level) {
    case ModelLogLevel::Info: return "Log";
    case ModelLogLevel::Warning: return "Warning";
    case ModelLogLevel::Error: return "Error";
  }
  return "Log";
}

}  // namespace

void ModelLog::SetSink(Sink sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

void ModelLog::Write(ModelLogLevel level, const std::string& message) {
  // The sink is copied under the lock and called after it is released, so a sink may itself call
  // Write or SetSink without deadlock.
  Sink sink;
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    sink = state.sink;
  }
  if (sink) {
    sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

}  // namespace melodeck
