#include <gtest/gtest.h>

#include "sheet/BpmObject.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/TimeSignatureObject.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;
using sheet_test::M;
using sheet_test::N;
using sheet_test::R;

namespace {

M Plain(int fifths = 0, float bpm = 0) { return {{N(4, "C5")}, Clef(ClefType::Treble, 0), fifths, 4, 4, bpm}; }

// The world point of a measure's local point.
engine::Vector3 World(MeasureObject& m, float x, float y) { return m.transform().TransformPoint({x, y, 0}); }

}  // namespace

TEST(MeasureSigns, RepeatedSignsAreDrawnOnlyWhereTheyChangeOrALineStarts) {
  sheet_test::SheetTestScene scene;
  M second = Plain(2, 100), third = Plain(0, 100), fourth = Plain(-3, 0);
  scene.Draw(sheet_test::MakeScore({{"Flute", {{Plain(2, 100), second, third, fourth}}}, {"Cello", {{Plain(2), Plain(2), Plain(0), Plain(-3)}}}}));
  ScoreObject& sheet = *scene.sheet;
  MeasureObject& m1 = sheet.GetMeasure(0, 1);
  EXPECT_EQ(m1.Clef, nullptr);
  EXPECT_EQ(m1.KeySignature, nullptr);
  EXPECT_EQ(m1.TimeSignature, nullptr);
  EXPECT_EQ(m1.Bpm, nullptr);
  // Two sharps to none: two naturals where the sharps stood; then three flats alone.
  MeasureObject& m2 = sheet.GetMeasure(0, 2);
  ASSERT_NE(m2.KeySignature, nullptr);
  ASSERT_EQ(m2.KeySignature->Accidentals.size(), 2u);
  EXPECT_EQ(m2.KeySignature->Accidentals[0]->Type, DecoratorType::Natural);
  const float h = sheet.SheetConfig.HeightOfNoteSpots();
  EXPECT_NEAR(m2.KeySignature->Accidentals[0]->transform().localPosition().y, 4 * h, 0.01f);  // F5
  EXPECT_NEAR(m2.KeySignature->Accidentals[1]->transform().localPosition().y, h, 0.01f);      // C5
  MeasureObject& m3 = sheet.GetMeasure(0, 3);
  ASSERT_EQ(m3.KeySignature->Accidentals.size(), 3u);
  EXPECT_EQ(m3.KeySignature->Accidentals[2]->Type, DecoratorType::Flat);
  // The tempo shows on the top staff only, and only where it changes.
  EXPECT_NE(sheet.GetMeasure(0, 0).Bpm, nullptr);
  EXPECT_EQ(sheet.GetMeasure(0, 0).Bpm->Text(), "100bpm");
  EXPECT_EQ(sheet.GetMeasure(1, 0).Bpm, nullptr);
  EXPECT_EQ(sheet.GetMeasure(0, 3).Bpm, nullptr);
  EXPECT_EQ(sheet.GetMeasure(0, 3).EndBarType, MeasureBarType::ScoreEnd);
}

// The tempo's and the time signature's colliders follow their texts, two frames after placement.
TEST(MeasureSigns, TextCollidersAreSizedTwoFramesAfterPlacement) {
  sheet_test::SheetTestScene scene;
  M wide{{N(3, "C5"), N(3, "C5"), N(3, "C5"), N(3, "C5")}, Clef(ClefType::Treble, 0), 0, 12, 4, 120};
  scene.Draw(sheet_test::MakeScore({{"Flute", {{wide}}}}));
  MeasureObject& m = scene.sheet->GetMeasure(0, 0);
  const engine::Vector2 before = m.Bpm->Collider()->size();
  scene.fixture.Step();
  EXPECT_EQ(m.Bpm->Collider()->size(), before);
  scene.fixture.Step(2);
  EXPECT_NE(m.Bpm->Collider()->size(), before);
  // Twelve beats: wider than 95, clamped in the size, not in the offset.
  TimeSignatureObject& ts = *m.TimeSignature;
  EXPECT_EQ(ts.Upper()->text(), "12");
  EXPECT_FLOAT_EQ(ts.Collider()->size().x, 95.0f);
  EXPECT_GT(ts.Collider()->offset().x * 4, 95.0f);
}

