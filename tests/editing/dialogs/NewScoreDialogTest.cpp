/*
 * Exercises the dialog that collects the settings for a new score, from its defaults to the values
 * it hands over. The fixture opens it with some configuration data and stores each confirmed
 * result, so a test compares the data that went in with the data that came out. The colour and
 * instrument choices are made in further dialogs opened on top of it; tests find those in the
 * scene, operate them, close them, and then confirm the outer dialog. Results accumulate over one
 * test, even when the dialog is opened twice.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editing/dialogs/ChooseColorDialog.h"
#include "editing/dialogs/HexColorText.h"
#include "editing/dialogs/NewScoreDialog.h"
#include "editing/dialogs/StavesDialog.h"
#include "editing/dialogs/instruments/LibraryInstrumentView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "framework/settings/NoteColors.h"
#include "score/projects/ScoreProjectManager.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

class NewScoreDialogTest : public ::testing::Test {
 protected:
  // Reopening points d at the new dialog but does not clear results, so a second confirmation in
  // the same test is found at results[1].
  NewScoreDialog* Open(const ScoreConfigData& data = {}) {
    d = NewScoreDialog::Create(data, [this](const ScoreConfigData& made) { results.push_back(made); }, [this] { ++cancels; });
    f.Open();
    return d;
  }
  // Reaches dialogs that the one under test opens by itself and for which the test therefore holds
  // no pointer.
  template <class T>
  T* Find() const {
    return engine::GameObject::FindObjectOfType<T>();
  }
  const engine::GameObject* Focused() const { return engine::EventSystem::current()->currentSelectedGameObject(); }

  dialog_test::DialogFixture f;
  NewScoreDialog* d = nullptr;
  std::vector<ScoreConfigData> results;
  int cancels = 0;
};

// The listed violin and flute are ignored: the dialog starts with a single piano part on two
// staves. The remaining values are those of an otherwise untouched configuration.
TEST_F(NewScoreDialogTest, ConfirmingAtOnceGivesTheDefaultsAndAFreeNewScoreTitle) {
  ScoreConfigData data;
  data.Instruments = {PartInstrumentType::Violin, PartInstrumentType::Flute};
  Open(data);
  EXPECT_EQ(d->libraryInstrumentViews().size(), 1u) << "one piano part, whatever the data lists";
  EXPECT_EQ(d->score().Parts[0]->Staves.size(), 2u);
  f.Confirm(*d);
  ASSERT_EQ(results.size(), 1u);
  const ScoreConfigData& made = results[0];
  EXPECT_EQ(made.NumOfMeasures, 4);
  EXPECT_EQ(made.TimeSignature, TimeSignature(4, 4));
  EXPECT_EQ(made.Tempo, 100);
  EXPECT_EQ(made.PieceAuthor, "");
  EXPECT_EQ(made.HexColor, std::nullopt);
  EXPECT_EQ(made.Instruments, std::vector<PartInstrumentType>{PartInstrumentType::AcousticGrandPiano});
  EXPECT_EQ(made.Title, ScoreProjectManager::ConvertToValidProjectFolderName(""));
  EXPECT_EQ(made.Title, "New score");
}

// Tabs count as blank as well as spaces. Trimming comes before the check for an empty title,
// otherwise " \t " would be kept as a name.
TEST_F(NewScoreDialogTest, TitlesAndAuthorsAreTrimmedAndABlankTitleBecomesTheFreeName) {
  Open();
  f.TypeInto(*d->TrackTitleText, " \t ");
  f.TypeInto(*d->authorText, "  Clara  ");
  f.Confirm(*d);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Title, "New score");
  EXPECT_EQ(results[0].PieceAuthor, "Clara");
  f.Close();
  Open();
  f.TypeInto(*d->TrackTitleText, "  Ode to Joy ");
  f.Confirm(*d);
  EXPECT_EQ(results[1].Title, "Ode to Joy");
}

TEST_F(NewScoreDialogTest, TheSpinnersStartFromTheDataAndKeepTheirRanges) {
  ScoreConfigData data;
  data.NumOfMeasures = 7;
  data.TimeSignature = TimeSignature(3, 8);
  data.Tempo = 90;
  Open(data);
  // The spinners sit in the folded part, so it has to be opened, laid out for some frames and
  // scrolled before simulated clicks can reach them.
  f.Click(*d->expandButton);
  f.Step(10);
  d->scrollRect->set_verticalNormalizedPosition(0);  // the spinners at the bottom in view
  f.Step(10);
  EXPECT_EQ(d->measuresSpinner()->CurrentNumber(), 7);
  EXPECT_EQ(d->upperSpinner()->CurrentNumber(), 3);
  EXPECT_EQ(d->lowerSpinner()->CurrentNumber(), 8);
  EXPECT_EQ(d->tempoSpinner()->CurrentNumber(), 90);
  // Typed values are corrected to the ranges: 80 measures become 50, tempo 600 becomes 500, and
  // the lower number 12, no power of two, becomes 4. With the upper number stepped from 3 to 4,
  // the result is 4/4.
  f.TypeInto(*d->measuresSpinner()->numberInputText, "80");
  f.TypeInto(*d->lowerSpinner()->numberInputText, "12");
  f.TypeInto(*d->tempoSpinner()->numberInputText, "600");
  f.ClickPlus(*d->upperSpinner());
  f.Confirm(*d);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].NumOfMeasures, 50);
  EXPECT_EQ(results[0].TimeSignature, TimeSignature(4, 4));
  EXPECT_EQ(results[0].Tempo, 500);
}

TEST_F(NewScoreDialogTest, TheAdvancedSettingsFoldOutAndBack) {
  Open();
  EXPECT_FALSE(d->isExpanded());
  EXPECT_FALSE(d->expandedOptionsObject->activeSelf());
  EXPECT_EQ(d->expandButtonText->text(), "More settings");
  f.Click(*d->expandButton);
  EXPECT_TRUE(d->expandedOptionsObject->activeSelf());
  EXPECT_EQ(d->expandButtonText->text(), "Fewer settings");
  f.Step(10);
  EXPECT_EQ(d->scrollRect->verticalNormalizedPosition(), 1) << "pinned to the top";
  f.Click(*d->expandButton);
  EXPECT_FALSE(d->expandedOptionsObject->activeSelf());
}

TEST_F(NewScoreDialogTest, APickedTagColourComesBackAsUpperCaseHexAndNoColourAsNone) {
  Open();
  f.Click(*d->expandButton);
  f.Step(2);
  f.Click(*d->tagButton);
  f.Open();
  auto* picker = Find<ChooseColorDialog>();
  ASSERT_NE(picker, nullptr);
  // Entry 0 stands for no colour, which shifts the palette by one: entry 5 is Colors()[4].
  f.Click(*picker->Entry(5));
  f.Confirm(*picker);
  f.Close();
  EXPECT_FALSE(d->crossImage->gameObject().activeSelf());
  f.Confirm(*d);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].HexColor.has_value());
  EXPECT_EQ(*results[0].HexColor, *HexColorText::Format(NoteColors::Colors()[4]));
  // Finds any lower-case hex digit; npos means there is none.
  EXPECT_EQ(results[0].HexColor->find_first_of("abcdef"), std::string::npos);
}

// Two fields take part, the title at index 0 and the author at index 1. A click on a field must
// update that index too, or the next Tab would continue from the old place and not from the
// clicked field.
TEST_F(NewScoreDialogTest, TabCyclesTheFocusFromWhereverItIs) {
  Open();
  EXPECT_EQ(Focused(), &d->TrackTitleText->gameObject());
  f.Key(engine::KeyCode::Tab);
  EXPECT_EQ(Focused(), &d->authorText->gameObject());
  f.Key(engine::KeyCode::Tab);
  EXPECT_EQ(Focused(), &d->TrackTitleText->gameObject()) << "back to the first";
  f.Click(*d->authorText);
  EXPECT_EQ(d->currentFocusedObject(), 1);
  f.Key(engine::KeyCode::Tab);
  EXPECT_EQ(d->currentFocusedObject(), 0);
  EXPECT_EQ(Focused(), &d->TrackTitleText->gameObject());
}

// The first round adds a violin and cancels, which must leave the single piano part. The second
// adds it twice with one selection, showing that the row stays selected after adding, and
// confirming gives piano, violin, violin.
TEST_F(NewScoreDialogTest, TheStavesDialogChoosesTheInstrumentsOnlyWhenConfirmed) {
  Open();
  f.Click(*d->instrumentsButton);
  f.Open();
  auto* staves = Find<StavesDialog>();
  ASSERT_NE(staves, nullptr);
  f.Click(*staves->libraryInstrumentViews()[40]);  // the violin
  f.Click(*staves->addInstrumentButton);
  f.Cancel(*staves);
  f.Close();
  EXPECT_EQ(d->libraryInstrumentViews().size(), 1u);

  f.Click(*d->instrumentsButton);
  f.Open();
  // The first staves dialog has been closed, so the new one has to be looked up before its rows
  // are used.
  staves = Find<StavesDialog>();
  auto* violin = staves->libraryInstrumentViews()[40];
  EXPECT_EQ(violin->Instrument, Instrument::Violin);
  // Moving the row changes only its place on screen. Its index in the list stays 40, the order of
  // creation.
  staves->libraryInstrumentViews()[40]->transform().SetAsFirstSibling();  // within reach of the pointer
  f.Step(2);
  f.Click(*violin);
  f.Click(*staves->addInstrumentButton);
  f.Click(*staves->addInstrumentButton);
  f.Confirm(*staves);
  f.Close();
  ASSERT_EQ(d->libraryInstrumentViews().size(), 3u);
  EXPECT_EQ(d->libraryInstrumentViews()[2]->Name->text(), "Violin");
  f.Confirm(*d);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Instruments, (std::vector<PartInstrumentType>{PartInstrumentType::AcousticGrandPiano, PartInstrumentType::Violin,
                                                                     PartInstrumentType::Violin}));
}

TEST_F(NewScoreDialogTest, CancellingRunsOnlyTheCancel) {
  Open();
  // The typed title must not reach the caller through either callback; only the cancel counter
  // moves.
  f.TypeInto(*d->TrackTitleText, "Draft");
  f.Cancel(*d);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(cancels, 1);
}

}  // namespace
