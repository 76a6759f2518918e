/*
 * Exercises Score as a container of parts and staves: flat staff numbering, visibility, copying
 * and equality, sharing of parts, the default score, collected changes and the text dump. Several
 * tests start from one hand-built score whose staff counts differ from part to part, so an index
 * that ignores part boundaries gives a wrong answer. AllStaves is a flat list kept beside Parts; a
 * test that alters parts or staves by hand calls UpdateAllStavesList before it asks for flat
 * indexes. Change records live in the staves, and Score gathers them into one list per staff.
 */
#include <gtest/gtest.h>

#include "score/ArgumentOutOfRangeException.h"
#include "score/Score.h"
#include "score/support/ScopedModelText.h"
#include "score/support/ScoreBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

// Parts A (2 staves), B (1 staff), C (3 staves), two 4/4 measures each.
ScorePtr MakeAbcScore() {
  // Flat staff numbers run through the parts in order: 0 and 1 belong to A, 2 to B, 3 to 5 to C.
  // The literal indexes in the tests rest on this layout, so changing a count here shifts them.
  std::vector<PartPtr> parts;
  const std::pair<const char*, int> layout[] = {{"A", 2}, {"B", 1}, {"C", 3}};
  for (auto [name, staves] : layout) {
    std::vector<StaffPtr> list;
    // The step of the note is the staff's number within its part, so staves of one part differ in
    // pitch, while first staves of different parts have equal content and can be told apart only
    // by pointer. A half note and a half rest fill the 4/4 measure.
    for (int s = 0; s < staves; ++s) list.push_back(MakeStaff(TimeSignature(4, 4), 2, {MakeNote(2, Pitch(4, s, 0)), MakeRest(2)}));
    parts.push_back(MakePart(name, list));
  }
  auto score = std::make_shared<Score>(parts);
  score->Title = "Title";
  score->Author = "Author";
  score->HexColor = "#52b747";
  return score;
}

// Converts between flat staff numbers and pairs of part and staff. For flat 5, the two staves of A
// and the one of B are passed, which leaves staff 2 of part 2; the way back for (2, 1) is 2 + 1 +
// 1 = 4.
TEST(ScoreTest, StaffIndexes) {
  auto score = MakeAbcScore();
  ASSERT_TRUE(ScoreIsValid(*score));
  ASSERT_EQ(score->AllStaves.size(), 6u);
  EXPECT_EQ(score->AllStaves[3], score->Parts[2]->Staves[0]);
  EXPECT_EQ(score->CreateStaffIndex(3), StaffIndex(2, 0));
  EXPECT_EQ(score->CreateStaffIndex(2), StaffIndex(1, 0));
  EXPECT_EQ(score->CreateStaffIndex(5), StaffIndex(2, 2));
  // 6 is the first number past the six staves and -1 lies below the range. ADD_FAILURE is reached
  // only if the call returns instead of throwing.
  for (int bad : {6, -1}) {
    try {
      (void)score->CreateStaffIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(std::string(e.what()), "ERROR: Invalid index " + std::to_string(bad));
    }
  }
  EXPECT_EQ(score->FindStaffIndexInScore(StaffIndex(1, 0)), 2);
  EXPECT_EQ(score->FindStaffIndexInScore(StaffIndex(2, 1)), 4);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(score->FindStaffIndexInScore(score->CreateStaffIndex(i)), i);
  // The four values are staff, measure, entry and chord sub-note, with -1 meaning the entry
  // itself. {5, 1, 1, -1} is the very last entry of the score; {0, 2, 0, -1} fails because the
  // measures are numbered 0 and 1.
  EXPECT_TRUE(score->IsNoteIndexValid({5, 1, 1, -1}));
  EXPECT_FALSE(score->IsNoteIndexValid({6, 0, 0, -1}));
  EXPECT_FALSE(score->IsNoteIndexValid({-1, 0, 0, -1}));
  EXPECT_FALSE(score->IsNoteIndexValid({0, 2, 0, -1}));
}