TEST(MeasureHover, SnappingGridsOfTimeSignatures) {
  struct Case {
    int beats, beat;
    float step;
    int spaces;
  };
  const Case cases[] = {{4, 4, 1, 4}, {3, 4, 1, 3}, {12, 8, 1, 6}, {9, 8, 1, 5}, {2, 2, 2, 2}, {16, 16, 0.5f, 8}};
  for (const Case& c : cases) {
    float step = 0;
    int spaces = 0;
    MeasureObject::DivideTimeSignatureForSnapping(TimeSignature(c.beats, c.beat), step, spaces);
    EXPECT_FLOAT_EQ(step, c.step) << c.beats << "/" << c.beat;
    EXPECT_EQ(spaces, c.spaces) << c.beats << "/" << c.beat;
  }
}

TEST(MeasureHover, PitchTimeAndSnappingUnderThePointer) {
  sheet_test::SheetTestScene scene;
  M measure{{N(2, "C5"), N(1, "E5"), N(1, "G5")}};
  M waltz{{N(1, "C5"), N(2, "E5")}, Clef(ClefType::Treble, 0), 0, 3, 4};
  M compound{{N(3, "C5"), N(1.5f, "E5"), N(1.5f, "G5")}, Clef(ClefType::Treble, 0), 0, 12, 8};
  scene.Draw(sheet_test::MakeScore({{"Flute", {{measure, waltz, compound}}}}));
  ScoreObject& sheet = *scene.sheet;
  MeasureObject& m = sheet.GetMeasure(0, 0);
  NoteObject& source = sheet.GetNote(0, 0, 1);
  const float h = sheet.SheetConfig.HeightOfNoteSpots();
  const float x0 = sheet.GetNote(0, 0, 0).transform().localPosition().x;
  const float halfEnd = m.NoteOffsets[1];
  // The middle of the half note: the second beat, between notes.
  auto data = m.CalculateHoverData_Note(World(m, x0 + halfEnd / 2, 3 * h), sheet.SheetConfig, &source, false);
  EXPECT_NEAR(data.TimeToInsertNote, 1.0f, 1e-4f);
  EXPECT_TRUE(data.IsOverSnappingSpace);
  ASSERT_TRUE(data.Pitch);
  EXPECT_EQ(*data.Pitch, Pitch(5, 2, 0));  // three spots above B4
  // Left of the first note: time 0; 25 spots up is spot 20.
  data = m.CalculateHoverData_Note(World(m, x0 - 50, 25 * h), sheet.SheetConfig, &source, false);
  EXPECT_EQ(data.TimeToInsertNote, 0);
  EXPECT_EQ(data.NoteIndexInMeasure, 0);
  EXPECT_EQ(*data.Pitch, Pitch(7, 5, 0));  // B4 + 20 steps
  // Past the last note's middle: its end is no candidate.
  data = m.CalculateHoverData_Note(World(m, x0 + m.ActualNotesWidth - 1, 0), sheet.SheetConfig, &source, false);
  EXPECT_EQ(data.NoteIndexInMeasure, 2);
  EXPECT_NEAR(data.TimeToInsertNote, 3.0f, 1e-4f);
  // A dragged rest keeps its height and gets no pitch; a missing source counts as a note.
  NoteObject& rest = *scene.sheet->GetMeasure(0, 0).NoteObjects[0];
  rest.Note = R(2);
  data = m.CalculateHoverData_Note(World(m, x0, 5 * h), sheet.SheetConfig, &rest, false);
  EXPECT_FALSE(data.Pitch);
  data = m.CalculateHoverData_Note(World(m, x0, 5 * h), sheet.SheetConfig, nullptr, false);
  EXPECT_TRUE(data.Pitch);
  rest.Note = scene.sheet->Score->AllStaves[0]->Measures[0]->Notes[0];
  // 3/4: over the half note's second half snaps to beat 3 (time 2).
  MeasureObject& w = sheet.GetMeasure(0, 1);
  const float wx0 = sheet.GetNote(0, 1, 0).transform().localPosition().x;
  data = w.CalculateHoverData_Note(World(w, wx0 + w.NoteOffsets[1] + (w.ActualNotesWidth - w.NoteOffsets[1]) * 0.6f, 0),
                                   sheet.SheetConfig, &source, false);
  EXPECT_NEAR(data.TimeToInsertNote, 2.0f, 1e-4f);
  // 12/8: grid steps of a quarter, so a third of the dotted half lands on beat 1.
  MeasureObject& c = sheet.GetMeasure(0, 2);
  const float cx0 = sheet.GetNote(0, 2, 0).transform().localPosition().x;
  data = c.CalculateHoverData_Note(World(c, cx0 + c.NoteOffsets[1] / 3, 0), sheet.SheetConfig, &source, false);
  EXPECT_NEAR(data.TimeToInsertNote, 1.0f, 1e-4f);
}

