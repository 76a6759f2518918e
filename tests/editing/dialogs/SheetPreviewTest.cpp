/*
 * Opens the clef and key signature dialogs on a 6/8 measure and inspects the score sheet drawn
 * inside them. Each test creates a dialog, lets its opening animation pass with f.Open(), then
 * reads the preview's scoreObject; some then click a spinner and read the redrawn measure. What is
 * checked is which parts of the sheet are hidden, that the active settings stay as they were, and
 * that the dialog's own camera does not see the preview's layer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/KeySignatureDialog.h"
#include "editing/dialogs/SheetPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "score/Measure.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/BpmObject.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/TimeSignatureObject.h"
#include "support/DialogTestSupport.h"

using namespace melodeck;

namespace {

// Settings are reached through the static ScoreSettings::Active, so the fixture installs its own
// and puts a fresh object back at the end; flags set by one test do not reach the next. The
// destructor body runs before f is torn down, so the dialogs are reset with the fresh settings
// active.
class SheetPreviewTest : public ::testing::Test {
 protected:
  SheetPreviewTest() { ScoreSettings::Active = settings; }
  ~SheetPreviewTest() override { ScoreSettings::Active = std::make_shared<ScoreSettings>(); }

  static Measure SixEight() {
    Measure m;
    m.Clef = Clef(ClefType::Bass, 0);
    m.KeySignature = KeySignature(KeySignatureMode::Minor, -3);
    m.TimeSignature = TimeSignature(6, 8);
    m.Bpm = 72;
    return m;
  }
  static MeasureObject& DrawnMeasure(const SheetPreview& preview) { return preview.scoreObject->GetMeasure(0, 0); }

  std::shared_ptr<ScoreSettings> settings = std::make_shared<ScoreSettings>();
  dialog_test::DialogFixture f;
};

TEST_F(SheetPreviewTest, ASixEightPreviewShowsItsSignsAndTempoButNoNotesBarsOrNumber) {
  auto* d = ClefDialog::Create({}, SixEight());
  f.Open();
  SheetPreview& preview = *d->sheetPreview;
  ASSERT_TRUE(preview.scoreObject && preview.scoreObject->IsDrawn());
  ASSERT_EQ(preview.scoreObject->Score->AllStaves[0]->Measures.size(), 1u);
  // Lengths count in quarter notes: 6/8 is six eighths of 0.5 each, so the rests must add up to 6
  // * 0.5 = 3.
  float restTime = 0;
  for (const auto& note : preview.Measure->Notes) {
    EXPECT_TRUE(note->IsRest);
    restTime += note->Length.Value;
  }
  EXPECT_FLOAT_EQ(restTime, 3.0f) << "rests fill the measure";
  MeasureObject& measure = DrawnMeasure(preview);
  EXPECT_EQ(measure.Measure->TimeSignature, TimeSignature(6, 8));
  ASSERT_NE(measure.Clef, nullptr);
  ASSERT_NE(measure.KeySignature, nullptr);
  ASSERT_NE(measure.TimeSignature, nullptr);
  ASSERT_NE(measure.Bpm, nullptr);
  EXPECT_TRUE(measure.Bpm->gameObject().activeInHierarchy());
  EXPECT_TRUE(measure.TimeSignature->gameObject().activeInHierarchy());
  // Checked first, because the loop below would pass without looking at anything if the list were
  // empty.
  EXPECT_FALSE(measure.NoteObjects.empty());
  for (auto& note : measure.NoteObjects) EXPECT_FALSE(note->gameObject().activeSelf());
  for (engine::Transform* hidden : {measure.MeasureNumber, measure.StartBar, measure.EndBar}) {
    if (hidden != nullptr) {
      EXPECT_FALSE(hidden->gameObject().activeSelf()) << hidden->gameObject().name();
    }
  }
  if (measure.Highlight != nullptr) {
    EXPECT_FALSE(measure.Highlight->gameObject().activeSelf());
  }
  for (auto* collider : preview.scoreObject->gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
    EXPECT_FALSE(collider->enabled()) << collider->gameObject().name();
  }
  EXPECT_EQ(measure.gameObject().layer(), preview.previewLayerInt());
  EXPECT_EQ(engine::LayerMask::LayerToName(preview.previewLayerInt()), "Sheet 2");
}

TEST_F(SheetPreviewTest, ThePreviewIsAPitchedPageStaffAndLeavesTheOpenScoresSettingsAlone) {
  settings->SetUseRhythmicSheet(true);
  settings->SetUsePanoramicMode(true);
  auto* d = KeySignatureDialog::Create({}, SixEight());
  f.Open();
  EXPECT_TRUE(settings->UseRhythmicSheet());
  EXPECT_TRUE(settings->UsePanoramicMode());
  const ScoreObject& sheet = *d->sheetPreview->scoreObject;
  EXPECT_EQ(sheet.staffSprite, sheet.normalStaffSprite);
  // One step up takes the key from -3 to -2 and changes the drawn measure. The settings are read
  // again afterwards, since an update of the preview could touch them as well as its opening.
  f.ClickPlus(*d->fifthsSpinner());
  EXPECT_EQ(DrawnMeasure(*d->sheetPreview).Measure->KeySignature, KeySignature(KeySignatureMode::Minor, -2));
  EXPECT_TRUE(settings->UseRhythmicSheet() && settings->UsePanoramicMode());
}

TEST_F(SheetPreviewTest, PreviewsOneAfterTheOtherShareTheSheetLayerLookedUpOnce) {
  auto* first = ClefDialog::Create({}, SixEight());
  f.Open();
  const int layer = SheetPreview::sheetLayer;
  EXPECT_EQ(layer, engine::LayerMask::NameToLayer("Sheet"));
  // Cancel only clicks the button; Close() then runs the frames of the closing animation, so the
  // first dialog is done before the second is made.
  f.Cancel(*first);
  f.Close();
  auto* second = ClefDialog::Create({}, SixEight());
  f.Open();
  EXPECT_EQ(SheetPreview::sheetLayer, layer);
  EXPECT_TRUE(second->sheetPreview->scoreObject->IsDrawn());
  f.ClickPlus(*second->clefTypeSpinner());
  EXPECT_EQ(DrawnMeasure(*second->sheetPreview).Measure->Clef.ClefType, ClefType::Alto);
}

TEST_F(SheetPreviewTest, OnlyThePreviewCameraSeesThePreviewLayer) {
  auto* d = ClefDialog::Create({}, SixEight());
  f.Open();
  auto* camera = d->sheetPreview->scoreObject->gameObject().GetComponentInChildren<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  // Equality, not Contains: the camera's mask must hold this one layer and nothing else.
  EXPECT_EQ(camera->cullingMask(), engine::LayerMask::Of(d->sheetPreview->previewLayerInt()));
  EXPECT_NE(camera->targetTexture(), nullptr);
  EXPECT_FALSE(d->dialogCamera->cullingMask().Contains(d->sheetPreview->previewLayerInt()));
}

}  // namespace
