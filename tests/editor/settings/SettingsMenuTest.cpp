/*
 * Drives the settings panel as a user would and checks what reaches the stored settings, the
 * screen and the settings file. Each test builds a fixture that first installs the active user
 * settings, then instantiates the panel from its template, swaps in the fake screen and steps some
 * frames so that the panel starts on those values. The tests then click buttons or set control
 * values and read the outcome back from the active settings, the labels, the colour tiles or the
 * fake's list of screen changes. The order in the fixture matters: settings before the panel,
 * screen before its start step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/EditingTemplates.h"
#include "editing/Notification.h"
#include "editing/dialogs/ChooseColorDialog.h"
#include "editing/dialogs/support/DialogTestSupport.h"
#include "editor/settings/SettingsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/screen/ScreenManager.h"
#include "framework/settings/NoteColors.h"
#include "framework/settings/UserSettings.h"
#include "framework/ui/AwesomeToggle.h"
#include "support/FaultInjectingFileLayer.h"

using namespace melodeck;

namespace {

// A screen with a fixed list of resolutions that records what is asked of it.
struct FakeScreen {
  // Sizes rise from first to last, so 1920x1080 is the largest, the one full screen must pick.
  // 1280x800 appears twice with different refresh rates to show that stepping treats both as one
  // entry.
  std::vector<engine::Resolution> list = {{800, 600, 60}, {1280, 800, 60}, {1280, 800, 75}, {1600, 900, 60}, {1920, 1080, 60}};
  int width = 1280, height = 800;
  bool full = false;
  // Each change in call order as width, height and full screen, so a test can check how many
  // changes were made as well as which.
  std::vector<std::tuple<int, int, bool>> sets;

  // The callbacks read the fields when they are called, not when the platform is built. A test can
  // therefore empty the list or alter the size later, and the panel meets the new values on its
  // next query.
  SettingsScreenPlatform Platform() {
    SettingsScreenPlatform p;
    p.resolutions = [this] { return list; };
    p.width = [this] { return width; };
    p.height = [this] { return height; };
    p.fullScreen = [this] { return full; };
    // Takes effect at once: the next width, height or full-screen query already returns the new
    // state.
    p.setResolution = [this](int w, int h, bool f) {
      sets.emplace_back(w, h, f);
      width = w;
      height = h;
      full = f;
    };
    return p;
  }
};

// The settings panel under a canvas, on default settings in English with a fake screen.
class SettingsFixture {
 public:
  // The stored callback edits the settings after they are installed and before the panel exists,
  // so the panel finds its changes as if they had been saved earlier. Passing false for defaults
  // gives a bare settings object whose language is not among those the panel offers.
  explicit SettingsFixture(const std::function<void(UserSettings&)>& stored = {}, bool defaults = true) {
    if (defaults) {
      UserSettings::Active = UserSettings::GetDefault();
      // Fixed to English because tests compare label texts such as "English" literally.
      UserSettings::Active->SetLanguage(LanguageZone::en_gb);
    } else {
      // Settings of no offered language, as a new settings object has.
      Language::Load(LanguageZone::en_gb, true);
      UserSettings::Active = std::make_shared<UserSettings>();
      UserSettings::Active->Name = UserSettings::DEFAULT_USER_NAME;
    }
    if (stored) stored(*UserSettings::Active);
    SettingsMenuController::RegisterTemplates();
    engine::GameObject::Create("Screen Manager")->AddComponent<ScreenManager>();
    engine::GameObject* panel = engine::Templates::Instantiate(SettingsMenuController::TemplatePath, &d.w.ui.canvas->transform());
    c = panel->GetComponent<SettingsMenuController>();
    // Before the panel's start step.
    c->screen = screen.Platform();
    // The panel's start step runs in these frames and fills the controls, so the tests begin with
    // labels and tiles in place.
    d.Step(3);
  }

  UserSettings& S() { return *UserSettings::Active; }
  // Tone counts from 0. Child 0 of a tile carries the colour image and child 1 the note name, and
  // the tests depend on that order in the template.
  engine::Color TileColour(int tone) {
    return c->NoteColorTiles()[static_cast<size_t>(tone)]->transform().GetChild(0).gameObject().GetComponent<engine::Image>()->color();
  }
  bool TileInteractable(int tone) { return c->NoteColorTiles()[static_cast<size_t>(tone)]->GetComponent<engine::Button>()->interactable(); }

  // Declared first, so the framework instances exist before the dialog fixture is built and are
  // destroyed after it.
  FrameworkInstances instances;
  dialog_test::DialogFixture d;
  FakeScreen screen;
  SettingsMenuController* c = nullptr;
};

}  // namespace

TEST(SettingsMenuTest, VolumeLabelsRoundHalvesToEven) {
  // 12.5 goes down to 12 and 37.5 up to 38, the even neighbour each time. The float 0.015f lies
  // just below 0.015, so 2% needs the product in float precision, where it becomes exactly 1.5; in
  // double precision it would stay below 1.5 and give 1%.
  const std::vector<std::pair<float, std::string>> cases = {
      {0.125f, "12%"}, {0.375f, "38%"}, {0.8f, "80%"}, {0.0f, "0%"}, {1.0f, "100%"}, {0.005f, "0%"}, {0.015f, "2%"}};
  for (const auto& [value, label] : cases) EXPECT_EQ(SettingsMenuController::VolumeLabel(value), label) << value;
}

TEST(SettingsMenuTest, TheControlsShowTheStoredSettingsAndChangeThemAtOnce) {
  SettingsFixture f([](UserSettings& s) {
    s.SetNotesVolume(0.375f);
    s.SetNoteNames(NoteNames::CDEFGAH);
  });
  EXPECT_EQ(f.c->notesVolumeLabel->text(), "38%");
  EXPECT_FLOAT_EQ(f.c->notesVolumeSlider->value(), 0.375f);
  EXPECT_EQ(f.c->languageLabel->text(), "English");
  EXPECT_EQ(f.c->resolutionsLabel->text(), "1280x800");
  EXPECT_EQ(f.c->noteNamesLabel->text(), Language::Get("c-d-e-h"));
  // Setting the value in code must reach the settings and the label without a further step, just
  // as dragging would.
  f.c->notesVolumeSlider->set_value(0.125f);
  EXPECT_FLOAT_EQ(f.S().NotesVolume(), 0.125f);
  EXPECT_EQ(f.c->notesVolumeLabel->text(), "12%");
  f.d.Click(*f.c->nextNoteNamesButton);
  EXPECT_EQ(f.S().NoteNames(), NoteNames::DoReMiFaSolLaSi);
  // The tiles carry note names, so changing the naming style has to rename them too.
  EXPECT_EQ(f.c->NoteColorTiles()[0]->transform().GetChild(1).gameObject().GetComponent<engine::Text>()->text(),
            f.S().GetLocalizedSemitoneNameOf(0, 0));
  f.c->zoomBarToggle->set_isOn(false);
  EXPECT_FALSE(f.S().IsZoomBarActive());
  f.c->batterySaverToggle->set_isOn(true);
  EXPECT_EQ(f.S().PerformanceMode(), PerformanceMode::BatterySaver);
}

TEST(SettingsMenuTest, ThePaletteArrowsSkipTheColourBlindPalette) {
  SettingsFixture f;
  ASSERT_EQ(f.S().NoteColorsPreset(), NoteColorsPreset::Brevanta);
  EXPECT_FALSE(f.c->resetNoteColorsButton->gameObject().activeSelf());
  EXPECT_FALSE(f.TileInteractable(0));
  // Brevanta is the first palette of the cycle, so a step back wraps to Custom, the only one here
  // with editable tiles and a reset button.
  f.d.Click(*f.c->previousNoteColorsPresetButton);
  EXPECT_EQ(f.S().NoteColorsPreset(), NoteColorsPreset::Custom);
  EXPECT_TRUE(f.c->resetNoteColorsButton->gameObject().activeSelf());
  EXPECT_TRUE(f.TileInteractable(0));
  f.d.Click(*f.c->nextNoteColorsPresetButton);
  EXPECT_EQ(f.S().NoteColorsPreset(), NoteColorsPreset::Brevanta);
  // Two steps from Brevanta reach Custom, and one more led back to Brevanta above. The cycle thus
  // has three palettes, with the colour-blind one left out.
  f.d.Click(*f.c->nextNoteColorsPresetButton);
  f.d.Click(*f.c->nextNoteColorsPresetButton);
  EXPECT_EQ(f.S().NoteColorsPreset(), NoteColorsPreset::Custom);
}

TEST(SettingsMenuTest, TheColourBlindSwitchChoosesItsPaletteAndHidesTheArrows) {
  SettingsFixture f;
  f.d.Click(*f.c->colorblindModeToggle);
  EXPECT_TRUE(f.S().ColorBlindMode());
  EXPECT_EQ(f.S().NoteColorsPreset(), NoteColorsPreset::Colorblind);
  EXPECT_FALSE(f.c->previousNoteColorsPresetButton->interactable());
  // The arrow is hidden by a fully transparent image while its object stays, so it must also stop
  // being interactable or an invisible button would take clicks.
  EXPECT_FLOAT_EQ(f.c->nextNoteColorsPresetButton->gameObject().GetComponent<engine::Image>()->color().a, 0.0f);
  f.d.Click(*f.c->colorblindModeToggle);
  EXPECT_FALSE(f.S().ColorBlindMode());
  EXPECT_EQ(f.S().NoteColorsPreset(), NoteColorsPreset::Brevanta);
  EXPECT_TRUE(f.c->previousNoteColorsPresetButton->interactable());
  EXPECT_FLOAT_EQ(f.c->nextNoteColorsPresetButton->gameObject().GetComponent<engine::Image>()->color().a, 1.0f);
}

TEST(SettingsMenuTest, OpeningThePanelKeepsAStoredPalette) {
  for (NoteColorsPreset stored : {NoteColorsPreset::Custom, NoteColorsPreset::Tubes}) {
    // The panel's start sets its controls from these settings; doing so must not write another
    // palette back.
    SettingsFixture f([stored](UserSettings& s) { s.SetNoteColorsPreset(stored); });
    EXPECT_EQ(f.S().NoteColorsPreset(), stored);
    EXPECT_EQ(f.TileInteractable(0), stored == NoteColorsPreset::Custom);
  }
  // A stored colour-blind flag is shown, its palette kept.
  SettingsFixture f([](UserSettings& s) {
    s.SetNoteColorsPreset(NoteColorsPreset::Colorblind);
    s.SetColorBlindMode(true);
  });
  EXPECT_TRUE(f.c->colorblindModeToggle->isOn());
  EXPECT_FALSE(f.c->nextNoteColorsPresetButton->interactable());
  EXPECT_EQ(f.S().NoteColorsPreset(), NoteColorsPreset::Colorblind);
  // Resetting the custom colours keeps it too.
  f.S().SetColorBlindMode(false);
  f.S().SetNoteColorsPreset(NoteColorsPreset::Custom);
  // The reset only opens a question. The colours are reset on confirmation, and the palette must
  // still be Custom afterwards.
  f.c->OnResetNoteColorsClick();
  f.d.Open();
  auto* question = engine::GameObject::FindObjectOfType<ConfirmationDialog>();
  ASSERT_NE(question, nullptr);
  f.d.Confirm(*question);
  f.d.Close();
  EXPECT_EQ(f.S().NoteColorsPreset(), NoteColorsPreset::Custom);
}

TEST(SettingsMenuTest, ACustomColourIsStoredForItsToneAndRepaintsOnlyItsTile) {
  SettingsFixture f([](UserSettings& s) { s.SetNoteColorsPreset(NoteColorsPreset::Custom); });
  // Taken before the click: tone 2 is the one to change, tone 1 the neighbour that must keep its
  // colour.
  const engine::Color before1 = f.TileColour(1), before2 = f.TileColour(2);
  f.d.Click(*f.c->NoteColorTiles()[2]);
  f.d.Open();
  auto* chooser = engine::GameObject::FindObjectOfType<ChooseColorDialog>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->title->text(), "Colour for " + f.S().GetLocalizedSemitoneNameOf(2, 0));
  // An entry whose colour is not the tile's.
  int pick = 0;
  while (pick < chooser->EntryCount() && NoteColors::Colors()[static_cast<size_t>(pick)] == before2) ++pick;
  // With the tile's old colour picked, the checks below would pass even if nothing had been
  // stored.
  f.d.Click(*chooser->Entry(pick));
  // Copied before confirming, because the dialog closes with the confirmation.
  const engine::Color chosen = *chooser->NewColor();
  f.d.Confirm(*chooser);
  f.d.Close();
  EXPECT_EQ(f.S().GetCustomNoteColor(2), chosen);
  EXPECT_EQ(f.TileColour(2), chosen);
  EXPECT_EQ(f.TileColour(1), before1);
}

TEST(SettingsMenuTest, AnUnknownStoredLanguageWrapsToTheFirstOrTheOneBeforeTheLast) {
  {
    // The inner block destroys this fixture before the next one replaces the active settings.
    SettingsFixture f({}, false);
    // The results match a lookup that gives -1 for an unknown language: one step on is index 0,
    // the first entry, and one step back is -2, which wraps to the last but one.
    f.c->ChangeLanguage(1);
    EXPECT_EQ(f.S().Language(), LanguageZone::de_de);
    EXPECT_EQ(Language::CurrentZone(), LanguageZone::de_de);
    EXPECT_EQ(f.c->languageLabel->text(), "Deutsch");
  }
  SettingsFixture f({}, false);
  f.c->ChangeLanguage(-1);
  EXPECT_EQ(f.S().Language(), LanguageZone::pt_pt);
  // Portuguese is an offered language, so this is an ordinary step back from a known entry.
  f.c->ChangeLanguage(-1);
  EXPECT_EQ(f.S().Language(), LanguageZone::en_gb);
  // The note names follow the language: the tiles are named again.
  f.c->ChangeLanguage(1);
  EXPECT_EQ(f.c->NoteColorTiles()[0]->transform().GetChild(1).gameObject().GetComponent<engine::Text>()->text(),
            f.S().GetLocalizedSemitoneNameOf(0, 0));
}

TEST(SettingsMenuTest, QuickResolutionStepsChangeTheScreenOnceAfterTheDelay) {
  SettingsFixture f;
  // The clicks are 0.1 s apart, so the delay has not run out when the label is checked, 0.3 s
  // after the first one.
  for (int i = 0; i < 3; ++i) {
    f.d.Click(*f.c->nextResolutionButton);
    f.d.w.StepFor(0.1f);
  }
  // 1280x800 is standard; the 75 Hz copy is dropped: three steps on is 800x600, wrapped.
  EXPECT_EQ(f.c->resolutionsLabel->text(), "800x600");
  EXPECT_TRUE(f.screen.sets.empty());
  f.d.w.StepFor(0.6f);
  // Only the final choice reaches the screen; the two sizes passed on the way are not applied.
  ASSERT_EQ(f.screen.sets.size(), 1u);
  EXPECT_EQ(f.screen.sets[0], std::make_tuple(800, 600, false));

  // From a size between two entries the first step goes to the larger one and stays there.
  f.screen.width = 1400;
  // Written straight to the fake, so the list of changes does not grow and the panel meets a size
  // that is not in its list.
  f.screen.height = 850;
  f.d.Click(*f.c->nextResolutionButton);
  f.d.Click(*f.c->nextResolutionButton);
  EXPECT_EQ(f.c->resolutionsLabel->text(), "1600x900");
  f.d.Click(*f.c->previousResolutionButton);
  EXPECT_EQ(f.c->resolutionsLabel->text(), "1280x800");
  // Three clicks again end in a single change, to the size the label shows last.
  f.d.w.StepFor(0.6f);
  ASSERT_EQ(f.screen.sets.size(), 2u);
  EXPECT_EQ(f.screen.sets[1], std::make_tuple(1280, 800, false));
}

TEST(SettingsMenuTest, FullScreenTakesTheLargestResolutionAndGivesTheWindowBack) {
  SettingsFixture f;
  f.d.Click(*f.c->fullscreenToggle);
  // Unlike a resolution step, the switch to full screen does not wait for the delay.
  ASSERT_EQ(f.screen.sets.size(), 1u);
  EXPECT_EQ(f.screen.sets[0], std::make_tuple(1920, 1080, true));
  // A resolution step in full screen stays in full screen.
  f.d.Click(*f.c->previousResolutionButton);
  f.d.w.StepFor(0.6f);
  EXPECT_EQ(f.screen.sets.back(), std::make_tuple(1600, 900, true));
  f.d.Click(*f.c->fullscreenToggle);
  // The window returns to its size from before full screen, 1280x800, not to the 1600x900 chosen
  // while in full screen.
  EXPECT_EQ(f.screen.sets.back(), std::make_tuple(1280, 800, false));
}

TEST(SettingsMenuTest, WithoutResolutionsTheStepsAndFullScreenDoNothing) {
  SettingsFixture f;
  // Emptied after the panel has started, so the label keeps the text it already has.
  f.screen.list.clear();
  f.d.Click(*f.c->nextResolutionButton);
  f.d.Click(*f.c->fullscreenToggle);
  f.d.w.StepFor(0.6f);
  EXPECT_TRUE(f.screen.sets.empty());
  EXPECT_EQ(f.c->resolutionsLabel->text(), "1280x800");
  // Full screen found no size to take, so no window size was remembered for a later way back.
  EXPECT_FALSE(f.c->LastWindowSize().has_value());
}

TEST(SettingsMenuTest, HidingThePanelWritesTheSettingsFile) {
  SettingsFixture f;
  const auto file = UserSettings::UserFilePath(UserSettings::DEFAULT_USER_NAME);
  // Building and starting the panel has written nothing yet, so the file found below comes from
  // the steps after this.
  EXPECT_FALSE(engine::FileSystem::Exists(file));
  f.c->notesVolumeSlider->set_value(0.25f);
  f.c->gameObject().SetActive(false);
  ASSERT_TRUE(engine::FileSystem::Exists(file));
  // 0.25 is exact in binary, so it can be searched for as text without a rounding tail.
  EXPECT_NE(engine::FileSystem::ReadAllText(file).find("0.25"), std::string::npos);
}

TEST(SettingsMenuTest, ASettingsFileThatCannotBeWrittenIsShownWhenThePanelHides) {
  SettingsFixture f;
  (void)EditingTemplates::CreateNotificationSystem();
  f.c->notesVolumeSlider->set_value(0.25f);
  {
    testing_support::FaultInjectingFileLayer failing;
    // The first file creation fails, which is the one that hiding the panel attempts.
    failing.FailNth(testing_support::FaultInjectingFileLayer::Step::Create, 1);
    f.c->gameObject().SetActive(false);
    EXPECT_TRUE(failing.injected());
  }
  f.d.Step(3);
  const std::string message = Language::Get("msg-settings-not-saved");
  int shown = 0;
  for (auto* toast : engine::GameObject::FindObjectsOfType<Notification>()) {
    // Counts visible notifications with exactly this message, so both a missing and a repeated one
    // fail the test. The text reference is checked for being alive before it is read.
    if (toast->Text.alive() && toast->Text->text() == message && toast->gameObject().activeInHierarchy()) ++shown;
  }
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(f.S().NotesVolume(), 0.25f) << "the change holds for this run";
}

TEST(SettingsMenuTest, ResettingTheSettingsAsksFirst) {
  SettingsFixture f;
  f.c->notesVolumeSlider->set_value(0.25f);
  f.c->OnResetSettingsClick();
  f.d.Open();
  auto* question = engine::GameObject::FindObjectOfType<ConfirmationDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->questionText->text(), Language::Get("question-reset-settings-to-default"));
  f.d.Cancel(*question);
  f.d.Close();
  EXPECT_FLOAT_EQ(f.S().NotesVolume(), 0.25f);
  f.c->OnResetSettingsClick();
  f.d.Open();
  // Looked up again, since the second request opens its own question and the first has been
  // closed.
  f.d.Confirm(*engine::GameObject::FindObjectOfType<ConfirmationDialog>());
  f.d.Close();
  // 0.8 is the default notes volume; the label has to follow the reset as well.
  EXPECT_FLOAT_EQ(f.S().NotesVolume(), 0.8f);
  EXPECT_EQ(f.c->notesVolumeLabel->text(), "80%");
}

TEST(SettingsMenuTest, TheBackButtonRaisesTheCloseCallback) {
  SettingsFixture f;
  int closes = 0;
  f.c->OnCloseSettings.Add([&closes] { ++closes; });
  f.d.Click(*f.c->backButton);
  EXPECT_EQ(closes, 1);
}
