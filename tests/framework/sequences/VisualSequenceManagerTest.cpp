/*
 * Drives a sequence manager through a fixture's clock and input, and checks which calls it makes
 * on a sequence of three sections and in what order. Run moves time on by one frame, updates the
 * manager and then drops that frame's key presses and touches, so an input placed before Run
 * reaches one update. Slides logs each section call as a short string for the tests to compare.
 * The tests set the options of Slides before they build the manager, which already works with the
 * sequence while it is constructed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/sequences/VisualSequenceManager.h"
#include "framework/support/FrameworkFixture.h"

using engine::KeyCode;
using melodeck::VisualSequenceManager;
using State = VisualSequenceManager::SectionState;

namespace {

// Three sections of 0.5 s entrance, 2 s stay and 0.5 s exit; records every call.
class Slides : public VisualSequenceManager::VisualSequence {
 public:
  std::vector<std::string> calls;
  int ended = 0;
  bool forced = false;
  float endedAt = -1;
  // Set by the test class's constructor; End reads the clock through it, so it must be set before
  // a sequence can end.
  const framework_test::FrameworkFixture* f = nullptr;

  int GetSectionCount() override { return 3; }
  float GetSectionDuration(int) override { return 2.0f; }
  float GetSectionEnterDuration(int) override { return 0.5f; }
  float GetSectionExitDuration(int) override { return 0.5f; }
  void SetEnabledSection(int i, bool enable) override { calls.push_back((enable ? "on" : "off") + std::to_string(i)); }
  void EnterSection(int i, float, bool forward, bool skip) override {
    // A "<" marks a backward entrance and "!" a skipped animation, so "enter0<" is an animated
    // backward entrance and "enter1!" a forward one without animation.
    calls.push_back("enter" + std::to_string(i) + (forward ? "" : "<") + (skip ? "!" : ""));
  }
  void ExitSection(int i, float, bool, bool skip) override { calls.push_back("exit" + std::to_string(i) + (skip ? "!" : "")); }
  void ResetAnimatingSection(int i) override { calls.push_back("reset" + std::to_string(i)); }
  void End(bool wasForced) override {
    ++ended;
    forced = wasForced;
    endedAt = f->input->now;
  }
};

class VisualSequenceManagerTest : public ::testing::Test {
 protected:
  VisualSequenceManagerTest() { slides->f = &f; }
  void Run(VisualSequenceManager& m, float seconds) {
    const float end = f.input->now + seconds;
    // Stops as soon as the sequence has ended, so no update follows End. A call with f.dt as its
    // length gives one frame.
    while (f.input->now < end && slides->ended == 0) {
      f.input->Advance(f.dt);
      m.Update(true);
      f.input->down.clear();
      f.input->touches.clear();
    }
  }
  framework_test::FrameworkFixture f;
  std::shared_ptr<Slides> slides = std::make_shared<Slides>();
};

TEST_F(VisualSequenceManagerTest, WithoutInputItEndsAtTheLastSectionsTime) {
  const float start = f.input->now;
  VisualSequenceManager m(slides);
  EXPECT_EQ(m.sectionInfo().Index, 0);
  EXPECT_EQ(m.sectionInfo().State, State::Entering);
  Run(m, 10.0f);
  EXPECT_EQ(slides->ended, 1);
  EXPECT_FALSE(slides->forced);
  // Three sections of 0.5 + 2 + 0.5 = 3 s make 9 s; the tolerance allows for phases that end on
  // whole frames.
  EXPECT_NEAR(slides->endedAt - start, 9.0f, 0.05f);
  EXPECT_EQ(m.sectionInfo().State, State::None);
  // All sections are switched off before the first is switched on. The last one gets no "off2",
  // because the sequence ends after its exit.
  EXPECT_EQ(slides->calls, (std::vector<std::string>{"off0", "off1", "off2", "on0", "enter0", "exit0", "off0", "on1", "enter1",
                                                     "exit1", "off1", "on2", "enter2", "exit2"}));
}

TEST_F(VisualSequenceManagerTest, SkipsReEnterTheFirstSectionAndEndByForce) {
  slides->CanGoBackward = true;
  slides->CanForcefullyEnd = true;
  slides->SkipSectionEntranceOnSkipForward = true;
  VisualSequenceManager m(slides);
  EXPECT_EQ(m.skipForwardKeys().back(), KeyCode::RightArrow);
  // Drops the calls made at construction, so that the next comparison shows the key press alone.
  slides->calls.clear();

  f.input->down.insert(KeyCode::LeftArrow);
  Run(m, f.dt);
  EXPECT_EQ(m.sectionInfo().Index, 0);
  // There is no section before 0, so a backward skip cuts its animation short, leaves it and
  // enters it again backward.
  EXPECT_EQ(slides->calls, (std::vector<std::string>{"reset0", "off0", "exit0!", "off0", "on0", "enter0<"}));

  slides->calls.clear();
  f.input->down.insert(KeyCode::Space);
  Run(m, f.dt);
  EXPECT_EQ(m.sectionInfo().Index, 1);
  // The "!" comes from SkipSectionEntranceOnSkipForward, set above.
  EXPECT_EQ(slides->calls.back(), "enter1!");

  engine::Touch t;
  // A touch that has just begun skips forward like a key: the index goes from 1 to 2.
  t.phase = engine::TouchPhase::Began;
  f.input->touches = {t};
  Run(m, f.dt);
  EXPECT_EQ(m.sectionInfo().Index, 2);

  f.input->down.insert(KeyCode::Escape);
  Run(m, f.dt);
  EXPECT_EQ(slides->ended, 1);
  EXPECT_TRUE(slides->forced);
}

TEST_F(VisualSequenceManagerTest, KeysOfDisabledDirectionsAreIgnored) {
  // Without AutoStart neither the constructor nor Update touches the sections until StartSequence
  // is called.
  slides->AutoStart = false;
  VisualSequenceManager m(slides);
  EXPECT_TRUE(m.skipBackwardKeys().empty());
  EXPECT_TRUE(m.forcedEndKeys().empty());
  EXPECT_EQ(m.skipForwardKeys().size(), 4u);
  m.Update(true);
  EXPECT_TRUE(slides->calls.empty());
  m.StartSequence();
  f.input->down.insert(KeyCode::Escape);
  f.input->down.insert(KeyCode::LeftArrow);
  Run(m, f.dt);
  EXPECT_EQ(slides->ended, 0);
  EXPECT_EQ(m.sectionInfo().Index, 0);
}

}  // namespace