// Visibility is set per part but asked per flat staff. Hiding A takes out staves 0 and 1, so the
// first visible one is 2; with every part hidden the answer is -1 rather than an exception.
TEST(ScoreTest, Visibility) {
  auto score = MakeAbcScore();
  score->Parts[0]->IsVisible = false;
  EXPECT_EQ(score->GetFirstVisibleStaffIndex(), 2);
  EXPECT_FALSE(score->IsStaffVisible(1));
  EXPECT_TRUE(score->IsStaffVisible(2));
  EXPECT_THROW((void)score->IsStaffVisible(6), ArgumentOutOfRangeException);
  for (auto& part : score->Parts) part->IsVisible = false;
  EXPECT_EQ(score->GetFirstVisibleStaffIndex(), -1);
  score->Parts[1]->Staves.clear();
  score->Parts[1]->IsVisible = true;
  // Clearing a part's staves leaves the flat list as it was, so it has to be rebuilt here: five
  // staves remain, and the two of A still come before part B.
  score->UpdateAllStavesList();
  EXPECT_EQ(score->GetFirstVisibleStaffIndex(), 2);

  // A score without parts has no valid staff index, yet clearing and collecting changes must work
  // on it and give an empty result.
  Score empty;
  EXPECT_EQ(empty.GetFirstVisibleStaffIndex(), -1);
  EXPECT_THROW((void)empty.CreateStaffIndex(0), ArgumentOutOfRangeException);
  empty.ClearChanges();
  EXPECT_TRUE(empty.CalculateMeasureChanges().empty());
  EXPECT_TRUE(ScoreIsValid(empty));
}

TEST(ScoreTest, CopiesAreDeepAndEquality) {
  auto score = MakeAbcScore();
  // The version is set only on the source: the copy starts again at 0 and still compares equal, so
  // ProgramVersion is neither copied nor compared.
  score->ProgramVersion = 13113;
  Score copy(*score);
  EXPECT_EQ(copy.Title, score->Title);
  EXPECT_EQ(copy.Author, score->Author);
  EXPECT_EQ(copy.HexColor, score->HexColor);
  EXPECT_EQ(copy.ProgramVersion, 0);
  EXPECT_EQ(copy, *score);
  ASSERT_TRUE(ScoreIsValid(copy));
  // Walks parts, staves, measures and notes in step and expects different pointers at each level.
  // One shared pointer would let an edit of the copy reach the original.
  for (size_t p = 0; p < copy.Parts.size(); ++p) {
    EXPECT_NE(copy.Parts[p], score->Parts[p]);
    EXPECT_EQ(*copy.Parts[p], *score->Parts[p]);
    for (size_t s = 0; s < copy.Parts[p]->Staves.size(); ++s) {
      const auto& a = copy.Parts[p]->Staves[s];
      const auto& b = score->Parts[p]->Staves[s];
      EXPECT_NE(a, b);
      for (size_t m = 0; m < a->Measures.size(); ++m) {
        EXPECT_NE(a->Measures[m], b->Measures[m]);
        for (size_t n = 0; n < a->Measures[m]->Notes.size(); ++n) EXPECT_NE(a->Measures[m]->Notes[n], b->Measures[m]->Notes[n]);
      }
    }
  }
  // Goes through the copy's AllStaves, which must point at the copy's own staves for the edit to
  // show up in the comparison.
  copy.AllStaves[0]->Measures[0]->Notes[0]->Pitch = Pitch(5, 0, 0);
  EXPECT_FALSE(copy == *score);
  EXPECT_EQ(score->AllStaves[0]->Measures[0]->Notes[0]->Pitch, Pitch(4, 0, 0));

  // Names, instruments, switches and the colour take no part in equality; the title does.
  Score other(*score);
  other.Parts[0]->Name = "Other";
  other.Parts[1]->Instrument = PartInstrumentType::Violin;
  other.Parts[2]->IsUnmuted = false;
  other.HexColor.reset();
  EXPECT_EQ(other, *score);
  other.Title = "Other";
  EXPECT_FALSE(other == *score);
  // An absent title must survive copying as absent and equal another absent one.
  other.Title.reset();
  Score untitled(other);
  EXPECT_EQ(untitled, other);
}

