/*
 * Checks the numbers the menu layout gives for a group of notes: how wide the figure is and where
 * each note stands in it. Both tests get their groups through LayoutOf, without building a scene.
 * The first runs a table of widths and x positions, the second looks at heights and scales.
 */
#include <gtest/gtest.h>

#include "score/NoteSequenceTypeExtension.h"
#include "sheet/FigureMenuLayout.h"

using namespace melodeck;

namespace {

// The result of GetNote is dereferenced unchecked, so the type has to be one that yields a note.
FigureMenuLayout::NoteGroup LayoutOf(NoteSequenceType type) {
  return FigureMenuLayout::ForNotes(*NoteSequenceTypeExtension::GetNote(type), NoteSequenceTypeExtension::IsRest(type));
}

std::vector<float> Xs(const FigureMenuLayout::NoteGroup& group) {
  std::vector<float> xs;
  for (const auto& note : group.Notes) xs.push_back(note.LocalPosition.x);
  return xs;
}

}  // namespace

TEST(FigureMenuLayoutTest, FigureWidthsAndNotePositions) {
  struct Case {
    NoteSequenceType type;
    float width;
    std::vector<float> xs;
  };
  // A pair takes 2 x 25 = 50 with its notes 25 apart around the centre. The triplet takes 3 x 28 =
  // 84, yet its notes still step by 25: -28, -3, 22.
  const Case cases[] = {
      {NoteSequenceType::Whole1, 25, {0}},
      {NoteSequenceType::Quarter1, 25, {0}},
      {NoteSequenceType::Eighth2, 50, {-12.5f, 12.5f}},
      {NoteSequenceType::Sixteenth4, 100, {-37.5f, -12.5f, 12.5f, 37.5f}},
      {NoteSequenceType::TripletEighth3, 84, {-28, -3, 22}},
      {NoteSequenceType::Eighth1Sixteenth2, 75, {-25, 0, 25}},
      {NoteSequenceType::Eighth1, 33, {-5.5f}},
      {NoteSequenceType::Sixteenth1, 33, {-5.5f}},
      {NoteSequenceType::WholeRest1, 35, {0}},
      {NoteSequenceType::EighthRest1, 35, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto group = LayoutOf(c.type);
    EXPECT_FLOAT_EQ(group.MinWidth, c.width);
    // Compares floats exactly, which works because these positions are all multiples of 0.5.
    EXPECT_EQ(Xs(group), c.xs);
  }
}

TEST(FigureMenuLayoutTest, NotesAndRestsStandAtTheirHeightsAndScales) {
  const auto quarter = LayoutOf(NoteSequenceType::Quarter1).Notes.at(0);
  EXPECT_EQ(quarter.LocalPosition, engine::Vector3(0, -18, 0));
  EXPECT_EQ(quarter.LocalScale, engine::Vector3(9, 9, 1));
  const auto wholeRest = LayoutOf(NoteSequenceType::WholeRest1).Notes.at(0);
  EXPECT_EQ(wholeRest.LocalPosition, engine::Vector3(0, -5, 0));
  EXPECT_EQ(wholeRest.LocalScale, engine::Vector3(12.6f, 12.6f, 1.4f));
  EXPECT_FLOAT_EQ(LayoutOf(NoteSequenceType::QuarterRest1).Notes.at(0).LocalPosition.y, -2.0f);
  EXPECT_FLOAT_EQ(LayoutOf(NoteSequenceType::SixteenthRest1).Notes.at(0).LocalPosition.y, -5.0f);
}
