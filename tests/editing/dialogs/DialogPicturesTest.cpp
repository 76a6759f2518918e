/*
 * Opens the dialogs one at a time with sample data and saves a picture of each, then checks how
 * the Chinese consent texts break into lines. Both parameterised tests follow the same order:
 * build the scene for a size and language, register the templates, create a dialog, run frames
 * until it has settled, look at it, destroy it. The dialogs are made through stored functions, so
 * nothing is created before the scene and templates exist. The line checks read the laid-out text
 * and not the pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editing/components/UiPictureScene.h"
#include "editing/dialogs/AddMeasuresDialog.h"
#include "editing/dialogs/ChineseConfirmationDialog.h"
#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"
#include "editing/dialogs/ChooseColorDialog.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editing/dialogs/ExportChoiceDialog.h"
#include "editing/dialogs/KeySignatureDialog.h"
#include "editing/dialogs/NewScoreDialog.h"
#include "editing/dialogs/PartNameDialog.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "editing/dialogs/StavesDialog.h"
#include "editing/dialogs/TempoDialog.h"
#include "editing/dialogs/TipsDialog.h"
#include "editing/dialogs/TimeSignatureDialog.h"
#include "editing/dialogs/TransposeDialog.h"
#include "editing/dialogs/TupletDialog.h"
#include "editing/dialogs/instruments/ChangeInstrumentDialog.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/settings/NoteColors.h"
#include "score/Measure.h"

using namespace melodeck;

namespace {

// Supplies the current values that the clef and key signature dialogs start from; fields not set
// here keep the defaults of Measure.
Measure ThreeFourMeasure() {
  Measure m;
  m.Clef = Clef(ClefType::Treble, 0);
  m.KeySignature = KeySignature(KeySignatureMode::Major, 2);
  m.TimeSignature = TimeSignature(3, 4);
  m.Bpm = 96;
  return m;
}

// Piano on two staves, violin and flute, the violin muted.
ScorePtr Trio() {
  ScorePtr score = Score::GetInitializedScore();
  Measure reference;
  score->AllStaves[0]->Measures = {Measure::GenerateEmptyMeasure(reference)};
  (void)score->AddStaff(StaffInfo{Clef(ClefType::Bass, 0), KeySignature()}, 0, -1);
  (void)score->AddPart(PartInstrumentType::Violin, -1);
  (void)score->AddPart(PartInstrumentType::Flute, -1);
  // The piano is part 0, so the violin, added first, is part 1.
  score->Parts[1]->IsUnmuted = false;
  return score;
}

// The name is passed to Save and to the failure trace, so two entries must not share one. The
// function creates the dialog when called, which lets it read texts in the language loaded by
// then.
struct Picture {
  std::string name;
  std::function<Dialog*()> open;
};

std::vector<Picture> Pictures() {
  return {
      {"add-measures", [] { return AddMeasuresDialog::Create({}); }},
      {"clef", [] { return ClefDialog::Create({}, ThreeFourMeasure()); }},
      {"key-signature", [] { return KeySignatureDialog::Create({}, ThreeFourMeasure()); }},
      {"tempo", [] { return TempoDialog::Create({}, 96.0f); }},
      {"time-signature", [] { return TimeSignatureDialog::Create({}, 6, 8); }},
      {"transpose", [] { return TransposeDialog::Create(KeySignature(KeySignatureMode::Major, -3), {}); }},
      {"tuplet", [] { return TupletDialog::Create({}); }},
      {"change-instrument", [] { return ChangeInstrumentDialog::Create({}, {}); }},
      {"staves", [] { return StavesDialog::Create(Trio(), {}, {}, false); }},
      {"score-info", [] { return ScoreInfoDialog::Create("Ode to Joy", "Ludwig van Beethoven", "#3A6FF7", {}, {}); }},
      {"part-name", [] { return PartNameDialog::Create(Language::Get("instrument-Violin"), "Vln.", {}, {}); }},
      {"new-score", [] { return NewScoreDialog::Create({}, {}, {}); }},
      {"new-score-expanded",
       [] {
         auto* d = NewScoreDialog::Create({}, {}, {});
         // Expanding before any frame has run means the picture shows the settled, larger layout.
         d->OnExpandAndCollapseButtonClick();
         return d;
       }},
      {"tips-welcome", [] { return TipsDialog::Create(TipsDialog::TipsType::WelcomeTips, {}, [](bool) {}); }},
      {"tips-editor", [] { return TipsDialog::Create(TipsDialog::TipsType::MelodeckTips, {}, {}); }},
      {"export-choice", [] { return ExportChoiceDialog::Create({}, {}, {}); }},
      {"privacy", [] { return ChinesePrivacyPolicyDialog::Create({}, true); }},
      {"privacy-policy-page",
       [] {
         auto* d = ChinesePrivacyPolicyDialog::Create({}, false);
         // Goes straight to the policy page, so the picture does not depend on clicking through
         // the earlier ones.
         d->UpdateState(ChinesePrivacyPolicyDialog::PrivacyPolicyLink);
         return d;
       }},
      {"privacy-review", [] { return ChinesePrivacyPolicyDialog::Create({}, false); }},
      {"privacy-reminder", [] { return ChineseConfirmationDialog::Create({}, {}); }},
      {"choose-color", [] { return ChooseColorDialog::Create(true, NoteColors::Colors()[4], 7, Language::Get("title-select-color-for-tag"), {}, {}); }},
  };
}

using DialogPicturesTest = ::testing::TestWithParam<std::tuple<int, int, LanguageZone>>;

// Every dialog over a placeholder editor, in the language and at the window size of the case.
TEST_P(DialogPicturesTest, EveryDialogIsPictured) {
  auto [width, height, zone] = GetParam();
  component_test::UiPictureScene scene(width, height, zone);
  EditingDialogTemplates::Register();
  for (const auto& picture : Pictures()) {
    SCOPED_TRACE(picture.name);
    Dialog* dialog = picture.open();
    // A dialog is still animating in its first frames, so the picture waits for forty of them.
    scene.fx.Step(40);
    const auto file = scene.Save(picture.name);
    // This checks the size of the file and not how the picture looks. If no file was written,
    // file_size throws and the test fails as well.
    EXPECT_GT(std::filesystem::file_size(file), 5000u);
    dialog->Destroy();
    // Frames after Destroy let the dialog go before the next one is opened, so that each is
    // pictured alone.
    scene.fx.Step(2);
  }
}

// No line of a shown text starts with a closing mark, ends with an opening one or splits a book title.
void ExpectPunctuationWithItsCharacters(const engine::Text& text, const std::string& where) {
  const std::u32string closing = U"\u3002\uFF0C\u3001\u300B\u300D\uFF09\uFF1B\uFF1A\uFF01\uFF1F";
  const std::u32string opening = U"\u300A\u300C\uFF08\u201C";
  const engine::TextInfo& info = text.textInfo();
  ASSERT_FALSE(info.lines.empty()) << where;
  for (size_t l = 0; l < info.lines.size(); ++l) {
    const auto& line = info.lines[l];
    // A line without characters can have its last index before its first; reading either would
    // test a character of a neighbouring line.
    if (line.characterCount == 0 || line.lastCharacterIndex < line.firstCharacterIndex) continue;
    const char32_t first = info.characters[static_cast<size_t>(line.firstCharacterIndex)].character;
    const char32_t last = info.characters[static_cast<size_t>(line.lastCharacterIndex)].character;
    // The first line starts where the text starts and not at a break, so its first character is
    // exempt; in the same way the last line is exempt from the check on endings.
    if (l > 0) {
      EXPECT_EQ(closing.find(first), std::u32string::npos) << where << ": line " << l << " starts with a closing mark";
    }
    if (l + 1 < info.lines.size()) {
      EXPECT_EQ(opening.find(last), std::u32string::npos) << where << ": line " << l << " ends with an opening mark";
    }
    int titles = 0;
    for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c) {
      const char32_t ch = info.characters[static_cast<size_t>(c)].character;
      // Adds 1 for an opening title mark and takes 1 off for a closing one. Two whole titles give
      // 1 - 1 + 1 - 1 = 0, while a title broken over two lines leaves 1 on the upper and -1 on the
      // lower, so both are reported.
      titles += ch == U'\u300A' ? 1 : (ch == U'\u300B' ? -1 : 0);
    }
    EXPECT_EQ(titles, 0) << where << ": line " << l << " splits a book title";
  }
}

// The consent pages and the reminder as they are laid out in the dialogs: Chinese punctuation
// stays with its characters at both window sizes.
using ChineseConsentTextsTest = ::testing::TestWithParam<std::pair<int, int>>;

TEST_P(ChineseConsentTextsTest, BreakWhereChineseBreaks) {
  auto [width, height] = GetParam();
  component_test::UiPictureScene scene(width, height, LanguageZone::zh_cn);
  EditingDialogTemplates::Register();
  // Two modes and three pages make six texts at each window size, and the reminder is the seventh.
  for (const bool firstTime : {true, false}) {
    for (const char* page : {ChinesePrivacyPolicyDialog::FirstTextLink, ChinesePrivacyPolicyDialog::UserAgreementLink,
                             ChinesePrivacyPolicyDialog::PrivacyPolicyLink}) {
      // A new dialog for each page keeps the scroll and page state of the previous one out of the
      // layout.
      auto* d = ChinesePrivacyPolicyDialog::Create({}, firstTime);
      d->UpdateState(page);
      scene.fx.Step(40);
      ExpectPunctuationWithItsCharacters(*d->mainText, std::string(page) + (firstTime ? " first run" : " review"));
      d->Destroy();
      scene.fx.Step(2);
    }
  }
  auto* reminder = ChineseConfirmationDialog::Create({}, {});
  scene.fx.Step(40);
  ExpectPunctuationWithItsCharacters(*reminder->questionText, "reminder");
  reminder->Destroy();
  scene.fx.Step(2);
}

// Four languages at one landscape and one portrait size give eight runs, and each run goes through
// the whole list of pictures.
std::vector<std::tuple<int, int, LanguageZone>> Cases() {
  std::vector<std::tuple<int, int, LanguageZone>> cases;
  for (LanguageZone zone : {LanguageZone::en_gb, LanguageZone::zh_cn, LanguageZone::de_de, LanguageZone::pt_pt}) {
    cases.emplace_back(1280, 800, zone);
    cases.emplace_back(720, 1280, zone);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, DialogPicturesTest, ::testing::ValuesIn(Cases()));
// The language is fixed to Chinese inside the test, so the window size is the one thing that
// varies here.
INSTANTIATE_TEST_SUITE_P(Sizes, ChineseConsentTextsTest, ::testing::Values(std::pair{1280, 800}, std::pair{720, 1280}));

}  // namespace
