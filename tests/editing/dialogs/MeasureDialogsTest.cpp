/*
 * Drives the dialogs that edit measures: adding them, tempo, time signature, transposition,
 * tuplets, clef and key signature. A typical test creates a dialog with a confirm callback, opens
 * it through the shared fixture, clicks or types into its spinners and confirms; the callback then
 * reads the chosen values back from the dialog. Much of the checking concerns spinner limits,
 * where typing a value out of range and stepping past the end behave differently. Two dialogs keep
 * a choice in static members, so the fixture resets those around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/dialogs/AddMeasuresDialog.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/KeySignatureDialog.h"
#include "editing/dialogs/SheetPreview.h"
#include "editing/dialogs/TempoDialog.h"
#include "editing/dialogs/TimeSignatureDialog.h"
#include "editing/dialogs/TransposeDialog.h"
#include "editing/dialogs/TupletDialog.h"
#include "framework/ui/AwesomeToggle.h"
#include "score/KeySignatureLocalizedExtensions.h"
#include "score/Measure.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

class MeasureDialogsTest : public ::testing::Test {
 protected:
  // These two statics outlive the dialogs that change them. Setting them before and after each
  // test keeps the outcome independent of the order in which tests run.
  MeasureDialogsTest() {
    AddMeasuresDialog::measuresCountToAdd_DefaultValue = 1;
    KeySignatureDialog::doTranspose = true;
  }
  ~MeasureDialogsTest() override {
    AddMeasuresDialog::measuresCountToAdd_DefaultValue = 1;
    KeySignatureDialog::doTranspose = true;
  }
  // The 3/4 time and the given key let a test see whether a preview really took over the caller's
  // measure. The clef starts without an octave change.
  static Measure MeasureWith(ClefType clef, KeySignature key = {}) {
    Measure m;
    m.Clef = Clef(clef, 0);
    m.KeySignature = key;
    m.TimeSignature = TimeSignature(3, 4);
    m.Bpm = 90;
    return m;
  }
  // The texts a text spinner shows while its plus button is clicked `count` times.
  std::vector<std::string> StepThrough(TextSpinner& spinner, int count) {
    // The text shown before the first click is included, so the result holds count + 1 entries.
    std::vector<std::string> shown{spinner.spinnerText->text()};
    for (int i = 0; i < count; ++i) {
      f.ClickPlus(spinner);
      shown.push_back(spinner.spinnerText->text());
    }
    return shown;
  }

  dialog_test::DialogFixture f;
};

TEST_F(MeasureDialogsTest, AddMeasuresRemembersTheLastConfirmedCountButNotACancelledOne) {
  // The callback captures d by reference and runs only on confirming, after Create has returned
  // and filled the pointer. Other tests here rely on the same order.
  AddMeasuresDialog* d = nullptr;
  int count = 0;
  bool before = true;
  d = AddMeasuresDialog::Create([&] {
    count = d->MeasuresCountToAdd();
    before = d->AddBefore();
  });
  f.Open();
  EXPECT_EQ(d->spinner()->CurrentNumber(), 1);
  // Four clicks from 1 give 5, the count that the next dialog must open with.
  for (int i = 0; i < 4; ++i) f.ClickPlus(*d->spinner());
  f.Confirm(*d);
  EXPECT_EQ(count, 5);
  EXPECT_FALSE(before);
  f.Close();

  // The second dialog starts at 5 and is stepped to 6 before it is cancelled. The stored default
  // must still be 5, so stepping alone does not write it; confirming does.
  bool cancelledRan = false;
  auto* again = AddMeasuresDialog::Create([&] { cancelledRan = true; });
  f.Open();
  EXPECT_EQ(again->spinner()->CurrentNumber(), 5);
  f.ClickPlus(*again->spinner());
  f.Click(*again->addBeforeToggle);
  EXPECT_TRUE(again->AddBefore());
  f.Cancel(*again);
  f.Close();
  EXPECT_FALSE(cancelledRan);
  EXPECT_EQ(AddMeasuresDialog::measuresCountToAdd_DefaultValue, 5);
}

TEST_F(MeasureDialogsTest, AddMeasuresCountsFromOneToThirtyAndTheToggleSetsBefore) {
  AddMeasuresDialog* d = nullptr;
  bool before = false;
  d = AddMeasuresDialog::Create([&] { before = d->AddBefore(); });
  f.Open();
  // A typed value above the range is clamped, 45 to 30, whereas a plus click at 30 wraps round to
  // 1.
  f.TypeInto(*d->spinner()->numberInputText, "45");
  EXPECT_EQ(d->spinner()->CurrentNumber(), 30);
  f.ClickPlus(*d->spinner());
  EXPECT_EQ(d->spinner()->CurrentNumber(), 1);
  f.Click(*d->addBeforeToggle);
  f.Confirm(*d);
  EXPECT_TRUE(before);
}

// Fractions are cut off, not rounded: 120.7 opens as 120 and a typed 72.9 is confirmed as 72.
// Typing 0 is raised to the minimum of 1, and stepping up from 500 wraps to 1.
TEST_F(MeasureDialogsTest, TempoStartsTruncatedAndWrapsAtFiveHundred) {
  TempoDialog* d = nullptr;
  int bpm = 0;
  d = TempoDialog::Create([&] { bpm = d->Bpm(); }, 120.7f);
  f.Open();
  EXPECT_EQ(d->tempoSpinner()->CurrentNumber(), 120);
  EXPECT_EQ(d->tempoSpinner()->numberInputText->text(), "120");
  f.TypeInto(*d->tempoSpinner()->numberInputText, "0");
  EXPECT_EQ(d->tempoSpinner()->CurrentNumber(), 1);
  f.TypeInto(*d->tempoSpinner()->numberInputText, "500");
  f.ClickPlus(*d->tempoSpinner());
  EXPECT_EQ(d->tempoSpinner()->CurrentNumber(), 1);
  f.TypeInto(*d->tempoSpinner()->numberInputText, "72.9");
  f.Confirm(*d);
  EXPECT_EQ(bpm, 72);
}

// The range is 1 to 32, and a number inside it that is no power of two becomes 4, whether passed
// in (3) or typed (12). It is a fixed fallback, not the nearest power, which for 12 would be 8 or
// 16. Values outside the range go to the nearer end: 0 to 1 and 64 to 32.
TEST_F(MeasureDialogsTest, TimeSignatureLowerNumberKeepsToPowersOfTwo) {
  TimeSignatureDialog* d = nullptr;
  int upper = 0, lower = 0;
  d = TimeSignatureDialog::Create(
      [&] {
        upper = d->UpperNumber();
        lower = d->LowerNumber();
      },
      6, 3);
  f.Open();
  NumberSpinner& low = *d->lowerSpinner();
  EXPECT_EQ(low.CurrentNumber(), 4) << "a start value that is no power of two becomes 4";
  f.TypeInto(*low.numberInputText, "1");
  std::vector<int> steps{low.CurrentNumber()};
  // A plus click doubles the number instead of adding one, so five clicks lead from 1 to 32 and
  // the sixth wraps back to 1.
  for (int i = 0; i < 6; ++i) {
    f.ClickPlus(low);
    steps.push_back(low.CurrentNumber());
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 4, 8, 16, 32, 1}));
  f.ClickMinus(low);
  EXPECT_EQ(low.CurrentNumber(), 32);
  const struct {
    const char* typed;
    int shown;
  } typed[] = {{"12", 4}, {"0", 1}, {"64", 32}, {"8", 8}};
  for (const auto& c : typed) {
    f.TypeInto(*low.numberInputText, c.typed);
    EXPECT_EQ(low.CurrentNumber(), c.shown) << c.typed;
  }
  NumberSpinner& up = *d->upperSpinner();
  // The upper number steps by one and wraps both ways: 32 to 1, back to 32, then 31, which is
  // confirmed. The lower number is still the 8 typed by the last case above.
  f.TypeInto(*up.numberInputText, "32");
  f.ClickPlus(up);
  EXPECT_EQ(up.CurrentNumber(), 1);
  f.ClickMinus(up);
  EXPECT_EQ(up.CurrentNumber(), 32);
  f.ClickMinus(up);
  f.Confirm(*d);
  EXPECT_EQ(upper, 31);
  EXPECT_EQ(lower, 8);
}

// A held button stops at the maximum, unlike a single click, which wraps from 32 to 1. Starting at
// 30 leaves only two steps before the limit, so a hold that wrapped would end on another number.
TEST_F(MeasureDialogsTest, HoldingPlusOnTheUpperNumberStopsAtThirtyTwo) {
  auto* d = TimeSignatureDialog::Create({}, 30, 4);
  f.Open();
  const auto c = dialog_test::DialogFixture::Centre(*d->upperSpinner()->plusButton);
  // The button is pressed, time runs on with it down, and only then is it released. An ordinary
  // click would not trigger the repeat.
  f.w.ui.MoveMouse(c.x, c.y);
  f.w.ui.Press();
  f.w.StepFor(1.5f);
  f.w.ui.Release();
  EXPECT_EQ(d->upperSpinner()->CurrentNumber(), 32);
}

// Stepping jumps over 0 in both directions, from 1 to -1 and back, but a typed 0 is accepted. At
// the ends it wraps from 12 to -12 and from -12 to 12, and one more minus click gives the
// confirmed 11.
TEST_F(MeasureDialogsTest, TransposeButtonsSkipZeroAndTheKeysFollowEveryCount) {
  TransposeDialog* d = nullptr;
  int semitones = 0;
  const KeySignature cMajor(KeySignatureMode::Major, 0);
  d = TransposeDialog::Create(cMajor, [&] { semitones = d->NSemitonesToTranspose(); });
  f.Open();
  NumberSpinner& spinner = *d->spinner();
  // Builds the expected label from C major, which has 0 fifths: the transposed major key followed
  // by the minor key with the same signature. For 3 semitones that is E flat major / C minor,
  // which is also checked below as plain text, so the helper is not the only evidence.
  auto keysFor = [](int count) {
    const int fifths = KeySignature::CalculateKeySignatureFifthsForTranspose(0, count);
    return KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KeySignature(KeySignatureMode::Major, fifths)) + " / " +
           KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KeySignature(KeySignatureMode::Minor, fifths));
  };
  EXPECT_EQ(spinner.CurrentNumber(), 1);
  EXPECT_EQ(d->keySignatureFullName->text(), keysFor(1));
  f.ClickMinus(spinner);
  EXPECT_EQ(spinner.CurrentNumber(), -1);
  EXPECT_EQ(d->keySignatureFullName->text(), keysFor(-1));
  f.ClickPlus(spinner);
  EXPECT_EQ(spinner.CurrentNumber(), 1);
  f.TypeInto(*spinner.numberInputText, "3");
  EXPECT_EQ(d->keySignatureFullName->text(), "E flat major / C minor");
  f.TypeInto(*spinner.numberInputText, "0");
  EXPECT_EQ(spinner.CurrentNumber(), 0) << "0 can be typed";
  f.TypeInto(*spinner.numberInputText, "12");
  f.ClickPlus(spinner);
  EXPECT_EQ(spinner.CurrentNumber(), -12);
  EXPECT_EQ(d->keySignatureFullName->text(), keysFor(-12));
  f.ClickMinus(spinner);
  EXPECT_EQ(spinner.CurrentNumber(), 12);
  f.ClickMinus(spinner);
  f.Confirm(*d);
  EXPECT_EQ(semitones, 11);
}

TEST_F(MeasureDialogsTest, TupletOpensOnTheTripletAndWrapsFromTheDupletToTheNonuplet) {
  TupletDialog* d = nullptr;
  TupletType chosen = TupletType::None;
  d = TupletDialog::Create([&] { chosen = d->Tuplet(); });
  f.Open();
  EXPECT_EQ(d->Tuplet(), TupletType::Triplet);
  EXPECT_EQ(d->spinner()->spinnerText->text(), "Triplet");
  // The duplet is the first entry, so the first minus click reaches it from the triplet and the
  // second wraps round to the last entry, the nonuplet.
  f.ClickMinus(*d->spinner());
  EXPECT_EQ(d->Tuplet(), TupletType::Duplet);
  f.ClickMinus(*d->spinner());
  EXPECT_EQ(d->spinner()->spinnerText->text(), "Nonuplet");
  f.Confirm(*d);
  EXPECT_EQ(chosen, TupletType::Nonuplet);
}

// Stepping cycles through treble, bass, alto and tenor. An uncommon start clef gets a place of its
// own in that cycle: soprano comes before treble, French violin between treble and bass. Starting
// on a common clef adds nothing, so five clicks from treble pass through four clefs and reach bass
// a second time.
TEST_F(MeasureDialogsTest, ClefStepsVisitTheCommonClefsAndTheStartClefOnly) {
  const struct {
    ClefType start;
    std::vector<std::string> shown;
  } cases[] = {
      {ClefType::Soprano, {"Soprano clef", "Treble clef", "Bass clef", "Alto clef", "Tenor clef", "Soprano clef"}},
      {ClefType::FrenchViolin, {"French violin clef", "Bass clef", "Alto clef", "Tenor clef", "Treble clef", "French violin clef"}},
      {ClefType::Treble, {"Treble clef", "Bass clef", "Alto clef", "Tenor clef", "Treble clef", "Bass clef"}},
  };
  for (const auto& c : cases) {
    auto* d = ClefDialog::Create({}, MeasureWith(c.start));
    f.Open();
    EXPECT_EQ(StepThrough(*d->clefTypeSpinner(), 5), c.shown) << EnumName(c.start);
    f.Cancel(*d);
    f.Close();
  }
}

TEST_F(MeasureDialogsTest, ClefDialogGivesTheClefAndOctaveAndItsPreviewFollows) {
  ClefDialog* d = nullptr;
  // The start values differ from the expected bass and -1, so a callback that never ran would be
  // noticed.
  ClefType clef = ClefType::None;
  int octave = 5;
  d = ClefDialog::Create(
      [&] {
        clef = d->Clef();
        octave = d->OctaveChange();
      },
      MeasureWith(ClefType::Treble));
  f.Open();
  NumberSpinner& octaves = *d->octaveChangeSpinner();
  EXPECT_EQ(octaves.numberInputText->text(), "No octave change");
  EXPECT_FALSE(octaves.numberInputText->interactable()) << "the text cannot be typed over";
  f.ClickMinus(octaves);
  EXPECT_EQ(octaves.numberInputText->text(), "One octave lower");
  f.ClickPlus(*d->clefTypeSpinner());
  // Both the preview and its measure are dereferenced next, so the test has to stop here if either
  // is absent.
  ASSERT_TRUE(d->sheetPreview && d->sheetPreview->Measure);
  EXPECT_EQ(d->sheetPreview->Measure->Clef, Clef(ClefType::Bass, -1));
  // Still 3/4 from the measure passed in: the dialog changes the clef in the preview and leaves
  // the time signature alone.
  EXPECT_EQ(d->sheetPreview->Measure->TimeSignature, TimeSignature(3, 4));
  f.Confirm(*d);
  EXPECT_EQ(clef, ClefType::Bass);
  EXPECT_EQ(octave, -1);
}

// Opens at three flats in minor, which is C minor. A plus click adds one fifth, -3 to -2, giving G
// minor. Changing the mode keeps the fifths, so the name becomes B flat major, the key with the
// same two flats, and not G major.
TEST_F(MeasureDialogsTest, KeySignatureShowsItsNameFollowsBothSpinnersAndRemembersTheTransposeSwitch) {
  KeySignatureDialog* d = nullptr;
  KeySignatureMode mode = KeySignatureMode::Major;
  int fifths = 0;
  bool transpose = true;
  d = KeySignatureDialog::Create(
      [&] {
        mode = d->Mode();
        fifths = d->Fifths();
        transpose = d->DoTranspose();
      },
      MeasureWith(ClefType::Treble, KeySignature(KeySignatureMode::Minor, -3)));
  f.Open();
  NumberSpinner& spinner = *d->fifthsSpinner();
  EXPECT_EQ(d->keySignatureFullName->text(), "C minor");
  EXPECT_EQ(spinner.numberInputText->text(), "3 flats");
  EXPECT_FALSE(spinner.plusButton->activeSelf()) << "arrows stand in for plus and minus";
  EXPECT_TRUE(d->transposeToggle->isOn());
  f.ClickPlus(spinner);
  EXPECT_EQ(d->keySignatureFullName->text(), "G minor");
  f.ClickPlus(*d->modeSpinner());
  EXPECT_EQ(d->keySignatureFullName->text(), "B flat major");
  EXPECT_EQ(d->sheetPreview->Measure->KeySignature, KeySignature(KeySignatureMode::Major, -2));
  f.Click(*d->transposeToggle);
  f.Confirm(*d);
  f.Close();
  EXPECT_EQ(mode, KeySignatureMode::Major);
  EXPECT_EQ(fifths, -2);
  EXPECT_FALSE(transpose);

  // A new dialog with a different measure still opens with the switch off, because the state is
  // kept in the static and not in the closed dialog.
  auto* next = KeySignatureDialog::Create({}, MeasureWith(ClefType::Treble));
  f.Open();
  EXPECT_FALSE(next->transposeToggle->isOn()) << "the switch keeps its last state for the run";
}

// Covers the singular forms at -1 and 1 and the separate text for 0. The number is set directly,
// so the text must also follow a change that comes from code and not from a click.
TEST_F(MeasureDialogsTest, FifthsReadAsCountsOfSharpsOrFlats) {
  auto* d = KeySignatureDialog::Create({}, MeasureWith(ClefType::Treble));
  f.Open();
  const struct {
    int fifths;
    const char* text;
  } cases[] = {{-7, "7 flats"}, {-3, "3 flats"}, {-1, "1 flat"}, {0, "No sharps or flats"}, {1, "1 sharp"}, {2, "2 sharps"}};
  for (const auto& c : cases) {
    d->fifthsSpinner()->SetCurrentNumber(c.fifths);
    EXPECT_EQ(d->fifthsSpinner()->numberInputText->text(), c.text);
  }
}

TEST_F(MeasureDialogsTest, CancellingRunsNothingOfTheCaller) {
  const Measure measure = MeasureWith(ClefType::Alto);
  int runs = 0;
  const Dialog::Action count = [&] { ++runs; };
  // Each dialog is wrapped in a function and not built here, so it is created only when its turn
  // comes, after the previous one has closed.
  const std::vector<std::function<Dialog*()>> factories = {
      [&] { return AddMeasuresDialog::Create(count); },
      [&] { return ClefDialog::Create(count, measure); },
      [&] { return KeySignatureDialog::Create(count, measure); },
      [&] { return TempoDialog::Create(count, 100); },
      [&] { return TimeSignatureDialog::Create(count, 4, 4); },
      [&] { return TransposeDialog::Create(KeySignature(), count); },
      [&] { return TupletDialog::Create(count); },
  };
  for (size_t i = 0; i < factories.size(); ++i) {
    Dialog* d = factories[i]();
    f.Open();
    // Even indices use the cancel button and odd ones a click outside, so both ways of leaving are
    // covered, though each dialog is tried with just one of them.
    if (i % 2 == 0) f.Cancel(*d);
    else f.ClickOutside();
    f.Close();
  }
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(AddMeasuresDialog::measuresCountToAdd_DefaultValue, 1);
}

}  // namespace
