#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/LogType.h"
#include "score/NoteUtils.h"
#include "sheet/ClefObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ObjectGroupingUtils.h"
#include "sheet/StaffObject.h"
#include "sheet/StaffTextureGenerator.h"
#include "support/SheetTestScene.h"
#include "support/ZooScores.h"

using namespace melodeck;
using sheet_test::M;
using sheet_test::N;
using sheet_test::Tied;

namespace {

// Which rows of the staff texture are opaque, from the bottom.
std::vector<int> OpaqueRows(const SheetConfig& config, bool rhythmic) {
  auto texture = StaffTextureGenerator::Generate(config, rhythmic);
  std::vector<int> rows;
  for (int y = 0; y < texture->height(); ++y) {
    if (texture->GetPixel(0, y).a == 255) rows.push_back(y);
  }
  return rows;
}

std::vector<M> Bars(int count, const char* pitch = "C5") {
  std::vector<M> list;
  for (int i = 0; i < count; ++i) list.push_back({{N(1, pitch), N(1, pitch), N(1, pitch), N(1, pitch)}});
  return list;
}

}  // namespace

TEST(StaffTexture, FiveLinesOrTheRhythmicMiddleLineBetweenPadsAndHiddenLedgerSlots) {
  SheetConfig config;
  config.Setup();
  auto texture = StaffTextureGenerator::Generate(config, false);
  EXPECT_EQ(texture->width(), 1);
  EXPECT_EQ(texture->height(), 174);
  // Pad 20 and a ledger slot of 2 + 20 lie below the first main line (rows 42-43).
  const std::vector<int> lines{42, 43, 64, 65, 86, 87, 108, 109, 130, 131};
  EXPECT_EQ(OpaqueRows(config, false), lines);
  EXPECT_EQ(OpaqueRows(config, true), (std::vector<int>{86, 87}));
  EXPECT_EQ(texture->GetPixel(0, 42), engine::Color32(config.StaffLineColor));
  // The pads fade in and out with the pad colour's alpha (0 by default).
  EXPECT_EQ(texture->GetPixel(0, 0).a, 0);
  // Two slots above and none below keep the height; both lie after the bottom pad.
  config.StaffNumOfLinesAbove = 2;
  config.StaffNumOfLinesBelow = 0;
  config.Setup();
  EXPECT_EQ(StaffTextureGenerator::Generate(config, false)->height(), 174);
  EXPECT_EQ(OpaqueRows(config, false).front(), 64);
}

TEST(StaffObjects, BackgroundLinesFollowTheNumberOfMeasureLines) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {Bars(12)}}});
  scene.Draw(score);
  StaffObject& staff = *scene.sheet->StaffObjects()[0];
  EXPECT_EQ(staff.StaffBackgroundCount(), 3);
  score->ClearChanges();
  score->DeleteMeasures({8, 9, 10, 11});
  scene.sheet->ReloadMeasures(score->CalculateMeasureChanges());
  EXPECT_EQ(staff.StaffBackgroundCount(), 2);
  score->ClearChanges();
  score->AddMeasures({7}, 4, false);
  scene.sheet->ReloadMeasures(score->CalculateMeasureChanges());
  ASSERT_EQ(staff.StaffBackgroundCount(), 3);
  EXPECT_TRUE(staff.StaffBackgroundsParent->GetChild(2).gameObject().activeSelf());
}

TEST(TiesAndSlurs, TheMostRecentStartOfAPitchIsTiedAndTheOlderWaits) {
  sheet_test::SheetTestScene scene;
  M measure{{Tied(N(1, "G4"), true, false), Tied(N(1, "G4"), true, false), Tied(N(1, "G4"), false, true), N(1, "A4")}};
  scene.Draw(sheet_test::MakeScore({{"Piano", {{measure}}}}));
  EXPECT_TRUE(scene.sheet->GetNote(0, 0, 0).Ties.empty());
  ASSERT_EQ(scene.sheet->GetNote(0, 0, 1).Ties.size(), 1u);
  const DecoratorObject& tie = *scene.sheet->GetNote(0, 0, 1).Ties[0];
  EXPECT_EQ(tie.NoteObject.get(), &scene.sheet->GetNote(0, 0, 1));
  // Stems up: the arc hangs below, from note to note.
  const float from = scene.sheet->GetNote(0, 0, 1).transform().position().x;
  const float to = scene.sheet->GetNote(0, 0, 2).transform().position().x;
  EXPECT_NEAR(tie.transform().position().x, from, 0.01f);
  EXPECT_NEAR(tie.transform().lossyScale().x, to - from, 0.01f);
  EXPECT_LT(tie.transform().position().y, scene.sheet->GetNote(0, 0, 1).transform().position().y);
}

