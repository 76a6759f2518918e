/*
 * Checks that SettlingActionGenerator closes dialogs left open, the last opened first. Two dialogs
 * are stacked, a simulation runs for just the settling frames, and the cancel callbacks record the
 * order of closing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devtools/EditorSession.h"
#include "devtools/SettlingActionGenerator.h"
#include "devtools/input/SimulatedActions.h"
#include "devtools/simulation/InputSimulationRun.h"
#include "devtools/simulation/InputSimulator.h"
#include "editing/dialogs/PartNameDialog.h"
#include "editing/dialogs/TempoDialog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/dialogs/Dialog.h"
#include "support/TempDir.h"

using namespace melodeck;

namespace {

// Does nothing on its own, so the dialogs can only be closed by the settling generator around it.
class IdleGenerator final : public ISimulatedActionGenerator {
 public:
  std::unique_ptr<ISimulatedAction> GetNextAction() override { return std::make_unique<DoNothingAction>(); }
};

}  // namespace

TEST(SettlingActionGeneratorTest, DialogsLeftOpenAreClickedAwayTopMostFirst) {
  testing_support::TempDir data;
  testing_support::TempDir cache;
  EditorSession::Options options;
  options.dataDir = data.path();
  options.cacheDir = cache.path();
  EditorSession session(options);
  session.OpenScore(std::nullopt);
  std::vector<std::string> cancelled;
  Dialog* below = Dialog::Create(TempoDialog::TemplatePath, {}, [&] { cancelled.push_back("tempo"); });
  Dialog* above = Dialog::Create(PartNameDialog::TemplatePath, {}, [&] { cancelled.push_back("part name"); });
  // Gives both dialogs frames to open, so the asserts below confirm there is something to close.
  for (int i = 0; i < 30; ++i) session.engine().Step();
  ASSERT_TRUE(below->isShowing());
  ASSERT_TRUE(above->isShowing());

  IdleGenerator idle;
  auto* settings = engine::GameObject::Create("Input Simulator")->AddComponent<InputSimulator>();
  settings->simulateUI = false;
  settings->totalNumberOfFrames = SettlingActionGenerator::SettleFrames();
  // The run and the generator need each other: the run takes the generator, which reads the run's
  // input state. The lambda therefore captures this empty pointer by reference and may be called
  // only after it is filled below.
  std::unique_ptr<InputSimulationRun> run;
  SettlingActionGenerator settling(idle, 0, [&run]() -> const FrameInputData& { return run->inputState(); });
  run = std::make_unique<InputSimulationRun>(session.engine(), *settings, &settling);
  EXPECT_EQ(run->Run(), SettlingActionGenerator::SettleFrames());
  run->End();

  // The part name dialog was created second and lies on top, so its callback must come first.
  EXPECT_EQ(cancelled, (std::vector<std::string>{"part name", "tempo"}));
  for (const Dialog* dialog : engine::GameObject::FindObjectsOfType<Dialog>()) EXPECT_FALSE(dialog->isShowing());
}
