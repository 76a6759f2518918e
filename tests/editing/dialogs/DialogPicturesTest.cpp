#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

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
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/settings/NoteColors.h"
#include "framework/text/FontFallbackMaster.h"
#include "score/Measure.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

std::filesystem::path PictureDir(const testing_support::EngineFixture& fx) {
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fx.cache().path();
}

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
  score->Parts[1]->IsUnmuted = false;
  return score;
}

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
         d->UpdateState(ChinesePrivacyPolicyDialog::PrivacyPolicyLink);
         return d;
       }},
      {"privacy-reminder", [] { return ChineseConfirmationDialog::Create({}, {}); }},
      {"choose-color", [] { return ChooseColorDialog::Create(true, NoteColors::Colors()[4], 7, Language::Get("title-select-color-for-tag"), {}, {}); }},
  };
}

class DialogPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, LanguageZone>> {
 protected:
  ~DialogPicturesTest() override {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    Language::Unload();
  }
};

// Every dialog over a placeholder editor, in the language and at the window size of the case.
TEST_P(DialogPicturesTest, EveryDialogIsPictured) {
  auto [width, height, zone] = GetParam();
  engine::EngineOptions options;
  options.width = width;
  options.height = height;
  testing_support::EngineFixture fx(options);
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(width, height));
  Dialog::ResetForTests();
  InputContextManager::ResetForTests();
  DialogTemplates::Register();
  EditingDialogTemplates::Register();
  engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();

  engine::Engine::Instance().BeginConstruction();
  auto* fonts = engine::GameObject::Create("Fonts")->AddComponent<FontFallbackMaster>();
  FontFallbackMaster::LanguageFontReplacement zh;
  zh.LanguageZone = LanguageZone::zh_cn;
  zh.FontAsset = FontAsset::ForFamily("WenQuanYi Micro Hei");
  zh.IsFirstFallback = true;
  fonts->fontConfigs = {{FontAsset::Default(), {zh}, {}}};
  auto* scene = engine::GameObject::CreateWith<engine::RectTransform>("Editor");
  scene->AddComponent<engine::Canvas>();
  auto& back = DialogLook::Stretch(DialogLook::NewRect("Background", scene->transform()));
  back.gameObject().AddComponent<engine::Image>()->set_color(engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
  engine::Engine::Instance().EndConstruction();
  Language::Load(zone, true);

  const std::string suffix = "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + LanguageTypeExtensions::ToZoneName(zone);
  for (const auto& picture : Pictures()) {
    SCOPED_TRACE(picture.name);
    Dialog* dialog = picture.open();
    fx.Step(40);
    const auto file = PictureDir(fx) / (picture.name + suffix + ".png");
    ASSERT_TRUE(engine::Screenshot::SavePng(file, engine::RenderSystem::Get().ReadPixels(nullptr)));
    EXPECT_GT(std::filesystem::file_size(file), 5000u);
    dialog->Destroy();
    fx.Step(2);
  }
}

std::vector<std::tuple<int, int, LanguageZone>> Cases() {
  std::vector<std::tuple<int, int, LanguageZone>> cases;
  for (LanguageZone zone : {LanguageZone::en_gb, LanguageZone::zh_cn, LanguageZone::de_de, LanguageZone::pt_pt}) {
    cases.emplace_back(1280, 800, zone);
    cases.emplace_back(720, 1280, zone);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, DialogPicturesTest, ::testing::ValuesIn(Cases()));

}  // namespace