// Unlike the copy constructor, this call takes over the part pointers themselves, so afterwards an
// edit through either score shows in both. The source is meant to be given up after the call.
TEST(ScoreTest, CopyReferencesFromDiscardableScoreSharesTheParts) {
  auto live = MakeAbcScore();
  auto working = std::make_shared<Score>(*live);
  working->Parts.pop_back();
  working->Title = "Renamed";
  working->UpdateAllStavesList();
  live->CopyReferencesFromDiscardableScore(*working);
  EXPECT_EQ(live->Title, "Renamed");
  EXPECT_EQ(live->Parts, working->Parts);
  // Dropping C leaves 2 + 1 = 3 staves. The target's flat list must be rebuilt by the call itself,
  // since the test does not update it.
  ASSERT_EQ(live->AllStaves.size(), 3u);
  EXPECT_EQ(live->AllStaves[2], working->Parts[1]->Staves[0]);
  EXPECT_TRUE(ScoreIsValid(*live));
}

TEST(ScoreTest, InitializedScore) {
  auto score = Score::GetInitializedScore();
  ASSERT_EQ(score->Parts.size(), 1u);
  EXPECT_EQ(score->Parts[0]->Name, "AcousticGrandPiano");
  EXPECT_EQ(score->Parts[0]->Instrument, PartInstrumentType::AcousticGrandPiano);
  EXPECT_TRUE(score->Parts[0]->IsVisible && score->Parts[0]->IsUnmuted);
  ASSERT_EQ(score->AllStaves.size(), 1u);
  EXPECT_TRUE(score->AllStaves[0]->Measures.empty());
  EXPECT_FALSE(score->Title.has_value());
  // The part name is looked up when the score is made, so the text has to be in place before the
  // second call; without an entry the name is the instrument's own identifier.
  ScopedModelText german({{"instrument-AcousticGrandPiano", "Akustischer Flügel"}});
  EXPECT_EQ(Score::GetInitializedScore()->Parts[0]->Name, "Akustischer Flügel");
}

