/*
 * Checks the value types behind a staff's attributes: clefs, key signatures and time signatures.
 * Most checks are tables of known musical facts compared with what the types compute, so a wrong
 * entry shows up against a named clef, key or metre. The rest fix behaviour at the edges, where
 * some bad values throw, some are limited to the valid range and one is only logged. Steps count
 * from C = 0 to B = 6 and semitones from C = 0 to B = 11. The tests share no state.
 */
#include <gtest/gtest.h>

#include "score/ArgumentException.h"
#include "score/Clef.h"
#include "score/ClefTypeExtensions.h"
#include "score/KeySignature.h"
#include "score/ScoreException.h"
#include "score/TimeSignature.h"
#include "support/LogCapture.h"

using namespace melodeck;

namespace {

TEST(ClefTest, EqualityMiddleNoteAndTables) {
  EXPECT_FALSE(Clef(ClefType::Treble, 0) == Clef(ClefType::Treble, -1));
  // The octave change shifts the middle note too: B4 in plain treble becomes B3.
  EXPECT_EQ(Clef(ClefType::Treble, -1).OctaveOfMiddleNote(), 3);
  EXPECT_EQ(Clef(ClefType::Bass, 0).ToString(), "[Clef Type: Bass, Octave Change: 0]");
  struct Row { ClefType type; int line, midTone, midOctave; std::array<int, 6> sharps, flats; };
  // Ten clefs share these four patterns, so each is written once and named in the rows. Treble,
  // for example, takes A for sharps and C for flats.
  const std::array<int, 6> A{-1, 1, -1, -1, 1, -1}, B{1, -1, 1, -1, -1, 1}, C{1, -1, 1, -1, 1, -1},
      D{-1, 1, -1, 1, -1, 1};
  // The middle note is a step and an octave, so bass has 1 and 3 for D3. The two baritone clefs
  // sit on different lines yet agree in everything else, because both put F3 in the middle.
  for (const Row& r : {Row{ClefType::Treble, 2, 6, 4, A, C}, Row{ClefType::FrenchViolin, 1, 1, 5, A, C},
                       Row{ClefType::Bass, 4, 1, 3, A, C}, Row{ClefType::BaritoneF, 3, 3, 3, B, D},
                       Row{ClefType::SubBass, 5, 6, 2, A, C}, Row{ClefType::Alto, 3, 0, 4, A, C},
                       Row{ClefType::Tenor, 4, 5, 3, C, C}, Row{ClefType::BaritoneC, 5, 3, 3, B, D},
                       Row{ClefType::MezzoSoprano, 2, 2, 4, D, D}, Row{ClefType::Soprano, 1, 4, 4, C, D}}) {
    SCOPED_TRACE(EnumName(r.type));
    EXPECT_EQ(ClefTypeExtensions::ToStaffLine(r.type), r.line);
    EXPECT_EQ(ClefTypeExtensions::ToneOfMiddleNote(r.type), r.midTone);
    EXPECT_EQ(ClefTypeExtensions::OctaveOfMiddleNote(r.type), r.midOctave);
    EXPECT_EQ(ClefTypeExtensions::KeySignatureSharpOrder(r.type), r.sharps);
    EXPECT_EQ(ClefTypeExtensions::KeySignatureFlatOrder(r.type), r.flats);
  }
  EXPECT_EQ(ClefTypeExtensions::ToneOfReferenceNote(ClefType::Bass), 3);
  EXPECT_EQ(ClefTypeExtensions::OctaveOfReferenceNote(ClefType::Alto), 4);
  // Written out by hand because EXPECT_THROW cannot check the message. Reaching the line after the
  // call means that nothing was thrown.
  try {
    (void)ClefTypeExtensions::ToStaffLine(ClefType::None);
    ADD_FAILURE();
  } catch (const ScoreException& e) {
    EXPECT_STREQ(e.what(), "Unknown ClefType None");
  }
  EXPECT_THROW((void)ClefTypeExtensions::ToneOfMiddleNote(static_cast<ClefType>(11)), ScoreException);
}

TEST(KeySignatureTest, AccidentalsOrderAndAffectedSteps) {
  // Sharps are added in the order F, C, G and flats in the order B, E, each returned as a step
  // number.
  EXPECT_EQ(KeySignature(KeySignatureMode::Major, 3).GetAccidentalsOrder(), (std::vector<int>{3, 0, 4}));
  EXPECT_EQ(KeySignature(KeySignatureMode::Major, -2).GetAccidentalsOrder(), (std::vector<int>{6, 2}));
  // No accidentals gives an empty optional and not an empty list, so callers must test it before
  // reading.
  EXPECT_FALSE(KeySignature(KeySignatureMode::Major, 0).GetAccidentalsOrder().has_value());
  // Out-of-range fifths never read past the order.
  EXPECT_EQ(KeySignature(KeySignatureMode::Major, INT32_MIN).GetAccidentalsOrder()->size(), 7u);
  EXPECT_TRUE(KeySignature(KeySignatureMode::Major, 99).AffectsStep(6));
  for (int fifths = -7; fifths <= 7; ++fifths) {
    SCOPED_TRACE(fifths);
    KeySignature key(KeySignatureMode::Major, fifths);
    // F is the first sharp and the last flat: any sharp key affects it, but among flat keys only
    // the one with all seven. B in the next check is the mirror image.
    EXPECT_EQ(key.AffectsStep(3), fifths > 0 || fifths == -7);
    EXPECT_EQ(key.AffectsStep(6), fifths < 0 || fifths == 7);
  }
  // Created before the call so that it is there to catch the message. A step beyond 6 is reported
  // and answered with false, without an exception.
  testing_support::LogCapture logs;
  EXPECT_FALSE(KeySignature(KeySignatureMode::Major, 2).AffectsStep(7));
  EXPECT_TRUE(logs.Contains("Error: Tried to check if step 7 is affected by key signature with Fifths 2!"));
}

TEST(KeySignatureTest, TonicsAndTransposition) {
  EXPECT_EQ(KeySignature(KeySignatureMode::Major, 0).FifthsToSemitone(), 0);
  EXPECT_EQ(KeySignature(KeySignatureMode::Minor, 0).FifthsToSemitone(), 9);
  // Each fifth is 7 semitones, so -7 gives -49, which is 11 modulo 12. Minor adds 9: seven fifths
  // give 49 + 9 = 58, which is 10.
  EXPECT_EQ(KeySignature(KeySignatureMode::Major, -7).FifthsToSemitone(), 11);
  EXPECT_EQ(KeySignature(KeySignatureMode::Minor, 7).FifthsToSemitone(), 10);
  for (int s = 0; s < 12; ++s) {
    // A round trip over all twelve semitones: whichever spelling is chosen, its tonic must be the
    // semitone it came from.
    KeySignature major(KeySignatureMode::Major, KeySignature::SemitoneToFifth(s));
    EXPECT_EQ(major.FifthsToSemitone(), s);
  }
  // The arguments are a tonic semitone and a signed shift. Going up 11 or down 1 from C lands on
  // the same semitone, yet the answers are 5 sharps and 7 flats: the direction decides the
  // spelling.
  EXPECT_EQ(KeySignature::CalculateKeySignatureFifthsForTranspose(0, 11), 5);
  EXPECT_EQ(KeySignature::CalculateKeySignatureFifthsForTranspose(0, -1), -7);
  EXPECT_EQ(KeySignature::CalculateKeySignatureFifthsForTranspose(0, -11), -5);
  EXPECT_EQ(KeySignature::CalculateKeySignatureFifthsForTranspose(0, 1), 7);
  EXPECT_EQ(KeySignature::CalculateKeySignatureFifthsForTranspose(9, 3), 0);
  // Shifts beyond an octave wrap: 2 - 25 = -23, which is semitone 1, written with five flats
  // because the shift goes down.
  EXPECT_EQ(KeySignature::CalculateKeySignatureFifthsForTranspose(2, -25), -5);
  // Unlike the transposition, this conversion does not wrap: valid input ends at 11.
  EXPECT_THROW((void)KeySignature::SemitoneToFifth(12), ArgumentException);
  try {
    (void)KeySignature(KeySignatureMode::Major, 8).FifthsToSemitone();
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "FifthsToSemitone called with 8");
  }
  EXPECT_EQ(KeySignature(KeySignatureMode::Minor, -3).ToString(), "[Mode: Minor, Fifths: -3]");
}

