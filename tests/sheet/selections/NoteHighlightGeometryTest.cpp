#include <gtest/gtest.h>

#include "sheet/selections/NoteHighlightGeometry.h"
#include "sheet/selections/SelectionFixtures.h"

using namespace melodeck;

namespace {

// Quarter-note measures laid out alike: first note at -80, second at -40, highlight 200 wide.
MeasureHighlightGeometry QuarterMeasure(int line, int indexInLine) {
  MeasureHighlightGeometry geometry;
  geometry.FirstNoteLocalX = -80.0f;
  geometry.FirstNoteLength = 1.0f;
  geometry.FirstNoteScaleX = 9.0f;
  geometry.SecondNoteLocalX = -40.0f;
  geometry.HighlightWidth = 200.0f;
  geometry.IndexOfMeasureLine = line;
  geometry.IndexInMeasureLine = indexInLine;
  return geometry;
}

SelectionArea Block(int startMeasure, float startTime, float duration) {
  SelectionArea area;
  area.StartMeasureIndex = startMeasure;
  area.StartTime = startTime;
  area.Duration = duration;
  return area;
}

}  // namespace

TEST(NoteHighlightGeometryTest, MultiStaffSegmentsFollowTheFirstNoteSpacingOfEachMeasure) {
  auto staff = selection_test::QuarterStaff(3);
  // Measures 0 and 1 on the first line, measure 2 begins the second.
  auto layout = [](int m) { return m < 2 ? QuarterMeasure(0, m) : QuarterMeasure(1, 0); };
  struct Case {
    const char* name;
    SelectionArea block;
    std::vector<NotesHighlightInfo> expected;
  };
  const Case cases[] = {
      // Two spacings wide, centred at the first note - (q + 6) + v.
      {"beats 1 to 2", Block(0, 0, 2), {{80, -80 - 15 + 40, 0, 1}}},
      {"from beat 3 the bar starts two spacings in", Block(0, 2, 1), {{40, -80 + 80 - 15 + 20, 0, 1}}},
      // Beats 3-4 of measure 0, all of measure 1 (with the room before its first note), beat 1
      // of measure 2 on the next line.
      {"over a line break", Block(0, 2, 7), {{260, 0 - 15 + 130, 0, 2}, {40, -80 - 15 + 20, 2, 1}}},
      {"an empty block", Block(0, 0, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NoteHighlightGeometry::MultiStaffSegments(c.block, *staff, layout), c.expected);
  }
}

TEST(NoteHighlightGeometryTest, AMeasureWithOneNoteSpacesItToTheMiddleOfTheMeasure) {
  auto staff = score_test::MakeStaff(selection_test::FourFour(), 1, {score_test::MakeNote(4, score_test::C4)});
  MeasureHighlightGeometry whole = QuarterMeasure(0, 0);
  whole.SecondNoteLocalX.reset();
  whole.FirstNoteLength = 4.0f;
  const auto segments =
      NoteHighlightGeometry::MultiStaffSegments(Block(0, 0, 4), *staff, [&](int) { return whole; });
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_FLOAT_EQ(segments[0].HighlightsSize, 180.0f);
}

TEST(NoteHighlightGeometryTest, ASingleStaffBarRunsFromTheFirstNoteToTheRightEdge) {
  // Score scale 0.5, note scale 9: the bar is shifted left by 0.5 x 15.
  const auto bar = NoteHighlightGeometry::SingleStaffBar(10.0f, 50.0f, 0.5f, 9.0f);
  EXPECT_FLOAT_EQ(bar.Width, 80.0f);
  EXPECT_FLOAT_EQ(bar.WorldX, 30.0f - 7.5f);
  EXPECT_FLOAT_EQ(NoteHighlightGeometry::ChordLeftEdgeShift(9.0f, 0.5f, 1.0f), 9.0f * -0.15f * 0.85f);
}