TEST(MeasureHover, RepeatSignMovesAreJudgedAgainstTheNeighbouringSigns) {
  using S = DragRepeatSignState;
  struct Case {
    RepeatSignType type;
    int sign, destination, previous, next;
    S state;
  };
  const Case cases[] = {
      {RepeatSignType::Start, 2, 2, 0, 5, S::Nothing},          {RepeatSignType::Start, 2, -1, 0, 5, S::Nothing},
      {RepeatSignType::Start, 2, 3, 0, 5, S::Successful},       {RepeatSignType::Start, 2, 0, 0, 5, S::OverlappingAnotherSection},
      {RepeatSignType::Start, 2, 6, 0, 5, S::BeforeOrAfterCorrespondentSign},
      {RepeatSignType::End, 4, 5, 2, 6, S::Successful},         {RepeatSignType::End, 4, 6, 2, 6, S::OverlappingAnotherSection},
      {RepeatSignType::End, 4, 1, 2, 6, S::BeforeOrAfterCorrespondentSign},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeasureObject::CalculateFinalValuesForRepeatSignSnapping(c.sign, c.destination, c.type, c.previous, c.next, 0), c.state)
        << c.sign << " to " << c.destination;
  }
  sheet_test::SheetTestScene scene;
  scene.Draw(sheet_test::MakeScore({{"Flute", {{Plain(), Plain(), Plain()}}}}));
  MeasureObject& last = scene.sheet->GetMeasure(0, 2);
  DragRepeatSignState state;
  int destination = 0;
  // A start sign over the right half of the last measure stays on the last measure.
  (void)last.CalculateHoverData_RepeatSign(World(last, 10, 0), RepeatSignType::Start, 0, -1, 3, 0, state, destination);
  EXPECT_EQ(destination, 2);
}

TEST(MeasureWidths, PanoramicStretchIsCappedSoAMeasureStaysWithinTheLine) {
  sheet_test::SheetTestScene scene;
  scene.settings->SetUsePanoramicMode(true);
  M wide{{}, Clef(ClefType::Treble, 0), 0, 16, 4};
  for (int i = 0; i < 64; ++i) wide.notes.push_back(N(0.25f, "G4"));
  scene.Draw(sheet_test::MakeScore({{"Flute", {{wide}}}}));
  MeasureObject& m = scene.sheet->GetMeasure(0, 0);
  ASSERT_GT(m.GetDesiredWidth(), 2000);
  m.StretchToFit(1);
  EXPECT_NEAR(m.GetActualWidth(), 2000, 0.01f);
}

// A last note that takes no room (its event consumes no space) snaps to its own start.
TEST(MeasureHover, ANoteThatTakesNoRoomSnapsToItsStart) {
  Measure measure;
  measure.TimeSignature = TimeSignature(4, 4);
  measure.Notes = {N(2, "C5"), N(2, "D5")};
  float x = -1, time = -1;
  MeasureObject::CalculateSnappingPositionX(140, measure, 1, {0, 100}, 100, x, time);
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_FLOAT_EQ(time, 2);
}

// When the drawn notes and the model's notes differ in number, the error is logged and only the
// notes both have are placed.
TEST(MeasureObjectPlacement, DifferentNoteCountsPlaceTheCommonPrefix) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Flute", {{M{{N(1, "C5"), N(1, "D5"), N(2, "E5")}}}}}});
  scene.Draw(score);
  MeasureObject& measure = scene.sheet->GetMeasure(0, 0);
  score->ClearChanges();
  score->AllStaves[0]->Measures[0]->Notes.pop_back();
  testing_support::LogCapture log;
  measure.MarkForPlacement();
  scene.sheet->ReloadMeasures(score->CalculateMeasureChanges());
  EXPECT_TRUE(log.Contains("measure object notes count: 3"));
  EXPECT_TRUE(log.Contains("measure notes count: 2"));
  EXPECT_TRUE(std::isfinite(scene.sheet->GetNote(0, 0, 1).transform().position().x));
}
