/*
 * Checks what ClipboardManager keeps of a score for each staff: copied measures, copied notes, and
 * the sizes and times of the groups they form. Tests build small 4/4 scores, copy by measure
 * index, staff flag and note index, and read the result back through the manager's static calls.
 * As the contents are not held by the test itself, the test class keeps a Scope for the length of
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/ClipboardManager.h"
#include "score/support/EditBuilders.h"
#include "score/support/ScoreBuilders.h"

using namespace melodeck;
using score_test::MakeNote;

namespace {

const TimeSignature kFourFour(4, 4);

// Four quarters on the rising steps C, D, E and F fill one 4/4 measure exactly and can be told
// apart by pitch.
std::vector<NotePtr> Quarters() {
  std::vector<NotePtr> notes;
  for (int i = 0; i < 4; ++i) notes.push_back(MakeNote(1.0f, Pitch(4, i, 0)));
  return notes;
}

// Each staff gets a part of its own; the tests rely on AllStaves keeping the order given here.
std::shared_ptr<Score> ScoreOf(std::vector<StaffPtr> staves) {
  std::vector<PartPtr> parts;
  for (auto& staff : staves) parts.push_back(score_test::MakePart("P", {staff}));
  return std::make_shared<Score>(std::move(parts));
}

std::vector<float> Lengths(const std::vector<NotePtr>& notes) { return score_test::Values(notes); }

class ClipboardTest : public ::testing::Test {
 protected:
  ClipboardManager::Scope clipboard;
};

}  // namespace

TEST_F(ClipboardTest, MeasuresAreCopiedRunByRunOnEveryFlaggedStaff) {
  auto score = ScoreOf({score_test::MakeStaff(kFourFour, 8, Quarters()), score_test::MakeStaff(kFourFour, 8, Quarters()),
                        score_test::MakeStaff(kFourFour, 8, Quarters())});
  // One slot for each staff of the score, including staff 2, whose flag is false and whose slot
  // must stay empty.
  ClipboardManager::SetSize(3);
  ClipboardManager::Copy(*score, {2, 3, 6}, {true, true, false}, {{}, {}, {}});
  const auto& clipboards = ClipboardManager::Current().StaffClipboards();
  for (int s = 0; s < 2; ++s) {
    // Measures 2 and 3 are neighbours and form a run of two, while 6 stands alone. The measures
    // themselves lie in one flat list, so its index 2 is measure 6.
    EXPECT_EQ(clipboards[s].MeasureGroupSizes, (std::vector<int>{2, 1}));
    ASSERT_EQ(clipboards[s].Measures.size(), 3u);
    EXPECT_EQ(*clipboards[s].Measures[2], *score->AllStaves[s]->Measures[6]);
    // Equal in content but another object: a shared measure would let later edits of the score
    // reach the clipboard.
    EXPECT_NE(clipboards[s].Measures[2], score->AllStaves[s]->Measures[6]);
  }
  EXPECT_TRUE(clipboards[2].Measures.empty());
  EXPECT_TRUE(ClipboardManager::HasContents());
  EXPECT_EQ(ClipboardManager::AcquireStavesMeasures()[1].size(), 3u);
}

TEST_F(ClipboardTest, ACopyFromNoStaffKeepsThePreviousContents) {
  auto score = ScoreOf({score_test::MakeStaff(kFourFour, 2, Quarters())});
  ClipboardManager::Copy(*score, {1}, {true}, {{NoteIndex(1, 0, -1)}});
  // With no staff flagged the call changes nothing, so the one measure and one note of the first
  // copy remain.
  ClipboardManager::Copy(*score, {0}, {false}, {{}});
  EXPECT_EQ(ClipboardManager::AcquireStavesMeasures()[0].size(), 1u);
  EXPECT_EQ(ClipboardManager::AcquireStavesNotes()[0].size(), 1u);
}

TEST_F(ClipboardTest, NotesWithoutMeasuresAreNoContents) {
  auto score = ScoreOf({score_test::MakeStaff(kFourFour, 2, Quarters())});
  ClipboardManager::Copy(*score, {}, {true}, {{NoteIndex(0, 1, -1), NoteIndex(0, 2, -1)}});
  EXPECT_EQ(ClipboardManager::AcquireStavesNotes()[0].size(), 2u);
  // The notes are held, yet the answer goes by the measures, and the copy named none.
  EXPECT_FALSE(ClipboardManager::HasContents());
  ClipboardManager::Copy(*score, {0}, {true}, {{NoteIndex(0, 1, -1), NoteIndex(0, 2, -1)}});
  EXPECT_TRUE(ClipboardManager::HasContents());
}

TEST_F(ClipboardTest, SelectedChordMembersBecomeAChordOfTheirOwn) {
  const Pitch c5(5, 0, 0), a4(4, 5, 0), f4(4, 3, 0);
  auto staff = score_test::StaffOf(kFourFour, {{score_test::MakeChord(1.0f, {c5, a4, f4}), MakeNote(1.0f, c5),
                                                score_test::MakeChord(2.0f, {c5, a4, f4})}});
  auto score = ScoreOf({staff});
  const Score before(*score);
  // A NoteIndex gives measure, note and chord member, with -1 for no single member. Members 0 and
  // 2 of the first chord are C5 and F4; member 1 of the last chord is A4.
  ClipboardManager::Copy(*score, {0}, {true},
                         {{NoteIndex(0, 0, 0), NoteIndex(0, 0, 2), NoteIndex(0, 1, -1), NoteIndex(0, 2, 1)}});
  const auto notes = ClipboardManager::AcquireStavesNotes()[0];
  ASSERT_EQ(notes.size(), 3u);
  ASSERT_TRUE(notes[0]->IsChord());
  ASSERT_EQ(notes[0]->ChordNotes.size(), 2u);
  EXPECT_EQ(*notes[0]->ChordNotes[0]->Pitch, c5);
  EXPECT_EQ(*notes[0]->ChordNotes[1]->Pitch, f4);
  // A single member taken from a chord becomes a plain note, but keeps the chord's length of 2.
  EXPECT_FALSE(notes[2]->IsChord());
  EXPECT_EQ(*notes[2]->Pitch, a4);
  EXPECT_FLOAT_EQ(notes[2]->Length.Value, 2.0f);
  EXPECT_EQ(ClipboardManager::AcquireStavesNoteGroupSizes()[0], (std::vector<int>{3}));
  // The score gave copies only: its chords are whole.
  EXPECT_EQ(*score, before);
  EXPECT_EQ(score->AllStaves[0]->At(0, 0)->ChordNotes.size(), 3u);
}

// Staff 0 holds quarters and staff 1 halves; notes 0 and 2 of staff 0 and both halves are
// selected, so each area ends one quarter into a half of staff 1.
TEST_F(ClipboardTest, AGroupReachingPastItsAreaIsCutAndTheNextOneStartsLater) {
  auto score = ScoreOf({score_test::MakeStaff(kFourFour, 1, Quarters()),
                        score_test::StaffOf(kFourFour, {{MakeNote(2.0f, score_test::C4), MakeNote(2.0f, score_test::E4)}})});
  ClipboardManager::SetSize(2);
  ClipboardManager::Copy(*score, {0}, {true, true},
                         {{NoteIndex(0, 0, -1), NoteIndex(0, 2, -1)}, {NoteIndex(0, 0, -1), NoteIndex(0, 1, -1)}});
  const auto notes = ClipboardManager::AcquireStavesNotes();
  const auto times = ClipboardManager::AcquireStavesNoteGroupTimes();
  // A group time is the gap between the end of the previous group and the start of this one. On
  // staff 0 the first note ends at beat 1 and the next selected one starts at beat 2, which gives
  // 1.
  EXPECT_EQ(Lengths(notes[0]), (std::vector<float>{1, 1}));
  EXPECT_EQ(times[0], (std::vector<float>{0, 1}));
  // Each half is cut from 2 to 1, the length of its area. The first then ends at beat 1 and the
  // second starts at beat 2, so the gap is 1 as on staff 0; uncut, the halves would touch and
  // leave no gap.
  EXPECT_EQ(Lengths(notes[1]), (std::vector<float>{1, 1}));
  EXPECT_EQ(times[1], (std::vector<float>{0, 1}));
  EXPECT_EQ(ClipboardManager::CalculateNoteTimes()[1], (std::vector<float>{0, 1}));
  // The score's halves stay whole.
  EXPECT_FLOAT_EQ(score->AllStaves[1]->At(0, 0)->Length.Value, 2.0f);
}

TEST_F(ClipboardTest, GroupTimesAcrossMeasuresCountTheNotesBetween) {
  auto score = ScoreOf({score_test::MakeStaff(kFourFour, 3, Quarters())});
  ClipboardManager::Copy(*score, {0, 2}, {true},
                         {{NoteIndex(0, 0, -1), NoteIndex(0, 1, -1), NoteIndex(2, 2, -1), NoteIndex(2, 3, -1)}});
  // The second and third selected notes are not neighbours, so the four notes split into two
  // groups of two.
  EXPECT_EQ(ClipboardManager::AcquireStavesNoteGroupSizes()[0], (std::vector<int>{2, 2}));
  // Two quarters to the end of measure 0, a whole measure and two quarters of measure 2.
  EXPECT_EQ(ClipboardManager::AcquireStavesNoteGroupTimes()[0], (std::vector<float>{0, 8}));
  // Here the gaps are given for each note: the first note of a group carries the group's gap, and
  // a note that follows its neighbour directly has 0.
  EXPECT_EQ(ClipboardManager::CalculateNoteTimes()[0], (std::vector<float>{0, 0, 8, 0}));
  EXPECT_EQ(ClipboardManager::AcquireStavesMeasureGroupSizes()[0], (std::vector<int>{1, 1}));
}

TEST_F(ClipboardTest, SetSizeDropsOrAddsEmptyStaves) {
  auto score = ScoreOf({score_test::MakeStaff(kFourFour, 2, Quarters()), score_test::MakeStaff(kFourFour, 2, Quarters())});
  ClipboardManager::SetSize(2);
  ClipboardManager::Copy(*score, {0}, {true, true}, {{}, {}});
  // Setting the size it already has must not clear the contents.
  ClipboardManager::SetSize(2);
  EXPECT_EQ(ClipboardManager::AcquireStavesMeasures()[1].size(), 1u);
  // Shrinking drops staff 1's copy for good, so growing again brings back an empty staff and not
  // the old measure.
  ClipboardManager::SetSize(1);
  ClipboardManager::SetSize(3);
  const auto measures = ClipboardManager::AcquireStavesMeasures();
  ASSERT_EQ(measures.size(), 3u);
  EXPECT_EQ(measures[0].size(), 1u);
  EXPECT_TRUE(measures[1].empty());
  EXPECT_TRUE(measures[2].empty());
}