TEST(TiesAndSlurs, InvertedStartsArcAboveAndChordsTieEachMember) {
  sheet_test::SheetTestScene scene;
  M measure{{Tied(N(2, "D5"), true, false), Tied(N(2, "D5"), false, true)}};
  M chords{{Tied(sheet_test::C(2, {"C4", "E4"}), true, false), Tied(sheet_test::C(2, {"C4", "E4"}), false, true)}};
  scene.Draw(sheet_test::MakeScore({{"Piano", {{measure, chords}}}}));
  NoteObject& high = scene.sheet->GetNote(0, 0, 0);
  ASSERT_TRUE(high.IsInverted);
  ASSERT_EQ(high.Ties.size(), 1u);
  EXPECT_GT(high.Ties[0]->transform().position().y, high.transform().position().y);
  EXPECT_LT(high.Ties[0]->transform().localScale().y, 0);
  NoteObject& chord = scene.sheet->GetNote(0, 1, 0);
  EXPECT_EQ(chord.ChordNoteObjects[0]->Ties.size(), 1u);
  EXPECT_EQ(chord.ChordNoteObjects[1]->Ties.size(), 1u);
  // The rhythmic sheet ties the chords once, from their last members.
  scene.settings->SetUseRhythmicSheet(true);
  scene.sheet->ReloadScore();
  NoteObject& rhythmic = scene.sheet->GetNote(0, 1, 0);
  EXPECT_TRUE(rhythmic.ChordNoteObjects[0]->Ties.empty());
  EXPECT_EQ(rhythmic.ChordNoteObjects[1]->Ties.size(), 1u);
}