TEST(TimeSignatureTest, BeatGrid) {
  struct Case { int n, beat; float length, strong, unit, sub; };
  // Lengths are in quarter notes, so 9/8 is 9 * 4 / 8 = 4.5. 6/8, 9/8 and 12/8 count in dotted
  // quarters of 1.5, but 3/8 keeps the eighth as its unit. 5/4 has a strong beat every 2 although
  // that does not divide its length.
  for (const Case& c : {Case{2, 4, 2, 2, 1, 0.5f}, Case{3, 4, 3, 3, 1, 1}, Case{4, 4, 4, 2, 1, 0.5f},
                        Case{2, 2, 4, 4, 2, 1}, Case{6, 8, 3, 1.5f, 1.5f, 0.5f}, Case{9, 8, 4.5f, 1.5f, 1.5f, 0.5f},
                        Case{12, 8, 6, 1.5f, 1.5f, 0.5f}, Case{5, 4, 5, 2, 1, 0.5f}, Case{1, 4, 1, 1, 1, 0.5f},
                        Case{3, 8, 1.5f, 1.5f, 0.5f, 0.5f}}) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.beat));
    TimeSignature ts(c.n, c.beat);
    EXPECT_FLOAT_EQ(ts.Length(), c.length);
    EXPECT_FLOAT_EQ(ts.StrongBeatInterval(), c.strong);
    EXPECT_FLOAT_EQ(ts.BeatUnitLength(), c.unit);
    EXPECT_FLOAT_EQ(ts.BeatSubUnitLength(), c.sub);
  }
  EXPECT_FLOAT_EQ(TimeSignature(6, 8).Length(), TimeSignature(3, 4).Length());
  // Equal length is not equality: 6/8 and 3/4 both last 3 quarters but group their beats
  // differently.
  EXPECT_FALSE(TimeSignature(6, 8) == TimeSignature(3, 4));
  EXPECT_TRUE(TimeSignature(4, 4) == TimeSignature(4, 4));
  EXPECT_EQ(TimeSignature(6, 8).ToString(), "6/8");
  // The constructor itself refuses a beat value of 6, so no object with such a signature comes
  // into being.
  EXPECT_THROW(TimeSignature(3, 6), ScoreException);
}

}  // namespace
