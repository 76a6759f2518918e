#include <gtest/gtest.h>

#include <cmath>

#include "sheet/ClefObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/PartObject.h"
#include "sheet/StaffObject.h"
#include "support/SheetSnapshot.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;
using sheet_test::M;
using sheet_test::N;

namespace {

std::vector<M> Quarters(int measures) {
  std::vector<M> list;
  for (int i = 0; i < measures; ++i) list.push_back({{N(1, "C5"), N(1, "D5"), N(1, "E5"), N(1, "F5")}});
  return list;
}

MeasureObject& At(ScoreObject& sheet, int staff, int measure) { return sheet.GetMeasure(staff, measure); }

float Centre(ScoreObject& sheet, int staff, int measure) { return At(sheet, staff, measure).transform().localPosition().x; }

}  // namespace

// Eight 4/4 measures of quarter notes on one staff, by hand: no title block, SpaceAfterNotes 0,
// C major, one part whose name is not drawn (one visible part), so the line is 2000 - 60 = 1940
// wide. Each measure wants 4 x 91.56 = 366.24 of notes; measure 0 adds clef 80, time signature
// 80.9 and 40 before the notes (200.9), a line start adds the clef (120), the others 40. Line 1
// holds measures 0-3 (the fifth would stick out 2049.9 - 35 % > 1940) and is stretched by
// (1940 - 320.9) / 1464.96; line 2 keeps its desired widths.
TEST(LineLayout, EightMeasuresOfQuartersAsWorkedOutByHand) {
  sheet_test::SheetTestScene scene;
  scene.Draw(sheet_test::MakeScore({{"Piano", {Quarters(8)}}}));
  ScoreObject& sheet = *scene.sheet;
  const double multiplier = (1940.0 - 320.9) / 1464.96;
  EXPECT_NEAR(multiplier, 1.10522, 1e-5);
  EXPECT_NEAR(At(sheet, 0, 0).CurrentStretchMultiplier, multiplier, 1e-5);
  EXPECT_NEAR(At(sheet, 0, 0).DesiredNotesWidth, 366.24f, 0.01f);
  EXPECT_NEAR(At(sheet, 0, 0).SecondaryElementsWidths.TotalWidth, 200.9f, 0.01f);
  EXPECT_NEAR(At(sheet, 0, 4).SecondaryElementsWidths.TotalWidth, 120.0f, 0.01f);
  const float stretched = static_cast<float>(366.24 * multiplier);
  const float line1[] = {-940 + (200.9f + stretched) / 2, -940 + 200.9f + stretched + (40 + stretched) / 2,
                         -940 + 200.9f + stretched + (40 + stretched) * 1.5f, -940 + 200.9f + stretched + (40 + stretched) * 2.5f};
  for (int m = 0; m < 4; ++m) {
    EXPECT_NEAR(Centre(sheet, 0, m), line1[m], 0.05f) << m;
    EXPECT_EQ(At(sheet, 0, m).IndexOfMeasureLine, 0);
    EXPECT_EQ(At(sheet, 0, m).IndexInMeasureLine, m);
  }
  // The full line ends exactly at the right edge.
  EXPECT_NEAR(Centre(sheet, 0, 3) + At(sheet, 0, 3).GetActualWidth() / 2, 1000, 0.05f);
  const float line2[] = {-940 + 243.12f, -940 + 486.24f + 203.12f, -940 + 486.24f + 609.36f, -940 + 486.24f + 1015.6f};
  for (int m = 4; m < 8; ++m) {
    EXPECT_NEAR(Centre(sheet, 0, m), line2[m - 4], 0.05f) << m;
    EXPECT_NEAR(At(sheet, 0, m).CurrentStretchMultiplier, 1.0, 1e-9);
    EXPECT_EQ(At(sheet, 0, m).IndexOfMeasureLine, 1);
  }
  EXPECT_NEAR(At(sheet, 0, 0).transform().localPosition().y, -285, 1e-3f);
  EXPECT_NEAR(At(sheet, 0, 4).transform().localPosition().y, -565, 1e-3f);
  EXPECT_NEAR(sheet.SheetBackgroundTransform->localScale().y, 1075, 1e-3f);
  EXPECT_NEAR(sheet.SheetBackgroundTransform->localScale().x, 2160, 1e-3f);
  // The last line's staff ends after its last measure.
  const engine::Transform& lastLine = sheet.StaffObjects()[0]->StaffBackgroundsParent->GetChild(1);
  EXPECT_NEAR(lastLine.localScale().x, 1704.96f, 0.05f);
  EXPECT_NEAR(lastLine.localPosition().x - lastLine.localScale().x / 2, -940, 0.05f);
  EXPECT_NEAR(lastLine.localPosition().y, -565, 1e-3f);
}

