/*
 * Checks pitch arithmetic and the note tables beneath it with fixed examples. A pitch holds an
 * octave, a step and an alteration, and sounds at the semitone index octave * 12 + the step's
 * semitone + alter. The tests turn indexes into spellings and back, then cover respelling,
 * ordering, hashing and frequency, and end with the errors for values outside the tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "score/ArgumentException.h"
#include "score/NoteUtils.h"
#include "score/Pitch.h"

using namespace melodeck;

namespace {

void ExpectPitch(const Pitch& p, int octave, int step, int alter) {
  EXPECT_EQ(p.Octave, octave);
  EXPECT_EQ(p.Step, step);
  EXPECT_EQ(p.Alter, alter);
}

TEST(PitchTest, FromIndexSpellsWithSharpsAndFloorsNegativeIndexes) {
  struct Case { int index, octave, step, alter; };
  // Octaves are floored, not truncated towards zero: -13 is -2 * 12 + 11, so octave -2 and step 6,
  // while -12 is exactly the start of octave -1.
  for (const Case& c : {Case{48, 4, 0, 0}, Case{49, 4, 0, 1}, Case{61, 5, 0, 1}, Case{-1, -1, 6, 0},
                        Case{-12, -1, 0, 0}, Case{-13, -2, 6, 0}, Case{-11, -1, 0, 1}, Case{57, 4, 5, 0}}) {
    SCOPED_TRACE(c.index);
    ExpectPitch(Pitch(c.index), c.octave, c.step, c.alter);
  }
  for (int index = -40; index <= 130; ++index) EXPECT_EQ(Pitch(index).ToTotalSemitones(), index);
}

TEST(PitchTest, NormalizeAndSimplify) {
  // Normalizing folds the step into 0 to 6 by whole octaves and leaves the alteration alone: step
  // 9 is 7 + 2, giving octave 5 step 2, and step -3 is -7 + 4, giving octave 3 step 4.
  Pitch a(4, 9, 0);
  a.NormalizePitch();
  ExpectPitch(a, 5, 2, 0);
  Pitch b(4, -3, 1);
  b.NormalizePitch();
  ExpectPitch(b, 3, 4, 1);
  Pitch c(4, -7, 0);
  c.NormalizePitch();
  ExpectPitch(c, 3, 0, 0);

  // Simplifying respells by sound: octave 4, step 6, alter 2 is 48 + 11 + 2 = 61, which is octave
  // 5, step 0, alter 1.
  Pitch d(4, 0, -1);
  d.SimplifyPitch();
  ExpectPitch(d, 3, 6, 0);
  Pitch e(4, 6, 2);
  e.SimplifyPitch();
  ExpectPitch(e, 5, 0, 1);
  Pitch f(3, 6, 1);  // B sharp 3
  f.SimplifyPitch();
  ExpectPitch(f, 4, 0, 0);
}

TEST(PitchTest, CompareBySoundThenSpelling) {
  // Both sides sound as index 48, so the spelling decides and the lower octave comes first.
  EXPECT_LT(Pitch(3, 6, 1).CompareTo(Pitch(4, 0, 0)), 0);
  EXPECT_LT(Pitch(4, 0, 1).CompareTo(Pitch(4, 1, -1)), 0);
  EXPECT_GT(Pitch(4, 1, 0).CompareTo(Pitch(4, 0, 0)), 0);
  EXPECT_EQ(Pitch(4, 2, 0).CompareTo(Pitch(4, 2, 0)), 0);
  EXPECT_FALSE(Pitch(4, 0, 1).Equals(Pitch(4, 1, -1)));
  EXPECT_TRUE(Pitch(4, 0, 1) == Pitch(4, 0, 1));
  EXPECT_EQ(Pitch(4, 0, 1).GetHashCode(), Pitch(4, 0, 1).GetHashCode());
  // This key ignores the alteration: three spellings of step 0 share it, while step 1 in the same
  // octave does not.
  int key = Pitch::SpecialHashCode(Pitch(4, 0, 0));
  EXPECT_EQ(Pitch::SpecialHashCode(Pitch(4, 0, 1)), key);
  EXPECT_EQ(Pitch::SpecialHashCode(Pitch(4, 0, -1)), key);
  EXPECT_NE(Pitch::SpecialHashCode(Pitch(4, 1, 0)), key);
  EXPECT_EQ(Pitch(4, 5, 0).ToString(), "Octave = 4 Step = 5 Alter = 0");
}

TEST(PitchTest, FrequencyIsConcertPitch) {
  EXPECT_NEAR(Pitch(4, 5, 0).GetFrequency(), 440.0f, 1e-3f);
  EXPECT_NEAR(Pitch(5, 5, 0).GetFrequency(), 880.0f, 1e-3f);
  EXPECT_NEAR(Pitch(4, 0, 0).GetFrequency(), 261.6256f, 1e-3f);
  EXPECT_NEAR(Pitch(4, 5, 1).GetFrequency() / Pitch(4, 5, 0).GetFrequency(), std::pow(2.0f, 1.0f / 12), 1e-5f);
}

TEST(PitchTest, StepOutsideTableThrows) {
  EXPECT_THROW((void)Pitch(4, 7, 0).ToTotalSemitones(), ArgumentException);
  EXPECT_THROW((void)Pitch(4, -1, 0).CompareTo(Pitch(4, 0, 0)), ArgumentException);
}

TEST(NoteUtilsTest, TablesAndTheirErrors) {
  EXPECT_EQ(NoteUtils::ToneToToneName(5), u'A');
  EXPECT_EQ(NoteUtils::SemitoneToName(10), "A#");
  EXPECT_EQ(NoteUtils::IndexToSemitone(-1), 11);
  EXPECT_EQ(NoteUtils::IndexToOctave(-1), -1);
  EXPECT_EQ(NoteUtils::IndexToOctave(-12), -1);
  EXPECT_EQ(NoteUtils::IndexToOctave(-13), -2);
  EXPECT_EQ(NoteUtils::IndexToTone(-2), 5);
  EXPECT_EQ(NoteUtils::SemitoneToNonAccidentalSemitone(6), 5);
  // Steps are counted seven to an octave: (5 * 7 + 0) - (4 * 7 + 6) = 1.
  EXPECT_EQ(NoteUtils::ToneDifference(0, 5, 6, 4), 1);
  EXPECT_EQ(NoteUtils::ToneToColor(0), engine::Color(224 / 255.0f, 42 / 255.0f, 55 / 255.0f, 1));
  struct Case { std::function<void()> call; const char* message; };
  for (const Case& c : {Case{[] { (void)NoteUtils::ToneToSemitone(7); }, "ToneToSemitone called with 7"},
                        Case{[] { (void)NoteUtils::SemitoneToTone(12); }, "SemitoneToTone called with 12"},
                        Case{[] { (void)NoteUtils::IsAccidental(-1); }, "IsAccidental called with -1"},
                        Case{[] { (void)NoteUtils::ToneToToneName(7); }, "ToneToToneName called with 7"},
                        Case{[] { (void)NoteUtils::SemitoneToName(12); }, "SemitoneToName called with 12"},
                        Case{[] { (void)NoteUtils::ToneToColor(-1); }, "ToneToColor called with tone -1"}}) {
    try {
      c.call();
      // Reached only when the call returns without throwing, which has to fail the test too.
      ADD_FAILURE() << c.message;
    } catch (const ArgumentException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
