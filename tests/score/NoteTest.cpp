/*
 * Covers single notes, rests and chords, which share one type: a chord is a note whose pitch is
 * unset and whose chord list holds further notes. Tests build such notes with helpers, change or
 * copy them, and check both the outer note and the inner ones, since length, slur and tie flags
 * live on different levels. The last test covers the ready-made rhythm patterns, which yield lists
 * of notes of the same type.
 */
#include <gtest/gtest.h>

#include "score/ArgumentOutOfRangeException.h"
#include "score/Note.h"
#include "score/NoteSequenceTypeExtension.h"
#include "score/support/ScoreBuilders.h"

using namespace melodeck;
using namespace score_test;

namespace {

TEST(NoteTest, ChordedNoteTakesTheNoteItselfAndItsSlur) {
  NotePtr e4 = MakeNote(1, Pitch(4, 2, 0));
  e4->IsStartOfSlur = true;
  e4->IsStartOfTie = true;
  NotePtr chord = Note::CreateChordedNote(e4);
  // The slur belongs to the chord as a whole and moves to the outer note, while the tie belongs to
  // one pitch and stays on the inner note.
  EXPECT_TRUE(chord->IsStartOfSlur);
  EXPECT_FALSE(chord->IsStartOfTie);
  EXPECT_FALSE(e4->IsStartOfSlur);
  EXPECT_TRUE(e4->IsStartOfTie);
  // The chord holds the very note that was passed in, not a copy, so later changes through e4 show
  // in the chord.
  EXPECT_EQ(chord->ChordNotes.at(0), e4);
  EXPECT_FALSE(chord->Pitch.has_value());

  chord->AddToChord(MakeNote(1, Pitch(4, 1, 0)));
  chord->AddToChord(MakeNote(1, Pitch(4, 4, 0)));
  chord->AddToChord(MakeNote(1, Pitch(3, 6, 0)));
  std::vector<Pitch> order;
  for (const auto& n : chord->ChordNotes) order.push_back(*n->Pitch);
  // Chord notes run from high to low, first by octave and then by step; the note from octave 3
  // ends last despite its step 6.
  EXPECT_EQ(order, (std::vector<Pitch>{Pitch(4, 4, 0), Pitch(4, 2, 0), Pitch(4, 1, 0), Pitch(3, 6, 0)}));

  // Both pitches sound alike, but the written step decides: step 1 lowered stays above step 0
  // raised.
  NotePtr dFlat = Note::CreateChordedNote(MakeNote(1, Pitch(4, 1, -1)));
  dFlat->AddToChord(MakeNote(1, Pitch(4, 0, 1)));
  EXPECT_EQ(*dFlat->ChordNotes[1]->Pitch, Pitch(4, 0, 1));

  // SortChord restores the order after pitches changed.
  chord->ChordNotes[3]->Pitch = Pitch(5, 0, 0);
  chord->SortChord();
  EXPECT_EQ(*chord->ChordNotes[0]->Pitch, Pitch(5, 0, 0));
  chord->RemoveFromChord(0);
  EXPECT_EQ(chord->ChordNotes.size(), 3u);
  // Three notes are left at positions 0 to 2, so 3 is the first position out of range.
  EXPECT_THROW(chord->RemoveFromChord(3), ArgumentOutOfRangeException);
}

TEST(NoteTest, CountsAndAccess) {
  NotePtr single = MakeNote(1, Pitch(4, 0, 0));
  NotePtr rest = MakeRest(1);
  NotePtr one = Note::CreateChordedNote(MakeNote(1, Pitch(4, 0, 0)));
  NotePtr three = MakeChord(1, {Pitch(4, 0, 0), Pitch(4, 2, 0), Pitch(4, 4, 0)});
  EXPECT_EQ(single->GetNoteCount(), 1);
  EXPECT_EQ(rest->GetNoteCount(), 1);
  EXPECT_EQ(one->GetNoteCount(), 1);
  EXPECT_EQ(three->GetNoteCount(), 3);
  // On a single note the index is ignored and the note returns itself; on a chord the index is
  // checked.
  EXPECT_EQ(&single->GetNote(2), single.get());
  EXPECT_EQ(&three->GetNote(2), three->ChordNotes[2].get());
  EXPECT_THROW((void)three->GetNote(3), std::out_of_range);
  EXPECT_EQ(three->NoteWithPitch(Pitch(4, 2, 0)), three->ChordNotes[1].get());
  EXPECT_EQ(three->NoteWithPitch(Pitch(4, 1, 0)), nullptr);
  EXPECT_EQ(single->NoteWithPitch(Pitch(4, 0, 0)), single.get());
  // The chord was given from low to high but is stored from high to low, so step 0 sits at the
  // last position.
  EXPECT_EQ(three->FindNote([](const Note& n) { return n.Pitch->Step == 0; }), three->ChordNotes[2].get());
}

TEST(NoteTest, CopiesAreDeepAndEqual) {
  NotePtr chord = MakeChord(1, {Pitch(4, 0, 0), Pitch(4, 4, 0)});
  chord->ChordNotes[0]->IsStartOfTie = true;
  NotePtr copy = Note::Copy(*chord);
  EXPECT_EQ(*copy, *chord);
  EXPECT_NE(copy->ChordNotes[0], chord->ChordNotes[0]);
  // Changing the copy's inner pitch must not reach the original, and it must break equality, which
  // shows that the comparison goes down into the chord notes.
  copy->ChordNotes[0]->Pitch->Alter = 1;
  EXPECT_EQ(chord->ChordNotes[0]->Pitch->Alter, 0);
  EXPECT_FALSE(*copy == *chord);

  Note emptyChordList;
  emptyChordList.Length = Length(1.0f);
  Note emptyCopy(emptyChordList);
  EXPECT_TRUE(emptyCopy.ChordNotes.empty());
  EXPECT_EQ(emptyCopy, emptyChordList);

  // Equal values with different figures are equal notes; a slur flag is not.
  Note a;
  a.Length = Length(1.0f);
  Note b;
  b.Length = Length(1.0f, LengthType::Eighth, true);
  EXPECT_EQ(a, b);
  b.IsStartOfSlur = true;
  EXPECT_FALSE(a == b);
}

TEST(NoteTest, PitchComparisons) {
  NotePtr two = MakeChord(1, {Pitch(4, 0, 0), Pitch(4, 4, 0)});
  NotePtr three = MakeChord(1, {Pitch(4, 0, 0), Pitch(4, 4, 0), Pitch(3, 0, 0)});
  // All pitches of the first chord occur in the second, but one extra note is enough to make them
  // differ.
  EXPECT_FALSE(two->HaveSamePitches(*three));
  // Length plays no part here: rests of 1 and 2 match each other.
  EXPECT_TRUE(MakeRest(1)->HaveSamePitches(*MakeRest(2)));
  EXPECT_FALSE(MakeRest(1)->HaveSamePitches(*MakeNote(1, Pitch(4, 0, 0))));
  // A chord with one note does not match a single note of the same pitch.
  EXPECT_FALSE(MakeNote(1, Pitch(4, 4, 0))->HaveSamePitches(*Note::CreateChordedNote(MakeNote(1, Pitch(4, 4, 0)))));

  NotePtr next = Note::Copy(*two);
  for (auto& n : two->ChordNotes) n->IsStartOfTie = true;
  // Start flags alone are not enough; the notes of the following chord must carry the end flags as
  // well.
  EXPECT_FALSE(two->IsChordFullyTiedTo(*next));
  for (auto& n : next->ChordNotes) n->IsEndOfTie = true;
  EXPECT_TRUE(two->IsChordFullyTiedTo(*next));
  Note emptyA, emptyB;
  // Without chord notes there is nothing that could fail the check, so the answer is true. Callers
  // that need real chords have to test for that themselves.
  EXPECT_TRUE(emptyA.IsChordFullyTiedTo(emptyB));
}

TEST(NoteTest, SetLengthAndTransformToRest) {
  NotePtr chord = MakeChord(1, {Pitch(4, 0, 0), Pitch(4, 2, 0), Pitch(4, 4, 0)});
  // 0.75 is an eighth of 0.5 plus half of it for the dot. The new length has to reach the inner
  // notes too, or chord and notes would disagree.
  chord->SetLength(0.75f);
  EXPECT_EQ(chord->Length.Type, LengthType::Eighth);
  EXPECT_TRUE(chord->Length.IsDotted);
  for (const auto& n : chord->ChordNotes) {
    EXPECT_EQ(n->Length.Value, 0.75f);
    EXPECT_TRUE(n->Length.IsDotted);
  }
  chord->IsStartOfSlur = true;
  // Drops the chord notes and the slur but keeps the length, so the measure still adds up.
  chord->TransformToRest();
  EXPECT_TRUE(chord->IsRest);
  EXPECT_FALSE(chord->IsChord());
  EXPECT_FALSE(chord->IsStartOfSlur);
  EXPECT_EQ(chord->Length.Value, 0.75f);
}

TEST(NoteTest, Text) {
  NotePtr note = MakeNote(1, Pitch(4, 0, 0));
  note->IsStartOfTie = true;
  EXPECT_EQ(note->ToString(), "Note: Length: Quarter (Value: 1)\n      Octave = 4 Step = 0 Alter = 0\n      IsStartOfTie\n");
  NotePtr chord = MakeChord(1, {Pitch(4, 0, 0)});
  // Inner notes print their own full text with deeper indentation, and the newline that ends that
  // text is what causes the empty line before the bracket.
  EXPECT_EQ(chord->ToString(),
            "Note: Length: Quarter (Value: 1)\n      Chord [\n            Note: Length: Quarter (Value: 1)\n"
            "                  Octave = 4 Step = 0 Alter = 0\n\n      ]\n");
}

TEST(NoteSequenceTypeTest, Patterns) {
  auto triplets = NoteSequenceTypeExtension::GetNote(NoteSequenceType::TripletEighth3);
  ASSERT_TRUE(triplets);
  ASSERT_EQ(triplets->size(), 3u);
  for (const auto& n : *triplets) {
    // Three eighths share the time of two: 0.5 * 2 / 3 = 1/3. That has no exact float value, hence
    // the tolerant comparison.
    EXPECT_FLOAT_EQ(n->Length.Value, 1.0f / 3);
    EXPECT_EQ(n->Length.Type, LengthType::Eighth);
    EXPECT_EQ(n->Length.TimeModification->GetTupletType(), TupletType::Triplet);
    EXPECT_FALSE(n->IsRest);
  }
  auto mixed = NoteSequenceTypeExtension::GetNote(NoteSequenceType::Eighth1Sixteenth2);
  ASSERT_EQ(mixed->size(), 3u);
  EXPECT_EQ((*mixed)[2]->Length.Value, 0.25f);
  auto rest = NoteSequenceTypeExtension::GetNote(NoteSequenceType::EighthRest1);
  EXPECT_TRUE((*rest)[0]->IsRest);
  EXPECT_TRUE(NoteSequenceTypeExtension::IsRest(NoteSequenceType::WholeRest1));
  EXPECT_FALSE(NoteSequenceTypeExtension::IsRest(NoteSequenceType::Sixteenth1));
  // A value without a pattern gives an empty optional instead of throwing, so callers must check
  // before dereferencing.
  EXPECT_FALSE(NoteSequenceTypeExtension::GetNote(static_cast<NoteSequenceType>(15)).has_value());
}

}  // namespace