TEST(LineLayout, AMeasureWiderThanTheLineStaysAloneAndIsCompressed) {
  sheet_test::SheetTestScene scene;
  M wide{{}, Clef(ClefType::Treble, 0), 0, 8, 4};
  for (int i = 0; i < 32; ++i) wide.notes.push_back(N(0.25f, "G4"));
  M next = wide;
  scene.Draw(sheet_test::MakeScore({{"Piano", {{wide, next}}}}));
  ScoreObject& sheet = *scene.sheet;
  EXPECT_GT(At(sheet, 0, 0).GetDesiredWidth(), 1940.0f);
  EXPECT_EQ(At(sheet, 0, 0).IndexOfMeasureLine, 0);
  EXPECT_EQ(At(sheet, 0, 1).IndexOfMeasureLine, 1);
  EXPECT_LT(At(sheet, 0, 0).CurrentStretchMultiplier, 1.0);
  EXPECT_NEAR(Centre(sheet, 0, 0) + At(sheet, 0, 0).GetActualWidth() / 2, 1000, 0.05f);
  // The second, just narrower than the line with its clef, is the last line: never stretched.
  EXPECT_NEAR(At(sheet, 0, 1).GetActualWidth(), At(sheet, 0, 1).GetDesiredWidth(), 0.01f);
  EXPECT_LT(At(sheet, 0, 1).GetDesiredWidth(), 1940.0f);
}

TEST(LineLayout, PanoramicModeKeepsOneLineThatGrowsToFit) {
  sheet_test::SheetTestScene scene;
  scene.settings->SetUsePanoramicMode(true);
  scene.Draw(sheet_test::MakeScore({{"Piano", {Quarters(12)}}}));
  ScoreObject& sheet = *scene.sheet;
  float sum = 0;
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(At(sheet, 0, m).IndexOfMeasureLine, 0);
    sum += std::min(At(sheet, 0, m).GetDesiredWidth(), 2000.0f);
  }
  EXPECT_NEAR(sheet.SheetConfig.SheetWidth, 60 + sum, 0.05f);
  EXPECT_EQ(sheet.StaffObjects()[0]->StaffBackgroundsParent->childCount(), 1);
  // A short score still gets the full width.
  scene.Draw(sheet_test::MakeScore({{"Piano", {Quarters(1)}}}));
  EXPECT_NEAR(sheet.SheetConfig.SheetWidth, 2000, 1e-3f);
}