// A tie from the last note of one line to the first of the next: a piece out to 30 past the right
// edge and one that starts after the next line's clef, halfway into the space before its notes
// (the tied note is the first, so the piece spans that half); a slur over three lines gets a
// full-width piece for the line between, at the height of that line's own staff.
TEST(TiesAndSlurs, ArcsAcrossLinesAreCutIntoPiecesOfEachLine) {
  sheet_test::SheetTestScene scene;
  ScorePtr score = sheet_test::MakeScore({{"Piano", {Bars(12)}}, {"Flute", {Bars(12)}}});
  scene.Draw(score);
  ScoreObject& sheet = *scene.sheet;
  // The ties and slurs go where the layout breaks lines.
  int second = 1;
  while (sheet.GetMeasure(0, second).IndexInMeasureLine != 0) ++second;
  int fourth = second + 1;
  while (sheet.GetMeasure(0, fourth).IndexOfMeasureLine < 3) ++fourth;
  const Staff& staff = *score->AllStaves[0];
  staff.Measures[static_cast<size_t>(second) - 1]->Notes[3]->IsStartOfTie = true;
  staff.Measures[static_cast<size_t>(second)]->Notes[0]->IsEndOfTie = true;
  staff.Measures[0]->Notes[1]->IsStartOfSlur = true;
  staff.Measures[static_cast<size_t>(fourth)]->Notes[1]->IsEndOfSlur = true;
  sheet.ReloadScore();
  NoteObject& start = sheet.GetNote(0, second - 1, 3);
  ASSERT_EQ(start.Ties.size(), 2u);
  const float widest = std::min(sheet.CalculateWidestPartName(1), 300.0f);
  EXPECT_NEAR(start.Ties[0]->transform().lossyScale().x, 1000 - start.transform().position().x + 30, 0.01f);
  const float end = sheet.GetNote(0, second, 0).transform().position().x;
  EXPECT_NEAR(start.Ties[1]->transform().lossyScale().x, sheet.SheetConfig.SpaceBeforeNotes / 2, 0.01f);
  const MeasureObject& lineStart = sheet.GetMeasure(0, second);
  ASSERT_NE(lineStart.Clef, nullptr);
  EXPECT_GT(start.Ties[1]->transform().position().x, lineStart.Clef->Clef->bounds().max().x);
  EXPECT_GT(start.Ties[1]->transform().position().x, -1000 + 30 + widest);
  EXPECT_NEAR(start.Ties[1]->transform().position().x + start.Ties[1]->transform().lossyScale().x, end, 0.01f);
  NoteObject& slur = sheet.GetNote(0, 0, 1);
  const int lines = 3;
  ASSERT_EQ(slur.Slurs.size(), static_cast<size_t>(lines + 1));
  for (int k = 1; k < lines; ++k) {
    const engine::Transform& middle = slur.Slurs[static_cast<size_t>(k + 1)]->transform();
    const int line = k;
    const float staffY = sheet.StaffObjects()[0]->StaffBackgroundsParent->GetChild(line).position().y;
    EXPECT_NEAR(middle.lossyScale().x, 2000, 0.01f);
    EXPECT_NEAR(middle.position().x, -1000, 0.01f);
    // A third of a staff below that line's own staff, then the arc's one and a half steps toward
    // the side away from the stems (here above, the start's stem points down).
    ASSERT_TRUE(slur.IsInverted);
    EXPECT_NEAR(middle.position().y, staffY - 200.0f / 3 + 1.5f * sheet.SheetConfig.HeightOfNoteSpots(), 0.01f);
  }
}

TEST(TiesAndSlurs, StartsPairOnlyOnTheirOwnStaffAndBadArcsDrawNothingWrong) {
  sheet_test::SheetTestScene scene;
  std::vector<M> upper = Bars(2), lower = Bars(2);
  upper[1].notes[3] = Tied(N(1, "C5"), true, false);
  lower[0].notes[0] = Tied(N(1, "C5"), false, true);
  scene.Draw(sheet_test::MakeScore({{"Piano", {upper, lower}}}));
  EXPECT_TRUE(scene.sheet->GetNote(0, 1, 3).Ties.empty());
  // Both ends at one x: a flat piece, no NaN.
  NoteObject& a = scene.sheet->GetNote(0, 0, 0);
  auto same = scene.sheet->CreateTieOrSlurBetween(0, a, a, ScorePools::Ties);
  ASSERT_EQ(same.size(), 1u);
  EXPECT_TRUE(std::isfinite(same[0]->transform().eulerAngles().z));
  EXPECT_NEAR(same[0]->transform().eulerAngles().z, 0, 1e-3f);
  testing_support::LogCapture log;
  scene.settings->SetUsePanoramicMode(false);
  scene.Draw(sheet_test::MakeScore({{"Piano", {Bars(12)}}}));
  NoteObject& late = scene.sheet->GetNote(0, 11, 0);
  NoteObject& early = scene.sheet->GetNote(0, 0, 0);
  EXPECT_TRUE(scene.sheet->CreateTieOrSlurBetween(0, late, early, ScorePools::Slurs).empty());
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// An arc given back and taken again for ends that moved a little turns to them exactly, however
// close its old turn was.
TEST(TiesAndSlurs, AnArcTakenAgainFollowsASlightlyMovedEnd) {
  sheet_test::SheetTestScene scene;
  scene.Draw(sheet_test::MakeScore({{"Piano", {{M{{N(1, "C4"), N(1, "C4"), N(1, "C4"), N(1, "G5")}}}}}}));
  NoteObject& from = scene.sheet->GetNote(0, 0, 0);
  NoteObject& to = scene.sheet->GetNote(0, 0, 3);
  auto turnError = [&](DecoratorObject& arc) {
    const engine::Vector3 along = arc.transform().rotation() * engine::Vector3(1, 0, 0);
    const engine::Vector3 d = to.transform().position() - from.transform().position();
    return std::fabs(std::atan2(along.y, along.x) - std::atan2(d.y, d.x));
  };
  auto first = scene.sheet->CreateTieOrSlurBetween(0, from, to, ScorePools::Slurs);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_LT(turnError(*first[0]), 1e-5f);
  ScorePools::Give(ScorePools::Slurs, first[0]);
  // A turn of about a tenth of a degree.
  to.transform().set_position(to.transform().position() + engine::Vector3(0, 0.001f * (to.transform().position().x - from.transform().position().x), 0));
  auto again = scene.sheet->CreateTieOrSlurBetween(0, from, to, ScorePools::Slurs);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].get(), first[0].get());
  EXPECT_LT(turnError(*again[0]), 1e-5f);
}

