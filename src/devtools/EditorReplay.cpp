/*
 * Replays recorded frames on a session's engine and gathers the errors logged on the way.
 */
#include "devtools/EditorReplay.h"

#include "devtools/EditorSession.h"
#include "devtools/LoggedErrors.h"
#include "devtools/input/InputReplayDriver.h"
#include "engine/core/Engine.h"

namespace melodeck {

EditorReplay::Result EditorReplay::Run(EditorSession& session, InputFramesPtr frames) {
  Result result;
  LoggedErrors listener(result.errors);
  engine::Engine& engine = session.engine();
  {
    // The inner block destroys the driver before the last step, so that step runs without it.
    InputReplayDriver driver(std::move(frames));
    result.framesReplayed = driver.RunToEnd(engine);
  }
  engine.Step();
  return result;
}

}  // namespace melodeck