// Two staves share one linear spacing: the shortest note sets the multiplier for both. Lengths are
// quarter notes, so a sixty-fourth is 0.0625, below the reference length of 0.125.
TEST(LineLayout, StavesShareTheSpacingOfTheShortestNoteAndAlignTheirBeats) {
  sheet_test::SheetTestScene scene;
  M upper{{N(0.0625f, "C5"), N(0.0625f, "D5"), N(0.0625f, "E5"), N(0.0625f, "F5"), N(0.25f, "C5"), N(0.5f, "E5"), N(1, "F5"),
           N(2, "G5")}};
  M lower{{N(1, "C3"), N(1, "D3"), N(2, "E3")}, Clef(ClefType::Bass, 0)};
  scene.Draw(sheet_test::MakeScore({{"Piano", {{upper}, {lower}}}}));
  ScoreObject& sheet = *scene.sheet;
  const double m = 130.0 * (0.125 / 0.0625) / std::pow(0.0625, 0.35);
  EXPECT_NEAR(At(sheet, 0, 0).DesiredNotesWidth, 4 * m, 0.05);
  EXPECT_NEAR(At(sheet, 1, 0).DesiredNotesWidth, 4 * m, 0.05);
  // Beat 2 (upper note 6, lower note 1) and beat 3 (upper 7, lower 2) fall at one x.
  auto x = [&](int staff, int note) { return sheet.GetNote(staff, 0, note).transform().position().x; };
  EXPECT_NEAR(x(0, 6), x(1, 1), 0.01f);
  EXPECT_NEAR(x(0, 7), x(1, 2), 0.01f);
}

// Staff centres 280 apart within a part, 300 across parts, 480 from a line's last staff to the
// next line's first.
TEST(LineLayout, StavesOfPartsAndLinesAreSpacedAsConfigured) {
  sheet_test::SheetTestScene scene;
  scene.Draw(sheet_test::MakeScore({{"Piano", {Quarters(6), Quarters(6)}}, {"Flute", {Quarters(6)}}}));
  ScoreObject& sheet = *scene.sheet;
  const float y0 = At(sheet, 0, 0).transform().localPosition().y;
  EXPECT_NEAR(y0 - At(sheet, 1, 0).transform().localPosition().y, 280, 1e-3f);
  EXPECT_NEAR(At(sheet, 1, 0).transform().localPosition().y - At(sheet, 2, 0).transform().localPosition().y, 300, 1e-3f);
  int secondLine = 0;
  while (At(sheet, 0, secondLine).IndexOfMeasureLine == 0) ++secondLine;
  EXPECT_NEAR(At(sheet, 2, 0).transform().localPosition().y - At(sheet, 0, secondLine).transform().localPosition().y, 480, 1e-3f);
  // One part-name object per part and line, the first line with full names.
  EXPECT_EQ(sheet.PartObjects().size(), 2u * (static_cast<size_t>(At(sheet, 0, 5).IndexOfMeasureLine) + 1));
  EXPECT_EQ(sheet.PartObjects()[0]->PartNameText(), "Piano");
}

TEST(LineLayout, WithoutPartNamesFullLinesStillEndAtTheRightEdge) {
  sheet_test::SheetTestScene scene;
  scene.sheet->SheetConfig.DrawPartName = false;
  scene.Draw(sheet_test::MakeScore({{"Piano", {Quarters(8)}}}));
  ScoreObject& sheet = *scene.sheet;
  EXPECT_TRUE(sheet.PartObjects().empty());
  EXPECT_NEAR(Centre(sheet, 0, 3) + At(sheet, 0, 3).GetActualWidth() / 2, 1000, 0.05f);
  EXPECT_NEAR(At(sheet, 0, 0).CurrentStretchMultiplier, (1940.0 - 320.9) / 1464.96, 1e-5);
}

// One-note measures whose last note takes no room: every desired notes width is 0.
TEST(LineLayout, ZeroNotesWidthsDivideByNothingAndStillBreakLines) {
  sheet_test::SheetTestScene scene;
  scene.sheet->SheetConfig.LastEventConsumesSpace = false;
  std::vector<M> wholes;
  for (int i = 0; i < 60; ++i) wholes.push_back({{N(4, "C5")}});
  scene.Draw(sheet_test::MakeScore({{"Piano", {wholes}}}));
  ScoreObject& sheet = *scene.sheet;
  EXPECT_EQ(At(sheet, 0, 0).DesiredNotesWidth, 0);
  EXPECT_GT(At(sheet, 0, 59).IndexOfMeasureLine, 0);
  for (int m = 0; m < 60; ++m) {
    const MeasureObject& measure = At(sheet, 0, m);
    ASSERT_TRUE(std::isfinite(measure.CurrentStretchMultiplier)) << m;
    ASSERT_TRUE(std::isfinite(measure.transform().localPosition().x)) << m;
    ASSERT_LE(measure.transform().localPosition().x + measure.GetActualWidth() / 2, 1000.05f) << m;
  }
}