// Follows change records from the staves to the score's collected lists. Flat staves 0 and 1 are
// the piano's, 2 is the flute's, and a staff without changes keeps its empty list so that
// positions still match staff numbers.
TEST(ScoreTest, ChangeCollectionOnATwoPartScore) {
  auto score = std::make_shared<Score>(std::vector<PartPtr>{
      MakePart("Piano", {MakeStaff(TimeSignature(3, 4), 3), MakeStaff(TimeSignature(3, 4), 3)}),
      MakePart("Flute", {MakeStaff(TimeSignature(3, 4), 3)})});
  // Recorded first so that ClearChanges has something to remove; the result must still hold three
  // lists, all empty.
  score->AllStaves[2]->Changes().AddMeasureChange(0, MeasureChangeType::Change);
  score->ClearChanges();
  auto cleared = score->CalculateMeasureChanges();
  ASSERT_EQ(cleared.size(), 3u);
  for (const auto& list : cleared) EXPECT_TRUE(list.empty());

  // An edit writes a note into measure 1 of the bass staff and measure 2 of the flute.
  Measure& bass = *score->AllStaves[1]->Measures[1];
  ASSERT_TRUE(bass.ReplaceAtTime(1, {MakeNote(1, Pitch(3, 0, 0))}));
  score->AllStaves[1]->Changes().AddMeasureChange(1, MeasureChangeType::Change);
  score->AllStaves[1]->Changes().AddLegacyNoteIndex({1, 1, -1});
  Measure& flute = *score->AllStaves[2]->Measures[2];
  ASSERT_TRUE(flute.ReplaceAtTime(0, {MakeNote(3, Pitch(5, 0, 0))}));
  // Measure 2 is recorded before measure 0 on purpose: the collected list is expected in ascending
  // measure order.
  score->AllStaves[2]->Changes().AddMeasureChange(2, MeasureChangeType::ChangePitchOnly);
  score->AllStaves[2]->Changes().AddMeasureChange(0, MeasureChangeType::Change);
  score->AllStaves[2]->Changes().AddLegacyMeasureIndex(2);
  ASSERT_TRUE(ScoreIsValid(*score));

  using Changes = std::vector<MeasureChange>;
  auto changes = score->CalculateMeasureChanges();
  EXPECT_EQ(changes, (std::vector<Changes>{
                         {},
                         {{1, MeasureChangeType::Change}},
                         {{0, MeasureChangeType::Change}, {2, MeasureChangeType::ChangePitchOnly}}}));
  EXPECT_EQ(score->CalculateChangedMeasureIndexes(), (std::vector<std::vector<int>>{{}, {1}, {0, 2}}));
  // The legacy note and measure lists are filled by calls of their own, so they show only what was
  // added there: the flute's measure 0 appears among the measure changes but not here.
  EXPECT_EQ(score->CalculateLegacyChangedNoteIndexes(),
            (std::vector<std::vector<NoteIndex>>{{}, {{1, 1, -1}}, {}}));
  EXPECT_EQ(score->CalculateLegacyChangedMeasureIndexes(), (std::vector<std::vector<int>>{{}, {}, {2}}));
  // Turns the lists from one per staff into one per measure. Each row has an entry for every staff
  // in staff order, and Nothing fills the place of a staff that did not change in that measure.
  EXPECT_EQ(Score::CreateChangesByMeasureIndex(changes),
            (std::vector<Changes>{
                {{0, MeasureChangeType::Nothing}, {0, MeasureChangeType::Nothing}, {0, MeasureChangeType::Change}},
                {{1, MeasureChangeType::Nothing}, {1, MeasureChangeType::Change}, {1, MeasureChangeType::Nothing}},
                {{2, MeasureChangeType::Nothing}, {2, MeasureChangeType::Nothing}, {2, MeasureChangeType::ChangePitchOnly}}}));

  // After the block, a measure already marked Change keeps that type: the later Add for measure 1
  // leaves no trace.
  score->BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Change);
  score->AllStaves[1]->Changes().AddMeasureChange(1, MeasureChangeType::Add);
  EXPECT_EQ(score->CalculateMeasureChanges()[1], (Changes{{1, MeasureChangeType::Change}}));
  score->ClearChanges();
  EXPECT_TRUE(score->CalculateLegacyChangedNoteIndexes()[1].empty());
}

TEST(ScoreTest, CreateChangesByMeasureIndex) {
  using Changes = std::vector<MeasureChange>;
  // Rows exist only for measures that some staff changed: 2 and 5 here, with none for 3 and 4. The
  // second staff has no record for 2 and gets Nothing there.
  EXPECT_EQ(Score::CreateChangesByMeasureIndex({{{2, MeasureChangeType::Change}, {5, MeasureChangeType::Add}},
                                                {{5, MeasureChangeType::Change}}}),
            (std::vector<Changes>{{{2, MeasureChangeType::Change}, {2, MeasureChangeType::Nothing}},
                                  {{5, MeasureChangeType::Add}, {5, MeasureChangeType::Change}}}));
  // Two records of one staff for the same measure cannot share a row, so measure 3 gets two rows,
  // in the order of the records.
  EXPECT_EQ(Score::CreateChangesByMeasureIndex({{{3, MeasureChangeType::Delete}, {3, MeasureChangeType::Add}}}),
            (std::vector<Changes>{{{3, MeasureChangeType::Delete}}, {{3, MeasureChangeType::Add}}}));
  EXPECT_TRUE(Score::CreateChangesByMeasureIndex({}).empty());
  EXPECT_TRUE(Score::CreateChangesByMeasureIndex({{}, {}}).empty());
}

TEST(ScoreTest, Text) {
  auto score = MakeAbcScore();
  std::string text = score->ToStringButNotReally();
  // rfind with start position 0 can match only at the very front, which makes this a prefix test.
  EXPECT_EQ(text.rfind("Title: Title\nAuthor: Author.\n\nPart 0 ====", 0), 0u);
  EXPECT_NE(text.find("Part name: C.\nAbbr. name: .\nInstrument: AcousticGrandPiano.\nIsVisible: True.\nIsUnmuted: True.\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nStaff 2 -----------------------------\n\n"), std::string::npos);
}

}  // namespace
