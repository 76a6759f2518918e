/*
 * Runs seeded random input against a full editor session and checks what EditorMonkeyRun reports:
 * errors, frames run, and edits walked back and forth through the undo history. Each test opens
 * its own session on temporary folders, opens a score, and may plant components that watch or
 * break the run. The failure test also saves the recorded input and replays it in a second
 * session, which must hit the same error at the same frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "devtools/EditorMonkeyRun.h"
#include "devtools/EditorSession.h"
#include "devtools/SettlingActionGenerator.h"
#include "devtools/input/InputFramesSerializer.h"
#include "devtools/input/InputReplayDriver.h"
#include "editing/UndoSystem.h"
#include "editor/SheetActions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Debug.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace melodeck;
using GeneratorType = InputSimulator::GeneratorType;

namespace {

// CI runs a few thousand frames; MELODECK_MONKEY_FRAMES asks for longer runs.
int MonkeyFrames() {
  // atoi gives 0 for text that is not a number, and the lower bound turns that or a negative value
  // into a run of one frame.
  if (const char* frames = std::getenv("MELODECK_MONKEY_FRAMES")) return std::max(1, std::atoi(frames));
  return 3000;
}

// The seed is fixed per case, so a failing case can be run again with the same input.
struct MonkeyCase {
  GeneratorType generator;
  uint32_t seed;
};

class EditorMonkeyRunTest : public ::testing::TestWithParam<MonkeyCase> {};

}  // namespace

TEST_P(EditorMonkeyRunTest, SeededRunLogsNoErrorAndItsHistoryWalksBackAndForth) {
  testing_support::TempDir data;
  testing_support::TempDir cache;
  EditorSession::Options sessionOptions;
  sessionOptions.dataDir = data.path();
  sessionOptions.cacheDir = cache.path();
  EditorSession session(sessionOptions);
  session.OpenScore(std::nullopt);

  EditorMonkeyRun::Options options;
  options.generator = GetParam().generator;
  options.seed = GetParam().seed;
  options.frames = MonkeyFrames();
  const EditorMonkeyRun::Result result = EditorMonkeyRun(session, options).Run();
  // A failed run leaves its input behind under a name built from the generator and the seed, so
  // the two cases do not overwrite each other's file.
  if (!result.passed()) {
    const std::filesystem::path file = std::filesystem::path(MELODECK_MONKEY_FAILURE_DIR) /
                                       (std::string("monkey-") + EditorMonkeyRun::GeneratorName(options.generator) + "-" +
                                        std::to_string(options.seed) + ".frames");
    EditorMonkeyRun::SaveFrames(result, options, file);
    // This failure is not fatal, so the checks below still run and report.
    ADD_FAILURE() << result.failure << "\nframes and seed in " << file
                  << "; replay with: melodeck-tool editor run SCORE --input " << file;
  }
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(result.errors.empty()) << result.errors.front();
  // The run may go past the requested count, because settling frames follow the generated ones.
  EXPECT_GE(result.framesRun, options.frames);
  std::cout << EditorMonkeyRun::GeneratorName(options.generator) << " seed " << options.seed << ": " << result.framesRun
            << " frames, " << result.undoSteps << " edits undone and redone\n";
}

// Tests are named after the generator alone, and gtest needs unique names, so a second case with
// the same generator would need the seed in its name.
INSTANTIATE_TEST_SUITE_P(Generators, EditorMonkeyRunTest,
                         ::testing::Values(MonkeyCase{GeneratorType::Button, 1}, MonkeyCase{GeneratorType::Compound, 2}),
                         [](const auto& test) { return std::string(EditorMonkeyRun::GeneratorName(test.param.generator)); });

TEST(EditorMonkeyRunHistoryTest, StepsLeftUndoneStayRedoableAndTheFinalScoreLiesBetween) {
  testing_support::TempDir data;
  testing_support::TempDir cache;
  EditorSession::Options sessionOptions;
  sessionOptions.dataDir = data.path();
  sessionOptions.cacheDir = cache.path();
  EditorSession session(sessionOptions);
  session.OpenScore(std::nullopt);
  EditorMonkeyRun::Options options;
  options.generator = GeneratorType::Sheet;
  options.seed = 3;
  options.frames = 120;
  const EditorMonkeyRun::Result editing = EditorMonkeyRun(session, options).Run();
  ASSERT_TRUE(editing.passed()) << editing.failure;
  // Without at least one recorded edit the rest of the test would pass without proving anything.
  ASSERT_GT(editing.undoSteps, 0);
  // The user takes every edit back: the next run starts with all of them redoable.
  while (UndoSystem::CanUndo()) {
    session.parts().sheetActions->Undo();
    session.engine().Step();
  }

  // One frame of this generator is expected to add no edit, so the history holds only the steps
  // undone above. If the first run recorded 7 edits, this run must report 0 of its own, yet finish
  // with all 7 in the history and none left to redo.
  options.generator = GeneratorType::Simple;
  options.frames = 1;
  const EditorMonkeyRun::Result idle = EditorMonkeyRun(session, options).Run();
  EXPECT_TRUE(idle.passed()) << idle.failure;
  EXPECT_EQ(idle.undoSteps, 0);
  EXPECT_FALSE(UndoSystem::CanRedo());
  EXPECT_EQ(UndoSystem::History().Count(), editing.undoSteps);
}

namespace {

// Records each frame whether the objects watched are active.
class ActiveWatch : public engine::Component {
 public:
  void Update() override {
    bool active = false;
    // The alive check comes before the access, so a destroyed object counts as inactive.
    for (const auto& object : watched) active |= object.alive() && object->activeSelf();
    // One entry is added per update, so the index is the number of frames since the component was
    // created.
    activeByFrame.push_back(active);
  }
  std::vector<engine::Ref<engine::GameObject>> watched;
  std::vector<bool> activeByFrame;
};

}  // namespace

TEST(EditorMonkeyRunSceneTest, TheSideMenuAndHelpModeAreOffWhileTheRunLasts) {
  testing_support::TempDir data;
  testing_support::TempDir cache;
  EditorSession::Options sessionOptions;
  sessionOptions.dataDir = data.path();
  sessionOptions.cacheDir = cache.path();
  EditorSession session(sessionOptions);
  session.OpenScore(std::nullopt);
  engine::GameObject* sideMenu = engine::GameObject::Find("Side Menu");
  engine::GameObject* helpMode = engine::GameObject::Find("Help Mode");
  ASSERT_NE(sideMenu, nullptr);
  ASSERT_NE(helpMode, nullptr);
  // No frame is stepped between this creation and the run, so entry 0 belongs to the run's first
  // frame.
  auto* watch = engine::GameObject::Create("Watch")->AddComponent<ActiveWatch>();
  watch->watched = {sideMenu, helpMode};
  EditorMonkeyRun::Options options;
  options.generator = GeneratorType::Compound;
  options.frames = 30;
  const EditorMonkeyRun::Result result = EditorMonkeyRun(session, options).Run();
  EXPECT_TRUE(result.passed()) << result.failure;
  // The run's frames come first, then those of the walk through the history.
  const size_t runFrames = static_cast<size_t>(options.frames + SettlingActionGenerator::SettleFrames());
  // Guards the indexing below, and being strict it also requires at least one frame of the history
  // walk.
  ASSERT_GT(watch->activeByFrame.size(), runFrames);
  for (size_t frame = 0; frame < runFrames; ++frame) EXPECT_FALSE(watch->activeByFrame[frame]) << frame;
  // The run must switch both objects on again when it ends.
  EXPECT_TRUE(sideMenu->activeSelf());
  EXPECT_TRUE(helpMode->activeSelf());
}

namespace {

// Logs an error at the third right press the facade reports.
class FailsOnThirdRightPress : public engine::Component {
 public:
  void Update() override {
    // The counter moves only on a press, and it equals 3 once, so later presses log nothing more.
    if (engine::EngineService::GetMouseButtonDown(1) && ++presses == 3) {
      // The frame number is part of the message, so a replay matches only if the press lands on
      // the same frame.
      engine::Debug::LogError("third right press at frame " + std::to_string(engine::EngineService::frameCount()));
    }
  }
  int presses = 0;
};

}  // namespace

TEST(EditorMonkeyRunFailureTest, FailingRunWritesFramesAndSeedThatReplayTheFailure) {
  testing_support::TempDir folder;
  EditorSession::Options sessionOptions;
  sessionOptions.dataDir = folder.path() / "data";
  sessionOptions.cacheDir = folder.path() / "cache";
  const std::filesystem::path file = folder.path() / "failures" / "monkey.frames";
  std::string failure;
  {
    // The enclosing block ends this session before the replay opens another one on the same
    // folders.
    EditorSession session(sessionOptions);
    session.OpenScore(std::nullopt);
    engine::GameObject::Create("Fault")->AddComponent<FailsOnThirdRightPress>();
    EditorMonkeyRun::Options options;
    options.generator = GeneratorType::Compound;
    options.seed = 9;
    options.frames = 3000;
    const EditorMonkeyRun::Result result = EditorMonkeyRun(session, options).Run();
    ASSERT_FALSE(result.passed());
    ASSERT_EQ(result.errors.size(), 1u);
    failure = result.errors.front();
    // rfind with position 0 tests for a prefix: the failure must begin with the number of the last
    // frame run.
    EXPECT_EQ(result.failure.rfind("frame " + std::to_string(result.framesRun) + ": Error: third right press", 0), 0u)
        << result.failure;
    // The recording stops at the failing frame, so its length is the frames run and not the 3000
    // requested.
    EXPECT_EQ(result.frames->size(), static_cast<size_t>(result.framesRun));
    EditorMonkeyRun::SaveFrames(result, options, file);
  }
  const std::string note = engine::FileSystem::ReadAllText(file.string() + ".txt");
  EXPECT_NE(note.find("generator: compound\nseed: 9\nframes: 3000\nfailure: frame "), std::string::npos) << note;

  EditorSession replay(sessionOptions);
  replay.OpenScore(std::nullopt);
  // The same fault has to be planted again, since the saved frames hold only input.
  engine::GameObject::Create("Fault")->AddComponent<FailsOnThirdRightPress>();
  testing_support::LogCapture log;
  InputReplayDriver driver(std::make_shared<InputFrames>(InputFramesSerializer::Read(file)));
  driver.RunToEnd(replay.engine());
  ASSERT_EQ(log.Count(engine::LogType::Error), 1);
  // The run's error text starts with the log type, which the captured message lacks, so those 7
  // characters are cut off first.
  EXPECT_TRUE(log.Contains(failure.substr(std::string("Error: ").size())));
}