TEST(ReloadMeasures, InsertingAMeasureRebuildsOnlyItAndTheNextAndRenumbersTheRest) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {Quarters(8)}}});
  scene.Draw(score);
  ScoreObject& sheet = *scene.sheet;
  // Pooled objects come back in the same order, so a rebuilt measure is told by its contents: a
  // mark on the first head survives only in measures that were kept.
  for (int m = 0; m < 8; ++m) sheet.GetNote(0, m, 0).bodyRenderer->set_color(engine::Color(1, 0, 0, 1));
  score->ClearChanges();
  score->AddMeasures({2}, 1, true);
  sheet.ReloadMeasures(score->CalculateMeasureChanges());
  ASSERT_EQ(sheet.StaffObjects()[0]->MeasureObjects.size(), 9u);
  for (int m = 0; m < 9; ++m) {
    const bool kept = m != 2 && m != 3;
    EXPECT_EQ(sheet.GetNote(0, m, 0).bodyRenderer->color() == engine::Color(1, 0, 0, 1), kept) << m;
    EXPECT_EQ(At(sheet, 0, m).MeasureIndex, m);
    EXPECT_EQ(sheet.GetNote(0, m, 0).NoteIndex.MeasureIndex, m);
    EXPECT_EQ(At(sheet, 0, m).Measure, score->AllStaves[0]->Measures[static_cast<size_t>(m)]);
  }
}

TEST(ReloadMeasures, TheLastMeasureAlwaysEndsTheScore) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {Quarters(4)}}});
  scene.Draw(score);
  ScoreObject& sheet = *scene.sheet;
  EXPECT_EQ(At(sheet, 0, 3).EndBarType, MeasureBarType::ScoreEnd);
  EXPECT_EQ(At(sheet, 0, 2).EndBarType, MeasureBarType::Simple);
  score->ClearChanges();
  score->DeleteMeasures({3});
  sheet.ReloadMeasures(score->CalculateMeasureChanges());
  EXPECT_EQ(At(sheet, 0, 2).EndBarType, MeasureBarType::ScoreEnd);
  score->ClearChanges();
  score->AddMeasures({2}, 1, false);
  sheet.ReloadMeasures(score->CalculateMeasureChanges());
  EXPECT_EQ(At(sheet, 0, 2).EndBarType, MeasureBarType::Simple);
  EXPECT_EQ(At(sheet, 0, 3).EndBarType, MeasureBarType::ScoreEnd);
}

TEST(ReloadMeasures, LineStartsShowClefAndKeyAndLosingALineShrinksTheSheet) {
  sheet_test::SheetTestScene scene;
  std::vector<M> measures = Quarters(8);
  for (M& m : measures) m.fifths = 2;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {measures}}});
  scene.Draw(score);
  ScoreObject& sheet = *scene.sheet;
  ASSERT_EQ(At(sheet, 0, 4).IndexInMeasureLine, 0);
  EXPECT_NE(At(sheet, 0, 4).Clef, nullptr);
  EXPECT_NE(At(sheet, 0, 4).KeySignature, nullptr);
  EXPECT_EQ(At(sheet, 0, 3).Clef, nullptr);
  const float height = sheet.SheetBackgroundTransform->localScale().y;
  // Deleting four measures leaves one line: the former line start loses its signs.
  score->ClearChanges();
  score->DeleteMeasures({0, 1, 2, 3});
  sheet.ReloadMeasures(score->CalculateMeasureChanges());
  EXPECT_EQ(sheet.StaffObjects()[0]->StaffBackgroundsParent->childCount(), 1);
  EXPECT_EQ(sheet.PartObjects().size(), 1u);
  EXPECT_LT(sheet.SheetBackgroundTransform->localScale().y, height);
  EXPECT_NE(At(sheet, 0, 0).Clef, nullptr);
  EXPECT_EQ(At(sheet, 0, 1).Clef, nullptr);
  EXPECT_EQ(At(sheet, 0, 1).KeySignature, nullptr);
}

