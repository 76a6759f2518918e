/*
 * Checks the instrument helpers, the dialog that swaps a part's instrument, and the row that
 * switches a score part's sound and visibility. The first tests call the extension functions
 * directly on enum values, including values cast from outside the enum. The localisation tests
 * need a loaded language, so their fixture loads one and unloads it again. The dialog tests drive
 * the real dialog through simulated clicks: a fixture creates it, callbacks record what was
 * confirmed or cancelled, and assertions read those records or the rows on screen.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "editing/dialogs/NoteColorsPresetLocalizedExtensions.h"
#include "editing/dialogs/instruments/ChangeInstrumentDialog.h"
#include "editing/dialogs/instruments/InstrumentExtensions.h"
#include "editing/dialogs/instruments/InstrumentFamilyLocalizedExtensions.h"
#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/InstrumentsLocalizedExtensions.h"
#include "editing/dialogs/instruments/LibraryInstrumentView.h"
#include "editing/dialogs/instruments/ScoreInstrumentView.h"
#include "editing/dialogs/instruments/SolfegeVoiceTypeLocalizedExtensions.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "framework/UnknownEnumValueException.h"
#include "framework/ui/AwesomeToggle.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

// Values 0 to 127 map to family value / 8, so 7 / 8 = 0 is still Piano, 8 / 8 = 1 starts the next
// family and 127 / 8 = 15 is the last group. 128 and 129 share an extra family of their own, and
// values beyond either end, here 130 and -1, fall back to Piano instead of throwing.
TEST(InstrumentExtensionsTest, FamiliesFollowTheGeneralMidiGroupsOfEight) {
  const struct {
    int value;
    InstrumentFamily family;
  } cases[] = {{0, InstrumentFamily::Piano},       {7, InstrumentFamily::Piano},        {8, InstrumentFamily::ChromaticPercussion},
               {127, InstrumentFamily::SoundEffects}, {128, InstrumentFamily::Brevanta}, {129, InstrumentFamily::Brevanta},
               {130, InstrumentFamily::Piano},     {-1, InstrumentFamily::Piano}};
  for (const auto& c : cases) EXPECT_EQ(InstrumentExtensions::ToInstrumentFamily(static_cast<Instrument>(c.value)), c.family) << c.value;
}

// The short list is 0 to 79 (80 values), 104 to 111 (8 values), then 128 and 129, which makes 90.
// Comparing whole vectors also fixes the order, so a reordered list fails even when its contents
// are right.
TEST(InstrumentExtensionsTest, TheLibraryOffersNinetyInstrumentsAndNeverTheGunshot) {
  std::vector<int> expected;
  for (int v = 0; v <= 79; ++v) expected.push_back(v);
  for (int v = 104; v <= 111; ++v) expected.push_back(v);
  expected.push_back(128);
  expected.push_back(129);
  std::vector<int> offered;
  for (Instrument i : InstrumentExtensions::LibraryInstruments(false)) offered.push_back(static_cast<int>(i));
  EXPECT_EQ(offered, expected);
  EXPECT_EQ(offered.size(), 90u);
  const auto all = InstrumentExtensions::LibraryInstruments(true);
  EXPECT_EQ(all.size(), 129u);
  EXPECT_EQ(std::count(all.begin(), all.end(), Instrument::Gunshot), 0);
}

// Sprites are looked up by family number: sixteen groups of eight plus the extra family give 17
// entries. The violin is 40, and 40 / 8 = 5 picks Sprites[5], while the drums belong to the extra
// family at index 16.
TEST(InstrumentExtensionsTest, EveryFamilyHasAPictureOfItsOwn) {
  auto sprites = InstrumentFamilySprites::Drawn(32);
  ASSERT_EQ(sprites->Sprites.size(), 17u);
  // A set of pointers collapses duplicates, so two families sharing one sprite would bring the
  // size below 17.
  std::set<const engine::Sprite*> distinct;
  for (const auto& entry : sprites->Sprites) distinct.insert(entry.Sprite.get());
  EXPECT_EQ(distinct.size(), 17u);
  EXPECT_EQ(sprites->GetInstrumentSprite(Instrument::Drums), sprites->Sprites[16].Sprite);
  EXPECT_EQ(sprites->GetInstrumentSprite(Instrument::Violin), sprites->Sprites[5].Sprite);
  InstrumentFamilySprites partial;
  // Only indices 0 to 2 exist now, so the violin's index 5 must throw and not read past the end.
  partial.Sprites.resize(3);
  EXPECT_THROW((void)partial.GetInstrumentSprite(Instrument::Violin), std::out_of_range);
}

class LocalizedNamesTest : public ::testing::Test {
 protected:
  // The fixture member is constructed before this body runs and destroyed after the destructor
  // body, so the engine is there for both the load and the unload. The language is static state,
  // which is why it has to be unloaded for later tests.
  LocalizedNamesTest() { Language::Load(LanguageZone::en_gb, true); }
  ~LocalizedNamesTest() override { Language::Unload(); }
  testing_support::EngineFixture fx;
};

TEST_F(LocalizedNamesTest, InstrumentsFamiliesVoicesAndPresetsHaveTheirTexts) {
  EXPECT_EQ(InstrumentsLocalizedExtensions::ToLocalizedName(Instrument::AcousticGrandPiano), "Acoustic Grand Piano");
  EXPECT_EQ(InstrumentsLocalizedExtensions::ToLocalizedName(Instrument::SolfegeVoice), "Solfège Voice");
  EXPECT_EQ(InstrumentFamilyLocalizedExtensions::ToLocalizedName(InstrumentFamily::Brass), "Brass");
  EXPECT_EQ(SolfegeVoiceTypeLocalizedExtensions::ToLocalizedName(SolfegeVoiceType::DoReMiFaSolLaTi), "Do Re Mi … Ti");
  EXPECT_EQ(NoteColorsPresetLocalizedExtensions::ToLocalizedName(NoteColorsPreset::Brevanta), "Brevanta");
  EXPECT_EQ(NoteColorsPresetLocalizedExtensions::ToLocalizedName(NoteColorsPreset::Colorblind), "Colour-blind friendly");
  // Loading a second language replaces the texts in use, so the same calls now answer in Chinese.
  // The preset name that stays the same shows that it bypasses translation.
  Language::Load(LanguageZone::zh_cn);
  EXPECT_EQ(NoteColorsPresetLocalizedExtensions::ToLocalizedName(NoteColorsPreset::Brevanta), "Brevanta") << "never translated";
  EXPECT_EQ(NoteColorsPresetLocalizedExtensions::ToLocalizedName(NoteColorsPreset::Tubes), "管色");
  // The message is checked too, which EXPECT_THROW cannot do. FAIL is reached only when nothing
  // was thrown.
  try {
    (void)SolfegeVoiceTypeLocalizedExtensions::ToLocalizedName(static_cast<SolfegeVoiceType>(9));
    FAIL();
  } catch (const UnknownEnumValueException& e) {
    EXPECT_STREQ(e.what(), "Unknown SolfegeVoiceType 9");
  }
  EXPECT_THROW((void)NoteColorsPresetLocalizedExtensions::ToLocalizedName(static_cast<NoteColorsPreset>(4)), UnknownEnumValueException);
}

class ChangeInstrumentDialogTest : public ::testing::Test {
 protected:
  // Both callbacks only record. Keeping the instruments in a vector lets a test see a second or
  // unwanted report as well as a wrong one.
  ChangeInstrumentDialog* Open() {
    d = ChangeInstrumentDialog::Create([this](PartInstrumentType instrument) { chosen.push_back(instrument); }, [this] { ++cancels; });
    f.Open();
    return d;
  }
  // The rows in the order they stand on screen.
  std::vector<LibraryInstrumentView*> RowsOnScreen() const {
    // Walks the children of the content object in sibling order, which can differ from the
    // creation order in libraryInstrumentViews(). Children without the view component and inactive
    // rows are skipped.
    std::vector<LibraryInstrumentView*> rows;
    for (int i = 0; i < d->content->childCount(); ++i) {
      auto* row = d->content->GetChild(i).gameObject().GetComponent<LibraryInstrumentView>();
      if (row != nullptr && row->gameObject().activeSelf()) rows.push_back(row);
    }
    return rows;
  }

  dialog_test::DialogFixture f;
  ChangeInstrumentDialog* d = nullptr;
  std::vector<PartInstrumentType> chosen;
  int cancels = 0;
};

TEST_F(ChangeInstrumentDialogTest, ListsNinetyRowsWithTheSolfegeVoiceOnTopAndTheDrumsAtTheBottom) {
  Open();
  const auto rows = RowsOnScreen();
  ASSERT_EQ(rows.size(), 90u);
  EXPECT_EQ(rows.front()->Instrument, Instrument::SolfegeVoice);
  EXPECT_EQ(rows.back()->Instrument, Instrument::Drums);
  EXPECT_EQ(rows[1]->Instrument, Instrument::AcousticGrandPiano);
  // The solfège voice is created last, at index 89, yet stands first on screen, so a list index
  // must not be used as a screen position.
  EXPECT_EQ(d->libraryInstrumentViews()[89]->Instrument, Instrument::SolfegeVoice) << "list index is the order of creation";
  for (auto* row : rows) EXPECT_FALSE(InstrumentExtensions::IsSecondaryInstrument(row->Instrument));
  EXPECT_EQ(rows.front()->Name->text(), "Solfège Voice");
}

TEST_F(ChangeInstrumentDialogTest, ConfirmingWithoutAClickGivesTheGrandPiano) {
  Open();
  f.Confirm(*d);
  EXPECT_EQ(chosen, std::vector<PartInstrumentType>{PartInstrumentType::AcousticGrandPiano});
}

// Row 0 is the solfège voice and the programs follow from row 1, so row 3 is program 2, the
// electric grand piano. Clicking it must clear row 0, and the clicks with buttons 1 and 2 on rows
// 4 and 5 must neither select those rows nor move the selection.
TEST_F(ChangeInstrumentDialogTest, OnlyTheLastClickedRowStaysSelectedAndOtherButtonsSelectNothing) {
  Open();
  const auto rows = RowsOnScreen();
  f.Click(*rows[0]);
  f.Click(*rows[3]);
  f.ClickWith(rows[4]->gameObject(), 1);
  f.ClickWith(rows[5]->gameObject(), 2);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(rows[i]->Button->targetGraphic->color(), i == 3 ? InstrumentViewBase::SelectedColor : InstrumentViewBase::NormalColor) << i;
  }
  f.Confirm(*d);
  EXPECT_EQ(chosen, std::vector<PartInstrumentType>{PartInstrumentType::ElectricGrandPiano});
}

TEST_F(ChangeInstrumentDialogTest, CancellingReportsNoInstrument) {
  Open();
  f.Click(*RowsOnScreen()[2]);
  f.Cancel(*d);
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(cancels, 1);
}

TEST_F(ChangeInstrumentDialogTest, TheWidthFollowsTheScreensAspectRatio) {
  Open();
  auto* panel = dynamic_cast<engine::RectTransform*>(d->DialogTransform.get());
  const float height = panel->sizeDelta().y;
  const struct {
    float aspect;
    float width;
  } cases[] = {{0.5f, 485}, {1.0f, 485}, {1.3888889f, 617.5f}, {16.0f / 9.0f, 750}, {2.4f, 750}};
  for (const auto& c : cases) {
    // The event is raised directly and its first two values stay the same, so only the aspect can
    // cause a change in width.
    ScreenManager::ScreenSizeChanged.Invoke({1000, 1000, c.aspect});
    EXPECT_NEAR(panel->sizeDelta().x, c.width, 0.05f) << c.aspect;
  }
  EXPECT_EQ(panel->sizeDelta().y, height);
}

TEST(ScoreInstrumentViewTest, TheSwitchesWriteTheirPartAndForgetAnEarlierOne) {
  dialog_test::DialogFixture f;
  auto* row = engine::Templates::Instantiate(ScoreInstrumentView::TemplatePath)->GetComponent<ScoreInstrumentView>();
  auto first = std::make_shared<Part>();
  auto second = std::make_shared<Part>();
  second->IsVisible = false;
  int visibleEvents = 0, soundEvents = 0;
  // The counters are attached before the toggles are set up. Binding the second part flips the
  // visible toggle from on to off, yet each counter ends at 1, so setup itself raises no event and
  // only the two setter calls are counted.
  row->OnVisibleToggleValueChanged.Add([&] { ++visibleEvents; });
  row->OnUnmutedToggleValueChanged.Add([&] { ++soundEvents; });
  row->SetupToggles(first);
  EXPECT_TRUE(row->IsVisible());
  EXPECT_TRUE(row->IsUnmuted());
  row->SetupToggles(second);
  EXPECT_FALSE(row->IsVisible());
  row->SetIsUnmuted(false);
  row->SetIsVisible(true);
  EXPECT_FALSE(second->IsUnmuted);
  EXPECT_TRUE(second->IsVisible);
  EXPECT_TRUE(first->IsUnmuted) << "the earlier part is left alone";
  EXPECT_EQ(soundEvents, 1);
  EXPECT_EQ(visibleEvents, 1);
}

}  // namespace