TEST(TiesAndSlurs, SlurErrorsAreLoggedAndColoursFollowTheSwitch) {
  sheet_test::SheetTestScene scene;
  M measure{{sheet_test::Slurred(N(1, "C5"), false, true), sheet_test::Slurred(N(1, "D5"), true, false),
             sheet_test::Slurred(N(1, "E5"), true, false), Tied(N(1, "G4"), true, false)}};
  M next{{Tied(N(4, "G4"), false, true)}};
  testing_support::LogCapture log;
  scene.Draw(sheet_test::MakeScore({{"Piano", {{measure, next}}}}));
  EXPECT_TRUE(log.Contains("End of slur (0, 0, 0) but no starter!"));
  EXPECT_TRUE(log.Contains("Slur within a slur at (0, 0, 2)!"));
  const DecoratorObject& tie = *scene.sheet->GetNote(0, 0, 3).Ties[0];
  EXPECT_EQ(tie.spriteRenderer->color(), NoteUtils::ToneToColor(4));
  scene.sheet->SetEnabledNoteColors(false);
  EXPECT_EQ(tie.spriteRenderer->color(), engine::Color::white());
}

TEST(NoteGroups, RunsOfNeighbouringNotesStopAtChordMembersAndLineBreaks) {
  sheet_test::SheetTestScene scene;
  scene.Draw(sheet_test::MakeScore({{"Piano", {Bars(8)}}}));
  const auto& measures = scene.sheet->StaffObjects()[0]->MeasureObjects;
  auto groups = [&](std::vector<NoteIndex> list) { return ObjectGroupingUtils::IterateNoteGroups_SplitLines(list, measures); };
  ASSERT_EQ(measures[3]->IndexOfMeasureLine + 1, measures[4]->IndexOfMeasureLine);
  struct Case {
    std::vector<NoteIndex> input;
    std::vector<std::pair<NoteIndex, NoteIndex>> runs;
  };
  const Case cases[] = {
      {{}, {}},
      {{{0, 1, -1}, {0, 2, -1}, {0, 3, -1}}, {{{0, 1, -1}, {0, 3, -1}}}},
      {{{0, 1, -1}, {0, 3, -1}}, {{{0, 1, -1}, {0, 1, -1}}, {{0, 3, -1}, {0, 3, -1}}}},
      {{{1, 3, -1}, {2, 0, -1}}, {{{1, 3, -1}, {2, 0, -1}}}},
      {{{3, 3, -1}, {4, 0, -1}}, {{{3, 3, -1}, {3, 3, -1}}, {{4, 0, -1}, {4, 0, -1}}}},
      {{{0, 0, -1}, {0, 1, 0}, {0, 2, -1}}, {{{0, 0, -1}, {0, 0, -1}}, {{0, 1, 0}, {0, 2, -1}}}},
  };
  for (const Case& c : cases) {
    auto result = groups(c.input);
    ASSERT_EQ(result.size(), c.runs.size());
    for (size_t i = 0; i < result.size(); ++i) {
      EXPECT_EQ(result[i].First, c.runs[i].first);
      EXPECT_EQ(result[i].Last, c.runs[i].second);
      EXPECT_EQ(result[i].StaffIndexInScore, 0);
    }
  }
}