TEST(ReloadMeasures, DeletingTheEndOfTheLastLinePlacesWhatIsLeftOfItAgain) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {Quarters(8)}}});
  scene.Draw(score);
  ScoreObject& sheet = *scene.sheet;
  ASSERT_EQ(At(sheet, 0, 4).IndexInMeasureLine, 0);
  ASSERT_EQ(At(sheet, 0, 7).IndexOfMeasureLine, 1);
  // The last line keeps its first measure, which stands where it stood, and loses the rest.
  score->ClearChanges();
  score->DeleteMeasures({5, 6, 7});
  sheet.ReloadMeasures(score->CalculateMeasureChanges());
  ScoreObject& fresh = *engine::GameObject::Create("Fresh")->AddComponent<ScoreObject>();
  fresh.Score = score;
  fresh.ReloadScore();
  EXPECT_EQ(sheet_test::SheetSnapshot::Difference(sheet_test::SheetSnapshot::Of(sheet), sheet_test::SheetSnapshot::Of(fresh)), "");
}

TEST(ReloadMeasures, AHiddenPartGetsNoStaffObjectAndRebindingSkipsIt) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Flute", {Quarters(2)}}, {"Piano", {Quarters(2)}}});
  score->Parts[0]->IsVisible = false;
  scene.Draw(score);
  ScoreObject& sheet = *scene.sheet;
  EXPECT_EQ(sheet.StaffObjects().size(), 1u);
  EXPECT_EQ(sheet.StaffIndexToStaffObjectIndexList(), (std::vector<int>{-1, 0}));
  EXPECT_THROW((void)sheet.GetStaff(0), std::out_of_range);
  // A reverted edit rebinds the visible staff to its own measures.
  score->ClearChanges();
  auto original = score->AllStaves[1]->Measures[1];
  score->AllStaves[1]->Measures[1] = Measure::Copy(*original);
  score->AllStaves[1]->Changes().AddMeasureChange(1, MeasureChangeType::Change);
  sheet.RestoreNoteReferences();
  EXPECT_EQ(At(sheet, 1, 1).Measure, score->AllStaves[1]->Measures[1]);
  EXPECT_EQ(sheet.GetNote(1, 1, 0).Note, score->AllStaves[1]->Measures[1]->Notes[0]);
}

TEST(ReloadMeasures, ChangeListsThatDoNotFitAreRefusedBeforeAnythingChanges) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {Quarters(3)}}});
  scene.Draw(score);
  ScoreObject& sheet = *scene.sheet;
  MeasureObject* first = &At(sheet, 0, 0);
  const float x = Centre(sheet, 0, 1);
  try {
    sheet.ReloadMeasures({{MeasureChange(1, MeasureChangeType::Nothing)}});
    ADD_FAILURE() << "an all-Nothing column was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown MeasureChangeType Nothing");
  }
  EXPECT_THROW(sheet.ReloadMeasures({{MeasureChange(7, MeasureChangeType::Change)}}), InconsistentMeasureChangesException);
  EXPECT_THROW(sheet.ReloadMeasures({{MeasureChange(1, MeasureChangeType::Add)}}), InconsistentMeasureChangesException);
  EXPECT_THROW(sheet.ReloadMeasures({}), InconsistentMeasureChangesException);
  EXPECT_EQ(&At(sheet, 0, 0), first);
  EXPECT_EQ(Centre(sheet, 0, 1), x);
  EXPECT_EQ(sheet.StaffObjects()[0]->MeasureObjects.size(), 3u);
}
