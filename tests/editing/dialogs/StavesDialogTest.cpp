/*
 * Drives the staves dialog by clicks and checks the score, the recorded changes, the selected row
 * and the enabled buttons. The dialog edits the score it is given at once and logs its structural
 * edits in changes(), which reach the caller through the confirm callback. The fixture keeps the
 * callbacks' results in confirmed and cancels, and its helpers look rows up in the dialog opened
 * last. Several tests also call the dialog's methods directly, to show that a limit holds even
 * without the disabled button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/dialogs/StavesDialog.h"
#include "editing/dialogs/instruments/ChangeInstrumentDialog.h"
#include "editing/dialogs/instruments/LibraryInstrumentView.h"
#include "editing/dialogs/instruments/ScoreInstrumentStaffView.h"
#include "editing/dialogs/instruments/ScoreInstrumentView.h"
#include "engine/core/GameObject.h"
#include "framework/ui/AwesomeToggle.h"
#include "score/Measure.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

// A score of the given instruments in editing shape: every staff has two measures; the first
// part has `firstPartStaves` staves.
ScorePtr ScoreOf(const std::vector<PartInstrumentType>& instruments, int firstPartStaves = 1) {
  // The list of instruments must not be empty, since front() is read unchecked. The first one
  // takes over the part the initialized score already has, and the others are appended in order.
  // Extra staves get a bass clef, so firstPartStaves = 3 gives treble, bass, bass; at 1 or less
  // the loop adds none.
  ScorePtr score = Score::GetInitializedScore();
  Measure reference;
  reference.Clef = Clef(ClefType::Treble, 0);
  score->Parts[0]->Instrument = instruments.front();
  score->AllStaves[0]->Measures = {Measure::GenerateEmptyMeasure(reference), Measure::GenerateEmptyMeasure(reference)};
  for (int i = 1; i < firstPartStaves; ++i) (void)score->AddStaff(StaffInfo{Clef(ClefType::Bass, 0), KeySignature()}, 0, -1);
  for (size_t i = 1; i < instruments.size(); ++i) (void)score->AddPart(instruments[i], -1);
  return score;
}

class StavesDialogTest : public ::testing::Test {
 protected:
  StavesDialog* Open(const ScorePtr& score, bool creation = false) {
    d = StavesDialog::Create(
        score, [this](const std::vector<PartOrStaffChange>& changes) { confirmed.push_back(changes); }, [this] { ++cancels; }, creation);
    f.Open();
    return d;
  }
  // add part, remove, up, down, change instrument, add staff: 1 for on.
  std::string Buttons() const {
    // For example, "010111" means add part off, remove on, up off, down on, change instrument on
    // and add staff on: the first of several parts is selected and still has room for a staff.
    std::string s;
    for (auto* b : {d->addInstrumentButton.get(), d->removeButton.get(), d->reorderUpButton.get(), d->reorderDownButton.get(),
                    d->changeInstrumentButton.get(), d->addStaffButton.get()}) {
      s += b->interactable() ? '1' : '0';
    }
    return s;
  }
  // The index is a position in the list, looked up anew on each call: after a move or a removal
  // the same number gives whichever part stands there now. It is not range-checked.
  ScoreInstrumentView& PartRow(int i) const { return *d->scoreInstrumentViews()[static_cast<size_t>(i)]; }
  // The part's own row, above its staff rows.
  engine::GameObject& PartHeader(int i) const { return PartRow(i).Button->targetGraphic->gameObject(); }
  ScoreInstrumentStaffView& StaffRow(int part, int staff) const { return *PartRow(part).Staves[static_cast<size_t>(staff)]; }
  // The library row of an instrument.
  LibraryInstrumentView& LibraryRow(Instrument instrument) const {
    for (auto* row : d->libraryInstrumentViews()) {
      if (row->Instrument == instrument) return *row;
    }
    throw std::logic_error("no such row");
  }
  std::vector<PartInstrumentType> Instruments(const Score& score) const {
    std::vector<PartInstrumentType> out;
    for (const auto& part : score.Parts) out.push_back(part->Instrument);
    return out;
  }

  dialog_test::DialogFixture f;
  StavesDialog* d = nullptr;
  std::vector<std::vector<PartOrStaffChange>> confirmed;
  int cancels = 0;
};

// With one of three parts muted, the sound switch for all parts starts off while the visibility
// one starts on. Setting those starting values must not run the switches' own action, which would
// mute the other two parts, so the flags are read after opening and again after confirming.
TEST_F(StavesDialogTest, OpeningSetsTheAllPartsSwitchesWithoutMutingOrHidingAnything) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin, PartInstrumentType::Flute});
  score->Parts[1]->IsUnmuted = false;
  Open(score);
  EXPECT_FALSE(d->unmutedToggleAllInstruments->isOn());
  EXPECT_TRUE(d->visibleToggleAllInstruments->isOn());
  EXPECT_TRUE(score->Parts[0]->IsUnmuted);
  EXPECT_TRUE(score->Parts[2]->IsUnmuted);
  EXPECT_EQ(Buttons(), "000000");
  f.Confirm(*d);
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_TRUE(confirmed[0].empty());
  EXPECT_FALSE(score->Parts[1]->IsUnmuted);
  EXPECT_TRUE(score->Parts[0]->IsUnmuted && score->Parts[2]->IsUnmuted && score->Parts[0]->IsVisible);
}

TEST_F(StavesDialogTest, TheOnlyPartCannotBeRemoved) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano});
  Open(score);
  f.Click(PartHeader(0));
  EXPECT_EQ(Buttons(), "000011");
  d->RemoveInstrument();
  f.Click(*d->removeButton);
  EXPECT_EQ(score->Parts.size(), 1u);
  EXPECT_TRUE(d->changes().empty());
}

// Four staves are the limit for a part. This one starts with treble, bass, bass, so a single click
// reaches it and the last digit turns to 0. With the part row selected the new staff goes to the
// end, which is why row 3 reads as a treble clef.
TEST_F(StavesDialogTest, FourStavesSwitchAddStaffOffForThePartAndEachStaff) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin}, 3);
  Open(score);
  f.Click(PartHeader(0));
  EXPECT_EQ(Buttons(), "010111");
  f.Click(*d->addStaffButton);
  EXPECT_EQ(score->Parts[0]->Staves.size(), 4u);
  EXPECT_EQ(d->selectedInstrumentView(), &PartRow(0)) << "the part row stays selected";
  EXPECT_EQ(Buttons(), "010110") << "and the buttons follow it";
  for (int j = 0; j < 4; ++j) {
    f.Click(StaffRow(0, j));
    EXPECT_FALSE(d->addStaffButton->interactable()) << j;
  }
  d->AddNewStaff();
  EXPECT_EQ(score->Parts[0]->Staves.size(), 4u);
  EXPECT_EQ(StaffRow(0, 3).Name->text(), "Treble clef");
}

// With a staff row selected the new staff goes right below it: treble, bass becomes treble, new
// treble, bass. The recorded staff index is 1, the place of the new staff and not of the selected
// one.
TEST_F(StavesDialogTest, AddingAStaffAfterAStaffRowKeepsThatRowSelected) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano}, 2);
  Open(score);
  f.Click(StaffRow(0, 0));
  f.Click(*d->addStaffButton);
  ASSERT_EQ(PartRow(0).Staves.size(), 3u);
  EXPECT_EQ(d->selectedInstrumentView(), &StaffRow(0, 0));
  EXPECT_EQ(StaffRow(0, 1).Name->text(), "Treble clef");
  EXPECT_EQ(StaffRow(0, 2).Name->text(), "Bass clef");
  EXPECT_EQ(d->changes().back().StaffIndexInPart, 1);
  f.Click(StaffRow(0, 2));
  EXPECT_EQ(StaffRow(0, 2).GetIndexInParent(), 2);
  // The last of several staves can go up but not down, and the instrument belongs to the part, so
  // changing it is off for a staff row.
  EXPECT_EQ(Buttons(), "011001");
}

// The selection stays at the removed index if a part is there, else it falls back by one. Of
// piano, violin, flute, cello, removing index 1 selects the flute, now at 1; removing index 2, the
// cello, leaves two parts and selects 1 again.
TEST_F(StavesDialogTest, RemovingAPartSelectsThePartInItsPlaceOrTheNewLastOne) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin, PartInstrumentType::Flute,
                            PartInstrumentType::Cello});
  Open(score);
  f.Click(PartHeader(1));
  f.Click(*d->removeButton);
  EXPECT_EQ(Instruments(*score), (std::vector<PartInstrumentType>{PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Flute,
                                                                  PartInstrumentType::Cello}));
  EXPECT_EQ(d->selectedInstrumentView(), &PartRow(1));
  EXPECT_EQ(PartRow(1).Instrument, Instrument::Flute);
  f.Click(PartHeader(2));
  f.Click(*d->removeButton);
  EXPECT_EQ(d->selectedInstrumentView(), &PartRow(1));
  EXPECT_EQ(Buttons(), "011011");
  EXPECT_EQ(d->changes().size(), 2u);
  // The index counts at the time of the removal: the cello is logged as 2 though it began at 3, so
  // the changes only make sense when read in order.
  EXPECT_EQ(d->changes()[1].PartIndex, 2);
}

TEST_F(StavesDialogTest, RemovingTheLastOfTwoStavesSelectsTheFirst) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano}, 2);
  Open(score);
  f.Click(StaffRow(0, 1));
  EXPECT_EQ(Buttons(), "011001");
  f.Click(*d->removeButton);
  ASSERT_EQ(PartRow(0).Staves.size(), 1u);
  EXPECT_EQ(score->Parts[0]->Staves.size(), 1u);
  EXPECT_EQ(d->selectedInstrumentView(), &StaffRow(0, 0));
  EXPECT_EQ(Buttons(), "000001") << "the last staff cannot go";
  // The same method removes a staff or a part, depending on the selected row, and refuses the last
  // of either.
  d->RemoveInstrument();
  EXPECT_EQ(score->Parts[0]->Staves.size(), 1u);
}

TEST_F(StavesDialogTest, MovingAPartUpTwiceRecordsBothStepsAndItsClickFollows) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin, PartInstrumentType::Flute});
  Open(score);
  ScoreInstrumentView* flute = &PartRow(2);
  f.Click(PartHeader(2));
  EXPECT_EQ(Buttons(), "011011");
  f.Click(*d->reorderUpButton);
  f.Click(*d->reorderUpButton);
  ASSERT_EQ(d->changes().size(), 2u);
  // Each step is logged by itself, 2 to 1 and then 1 to 0, rather than merged into one move from 2
  // to 0.
  EXPECT_EQ(d->changes()[0].PartIndex, 2);
  EXPECT_EQ(d->changes()[1].PartIndex, 1);
  auto newIndex = [](const PartOrStaffChange& c) { return dynamic_cast<const PartOrStaffChange::ReorderInfo<Part>&>(*c.ChangeInfo).NewIndex; };
  EXPECT_EQ(newIndex(d->changes()[0]), 1);
  EXPECT_EQ(newIndex(d->changes()[1]), 0);
  EXPECT_EQ(&PartRow(0), flute);
  EXPECT_EQ(Buttons(), "010111") << "the first part cannot go up";
  d->MoveUpInstrument();
  EXPECT_EQ(d->changes().size(), 2u);
  // Selecting another row and coming back shows that a click on the moved row selects it at its
  // new place, with the buttons of a first part.
  f.Click(PartHeader(1));
  f.Click(PartHeader(0));
  EXPECT_EQ(d->selectedInstrumentView(), flute);
  EXPECT_EQ(Buttons(), "010111");
  f.Click(PartHeader(2));
  EXPECT_EQ(Buttons(), "011011") << "the last part cannot go down";
  d->MoveDownInstrument();
  EXPECT_EQ(Instruments(*score), (std::vector<PartInstrumentType>{PartInstrumentType::Flute, PartInstrumentType::AcousticGrandPiano,
                                                                  PartInstrumentType::Violin}));
}

TEST_F(StavesDialogTest, MovingStavesRecordsTheirStepsInThePart) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano}, 2);
  Open(score);
  f.Click(StaffRow(0, 1));
  f.Click(*d->reorderUpButton);
  EXPECT_EQ(StaffRow(0, 0).Name->text(), "Bass clef");
  EXPECT_EQ(score->Parts[0]->Staves[0]->Measures[0]->Clef.ClefType, ClefType::Bass);
  EXPECT_EQ(d->selectedInstrumentView(), &StaffRow(0, 0));
  f.Click(*d->reorderDownButton);
  EXPECT_EQ(StaffRow(0, 1).Name->text(), "Bass clef");
  // Going up and back down restores the order, yet both steps stay in the list; they do not cancel
  // out.
  EXPECT_EQ(d->changes().size(), 2u);
  EXPECT_EQ(d->changes()[0].StaffIndexInPart, 1);
}

TEST_F(StavesDialogTest, ConfirmNeedsAPartThatIsBothShownAndHeard) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin});
  Open(score);
  EXPECT_TRUE(d->ConfirmButton->interactable());
  f.Click(*d->unmutedToggleAllInstruments);
  EXPECT_FALSE(score->Parts[0]->IsUnmuted || score->Parts[1]->IsUnmuted);
  EXPECT_FALSE(d->ConfirmButton->interactable());
  EXPECT_EQ(d->confirmButtonText->color(), StavesDialog::DisabledLabelColor);
  // The violin is now shown and heard, which is enough. Hiding all parts next leaves it heard but
  // hidden, and that no longer counts.
  f.Click(*PartRow(1).soundToggle);
  EXPECT_TRUE(d->ConfirmButton->interactable());
  f.Click(*d->visibleToggleAllInstruments);
  EXPECT_FALSE(d->ConfirmButton->interactable());
  f.Confirm(*d);
  EXPECT_TRUE(confirmed.empty()) << "an unusable confirm does nothing";
  // A new part is shown and heard.
  f.Click(LibraryRow(Instrument::AcousticGrandPiano));
  f.Click(*d->addInstrumentButton);
  EXPECT_TRUE(d->ConfirmButton->interactable());
  EXPECT_NE(d->confirmButtonText->color(), StavesDialog::DisabledLabelColor);
}

// A new piano part comes with two staves, the second in bass clef, and the same instrument may be
// added again: two clicks make parts 1 and 2 and log two changes. Because the library row stays
// selected, the add button can be clicked repeatedly.
TEST_F(StavesDialogTest, AddingAPartAppendsItAndKeepsTheLibraryRowSelected) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano});
  Open(score);
  f.Click(LibraryRow(Instrument::BrightAcousticPiano));
  EXPECT_EQ(Buttons(), "100000");
  f.Click(*d->addInstrumentButton);
  f.Click(*d->addInstrumentButton);
  ASSERT_EQ(score->Parts.size(), 3u);
  EXPECT_EQ(PartRow(2).Instrument, Instrument::BrightAcousticPiano);
  ASSERT_EQ(PartRow(2).Staves.size(), 2u);
  EXPECT_EQ(StaffRow(2, 1).Name->text(), "Bass clef");
  EXPECT_EQ(d->selectedInstrumentView(), &LibraryRow(Instrument::BrightAcousticPiano));
  EXPECT_EQ(d->changes().size(), 2u);
  EXPECT_EQ(d->changes()[0].ChangeType, PartOrStaffChangeType::AddPart);
  f.Confirm(*d);
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].size(), 2u);
}

TEST_F(StavesDialogTest, ChangingTheInstrumentRenamesThePartAndClearsTheSelection) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin});
  Open(score);
  f.Click(PartHeader(1));
  f.Click(*d->changeInstrumentButton);
  // The picker is a dialog of its own and needs its own opening wait. The test gets no pointer to
  // it from the click, so it is found by type.
  f.Open();
  auto* picker = engine::GameObject::FindObjectOfType<ChangeInstrumentDialog>();
  ASSERT_NE(picker, nullptr);
  f.Click(*picker->libraryInstrumentViews()[3]);  // the electric grand piano
  f.Confirm(*picker);
  f.Close();
  EXPECT_EQ(score->Parts[1]->Instrument, PartInstrumentType::HonkyTonkPiano);
  EXPECT_EQ(PartRow(1).Name->text(), "Honky-tonk Piano");
  EXPECT_EQ(d->selectedInstrumentView(), nullptr);
  EXPECT_EQ(Buttons(), "000000");
  EXPECT_EQ(d->changes().back().ChangeType, PartOrStaffChangeType::ChangeInstrument);
}

TEST_F(StavesDialogTest, CancellingLeavesTheOpenScoreUntouched) {
  ScorePtr open = ScoreOf({PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin});
  // The dialog edits its score directly, so keeping the original is up to the caller, who hands
  // over a copy. This works only if the copy has parts of its own; with shared ones, the flags
  // switched below would show up in open too.
  auto copy = std::make_shared<Score>(*open);
  Open(copy);
  f.Click(*d->visibleToggleAllInstruments);
  f.Click(*PartRow(0).soundToggle);
  f.Click(PartHeader(1));
  f.Click(*d->removeButton);
  f.Cancel(*d);
  EXPECT_TRUE(confirmed.empty());
  EXPECT_EQ(cancels, 1);
  ASSERT_EQ(open->Parts.size(), 2u);
  for (const auto& part : open->Parts) EXPECT_TRUE(part->IsVisible && part->IsUnmuted);
}

TEST_F(StavesDialogTest, InCreationModeStaffRowsShowDefaultClefsAndOfferNothing) {
  ScorePtr score = Score::GetInitializedScore();
  // The staff is pushed straight into the part, so the score's list of all staves has to be
  // refreshed by hand.
  score->Parts[0]->Staves.push_back(std::make_shared<Staff>());
  score->UpdateAllStavesList();
  Open(score, true);
  EXPECT_EQ(StaffRow(0, 0).Name->text(), "Treble clef");
  EXPECT_EQ(StaffRow(0, 1).Name->text(), "Bass clef");
  f.Click(StaffRow(0, 1));
  EXPECT_EQ(d->selectedInstrumentView(), &StaffRow(0, 1));
  EXPECT_EQ(Buttons(), "000000");
  f.Click(PartHeader(0));
  EXPECT_EQ(Buttons(), "000010") << "parts only: no staff is added in creation mode";
}

TEST_F(StavesDialogTest, RightAndMiddleClicksSelectNothing) {
  ScorePtr score = ScoreOf({PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin});
  Open(score);
  f.ClickWith(PartHeader(1), 1);
  f.ClickWith(LibraryRow(Instrument::Violin).gameObject(), 2);
  f.ClickWith(StaffRow(0, 0).gameObject(), 1);
  EXPECT_EQ(d->selectedInstrumentView(), nullptr);
  EXPECT_EQ(Buttons(), "000000");
}

}  // namespace

// The header's all-parts switches stand over the rows' switches, with the list's scrollbar hidden
// (few parts) and shown (many).
TEST_F(StavesDialogTest, TheHeaderSwitchesStandOverTheirColumns) {
  // Only x is compared, so rows scrolled out of view in the long list count as well. Each pass
  // replaces d, so the first dialog is closed and its animation run out before the next one opens.
  for (const int parts : {2, 12}) {
    SCOPED_TRACE(std::to_string(parts) + " parts");
    std::vector<PartInstrumentType> instruments(static_cast<size_t>(parts), PartInstrumentType::Violin);
    Open(ScoreOf(instruments));
    f.Step(3);
    const float sound = dialog_test::DialogFixture::Centre(d->unmutedToggleAllInstruments->gameObject()).x;
    const float visible = dialog_test::DialogFixture::Centre(d->visibleToggleAllInstruments->gameObject()).x;
    for (int i = 0; i < parts; ++i) {
      EXPECT_NEAR(dialog_test::DialogFixture::Centre(PartRow(i).soundToggle->gameObject()).x, sound, 1.0f) << "part " << i;
      EXPECT_NEAR(dialog_test::DialogFixture::Centre(PartRow(i).visibleToggle->gameObject()).x, visible, 1.0f) << "part " << i;
    }
    d->Close();
    f.Close();
  }
}
