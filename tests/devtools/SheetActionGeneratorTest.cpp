/*
 * Checks in a full editor session that the generator clicks only on notes and measures that lie on
 * the screen, and idles when there are none. Targets builds the set of allowed points by
 * projecting the score's objects with the session's own pointer hit calculator, and the generated
 * moves are looked up in that set. One click is spread over three successive GetNextAction calls,
 * so a caller that wants whole clicks draws actions in threes. Fixed random seeds keep the runs
 * repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "devtools/EditorSession.h"
#include "devtools/SheetActionGenerator.h"
#include "devtools/input/SimulatedActions.h"
#include "editor/PointerHitCalculator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "functional/RandomSource.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/StaffObject.h"
#include "support/TempDir.h"

using namespace melodeck;

namespace {

class SheetActionGeneratorTest : public ::testing::Test {
 protected:
  EditorSession::Options Options() {
    EditorSession::Options options;
    options.dataDir = data_.path();
    options.cacheDir = cache_.path();
    return options;
  }

  // The screen points of every drawn note and measure.
  static std::set<std::pair<float, float>> Targets(const EditorSession& session) {
    std::set<std::pair<float, float>> targets;
    const auto add = [&](engine::Vector3 world) {
      // World z is flattened to 0 before the projection. The points are later looked up as exact
      // float pairs, so a generator that projected in another way would miss the set even by a
      // rounding step.
      const engine::Vector3 screen = session.parts().pointerHitCalculator->WorldToScreenPosition({world.x, world.y, 0});
      targets.emplace(screen.x, screen.y);
    };
    for (const auto& staff : session.parts().scoreObject->StaffObjects()) {
      for (const auto& measure : staff->MeasureObjects) {
        add(measure->transform().position());
        for (const auto& note : measure->NoteObjects) add(note->transform().position());
      }
    }
    return targets;
  }

  // Both folders belong to the fixture, so they outlive the EditorSession that each test builds on
  // its stack.
  testing_support::TempDir data_;
  testing_support::TempDir cache_;
};

}  // namespace

TEST_F(SheetActionGeneratorTest, YieldsOnlyClicksAtNotesAndMeasuresOnTheScreen) {
  EditorSession session(Options());
  session.OpenScore(std::nullopt);
  const auto targets = Targets(session);
  ASSERT_FALSE(targets.empty());
  Functional::SeededRandom random(5);
  SheetActionGenerator generator(random, *session.parts().scoreObject, *session.parts().sheetActions);
  std::set<std::pair<float, float>> clicked;
  for (int click = 0; click < 200; ++click) {
    // Each pass consumes one whole click: move, press, release. Dropping one of the three calls
    // would shift every later pass by one action and fail the casts.
    const auto move = generator.GetNextAction();
    const auto* moveTo = dynamic_cast<const MouseMoveAction*>(move.get());
    ASSERT_NE(moveTo, nullptr) << click;
    ASSERT_TRUE(moveTo->Position.has_value());
    const engine::Vector2 at = *moveTo->Position;
    EXPECT_TRUE(targets.contains({at.x, at.y})) << at.x << ", " << at.y;
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x, static_cast<float>(engine::Screen::width()));
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.y, static_cast<float>(engine::Screen::height()));
    clicked.emplace(at.x, at.y);
    const auto press = generator.GetNextAction();
    const auto* down = dynamic_cast<const MouseDownAction*>(press.get());
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->button, 0);
    const auto release = generator.GetNextAction();
    const auto* up = dynamic_cast<const MouseUpAction*>(release.get());
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->button, 0);
  }
  // More than ten different points in 200 clicks shows that the choice varies and does not settle
  // on a few objects.
  EXPECT_GT(clicked.size(), 10u);
  EXPECT_EQ(generator.possibleActions(), std::vector{SheetActionGenerator::SheetActionType::Press});
}

TEST_F(SheetActionGeneratorTest, IdlesOnAScoreWithoutStaves) {
  EditorSession session(Options());
  // OpenScore is not called here, so the score still has no staves after these two steps.
  session.engine().Step();
  session.engine().Step();
  ASSERT_TRUE(session.parts().scoreObject->StaffObjects().empty());
  Functional::SeededRandom random(5);
  SheetActionGenerator generator(random);
  for (int i = 0; i < 20; ++i) EXPECT_NE(dynamic_cast<const DoNothingAction*>(generator.GetNextAction().get()), nullptr);
}

TEST_F(SheetActionGeneratorTest, IdlesWhenNoNoteOrMeasureIsOnTheScreen) {
  EditorSession session(Options());
  session.OpenScore(std::nullopt);
  engine::Transform& camera = session.parts().sheetCamera->transform();
  // The camera moves far sideways while the score stays loaded, so there are objects to choose
  // from but their screen points fall outside the screen.
  camera.set_position(camera.position() + engine::Vector3(10000, 0, 0));
  Functional::SeededRandom random(5);
  SheetActionGenerator generator(random, *session.parts().scoreObject, *session.parts().sheetActions);
  for (int i = 0; i < 20; ++i) EXPECT_NE(dynamic_cast<const DoNothingAction*>(generator.GetNextAction().get()), nullptr);

  // Back on the sheet, the next choice clicks again.
  camera.set_position(camera.position() - engine::Vector3(10000, 0, 0));
  // The same generator is used again, which shows that it looks at the current camera for a new
  // choice and does not remember that nothing was visible.
  EXPECT_NE(dynamic_cast<const MouseMoveAction*>(generator.GetNextAction().get()), nullptr);
}
