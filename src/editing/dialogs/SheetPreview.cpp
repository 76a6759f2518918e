/*
 * Draws a single measure through the normal sheet code and shows it in a dialog as a camera
 * picture. Awake creates a private score object and a camera that sees only the preview layer.
 * CreatePreviewSheet fills Measure and puts it into a fresh score, and UpdatePreviewSheet redraws
 * it, hides what the preview does not need and calls Frame to aim the camera. LateUpdate matches
 * the texture to the picture's size. Drawn objects change layers on the way, and
 * ReturnDrawnObjects puts them back before the dialog goes.
 */
#include "editing/dialogs/SheetPreview.h"

#include <algorithm>
#include <cmath>

#include "editing/dialogs/DialogKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Bounds.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogLook.h"
#include "functional/TransformExtensions.h"
#include "score/Note.h"
#include "score/Score.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/BpmObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"

namespace melodeck {

namespace {

// Where preview sheets are drawn, far from the open score's sheet.
constexpr float PreviewOffset = -100000;
// Around what is drawn, in sheet units.
constexpr float FrameMargin = 30;

}  // namespace

SheetPreview* SheetPreview::AddPreviewArea(engine::Transform& parent) {
  auto& area = DialogLook::NewRect("Preview", parent);
  DialogKit::AddWell(area.gameObject());
  DialogKit::SetSize(area.gameObject(), -1, 132);
  auto& holder = DialogLook::Stretch(DialogLook::NewRect("Sheet Preview", area));
  // Four units smaller than the well in both directions, so the well's edge stays visible around
  // the picture.
  holder.set_sizeDelta({-4, -4});
  auto* picture = holder.gameObject().AddComponent<engine::RawImage>();
  picture->set_raycastTarget(false);
  auto* preview = holder.gameObject().AddComponent<SheetPreview>();
  preview->image = picture;
  return preview;
}

int SheetPreview::LayerNamed(const std::string& name) {
  int layer = engine::LayerMask::NameToLayer(name);
  // Runs only when the name has no layer yet, and stops at the first unnamed slot from 8 to 31
  // that accepts it. If none does, the result stays negative.
  for (int candidate = 8; layer < 0 && candidate < 32; ++candidate) {
    if (engine::LayerMask::LayerToName(candidate).empty() && engine::LayerMask::DefineLayer(candidate, name)) layer = candidate;
  }
  return layer;
}

void SheetPreview::Awake() {
  previewLayerInt_ = LayerNamed(previewLayer);
  if (sheetLayer < 0) sheetLayer = LayerNamed("Sheet");
  // The drawn sheet hangs under the dialog's root, outside its canvas layout.
  engine::Transform* root = &transform();
  while (root->parent() != nullptr) root = root->parent();
  auto* sheetObject = engine::GameObject::Create("Preview Score", root);
  sheetObject->transform().set_localPosition({0, PreviewOffset, 0});
  scoreObject = sheetObject->AddComponent<ScoreObject>();
  auto* cameraObject = engine::GameObject::Create("Preview Camera", &sheetObject->transform());
  camera_ = cameraObject->AddComponent<engine::Camera>();
  // The camera renders this one layer, so the redraw has to move the finished sheet into it or the
  // picture stays white.
  camera_->set_cullingMask(engine::LayerMask::Of(previewLayerInt_));
  camera_->set_backgroundColor(engine::Color::white());
  camera_->set_clearFlags(engine::CameraClearFlags::SolidColor);
  // The drawn parts have to leave before the dialog's objects are destroyed, because the preview
  // sheet hangs under the same root.
  if (auto* dialog = gameObject().GetComponentInParent<Dialog>()) {
    engine::Ref<SheetPreview> self(this);
    dialog->OnBeforeDestroy.Add([self] {
      if (self) self->ReturnDrawnObjects();
    });
  }
}

void SheetPreview::CreatePreviewSheet(const melodeck::Measure& measure) {
  CreatePreviewSheet(measure.Clef, measure.TimeSignature, measure.KeySignature, measure.Bpm);
}

void SheetPreview::CreatePreviewSheet(const Clef& clef, const TimeSignature& timeSignature, const KeySignature& keySignature, float bpm) {
  Measure = std::make_shared<melodeck::Measure>();
  Measure->Clef = clef;
  Measure->TimeSignature = timeSignature;
  Measure->KeySignature = keySignature;
  Measure->Bpm = bpm;
  if (scoreObject) {
    // The score's first staff holds the same shared Measure as this component, so a caller's
    // change to Measure is what the next redraw shows.
    scoreObject->Score = Score::GetInitializedScore();
    scoreObject->Score->AllStaves[0]->Measures = {Measure};
  }
  UpdatePreviewSheet();
}

void SheetPreview::UpdatePreviewSheet() {
  if (!Measure) return;
  // The measure is filled with one rest as long as its time signature, replacing earlier notes, so
  // a changed signature leaves no old lengths behind. The rest is hidden again after drawing.
  auto rest = std::make_shared<Note>();
  rest->IsRest = true;
  rest->Length = Length(Measure->TimeSignature.Length());
  Measure->Notes = {rest};
  Measure->FixRests(0, -1);
  if (!scoreObject || !scoreObject->Score) return;

  ScorePools::Initialize();
  engine::Transform& sheet = scoreObject->transform();
  // What the redraw takes from the sheet's pools must be in the layer the sheet code expects.
  TransformExtensions::SetLayerRecursively(sheet, sheetLayer);
  // Always a pitched staff in page layout, whatever the open score shows.
  const auto settings = ScoreSettings::Active.shared();
  // These settings are shared with the open score, so both are read before being overridden and
  // put back right after the reload.
  const bool rhythmic = settings->UseRhythmicSheet(), panoramic = settings->UsePanoramicMode();
  settings->SetUseRhythmicSheet(false);
  settings->SetUsePanoramicMode(false);
  scoreObject->ReloadScore(scoreObject->SheetConfig.SheetWidth);
  settings->SetUseRhythmicSheet(rhythmic);
  settings->SetUsePanoramicMode(panoramic);
  TransformExtensions::SetLayerRecursively(sheet, previewLayerInt_);
  // Disabled colliders, including those on inactive objects, keep the preview out of 2D physics
  // queries.
  for (auto* collider : sheet.gameObject().GetComponentsInChildren<engine::Collider2D>(true)) collider->set_enabled(false);

  // Measure number, bar lines, highlight, notes and background are switched off before Frame runs,
  // so they do not widen the measured area. The tempo mark is switched on explicitly.
  MeasureObject& measure = scoreObject->GetMeasure(scoreObject->Score->GetFirstVisibleStaffIndex(), 0);
  for (engine::Transform* part : {measure.MeasureNumber, measure.StartBar, measure.EndBar}) {
    if (part != nullptr) part->gameObject().SetActive(false);
  }
  if (measure.Highlight != nullptr) measure.Highlight->gameObject().SetActive(false);
  for (auto& note : measure.NoteObjects) {
    if (note) note->gameObject().SetActive(false);
  }
  if (measure.Bpm != nullptr) measure.Bpm->gameObject().SetActive(true);
  if (scoreObject->SheetBackgroundTransform) scoreObject->SheetBackgroundTransform->gameObject().SetActive(false);
  Frame();
}

void SheetPreview::Frame() {
  if (!camera_ || !scoreObject || !scoreObject->IsDrawn()) return;
  // Everything still shown (staff, signs, tempo), centred with a margin.
  engine::Bounds drawn;
  // The first enabled renderer sets the box and later ones extend it, so the box's initial value
  // never enters the result.
  bool any = false;
  for (auto* renderer : scoreObject->gameObject().GetComponentsInChildren<engine::Renderer>()) {
    if (!renderer->enabled()) continue;
    if (any) drawn.Encapsulate(renderer->bounds());
    else drawn = renderer->bounds();
    any = true;
  }
  if (!any) return;
  // Orthographic size is half the visible height, so the width is converted through the aspect. A
  // drawing 600 wide and 100 high at aspect 4 gives max(50, 75) + 30 = 105. Before the first
  // texture exists, 4 stands in for the aspect.
  const float aspect = textureHeight_ > 0 ? static_cast<float>(textureWidth_) / static_cast<float>(textureHeight_) : 4.0f;
  const engine::Vector3 size = drawn.size();
  camera_->set_orthographicSize(std::max(size.y / 2, size.x / (2 * aspect)) + FrameMargin);
  camera_->set_aspect(aspect);
  camera_->transform().set_position({drawn.center.x, drawn.center.y, drawn.center.z - 10});
}

void SheetPreview::LateUpdate() {
  if (!image || !camera_) return;
  const engine::Vector2 size = image->rectTransform().rectSize();
  // At least one pixel each way, even while the layout has not given the picture a size. The
  // stored sizes start at 0, so the first pass through here creates the texture, and later ones do
  // so only after a resize.
  const int width = std::max(1, static_cast<int>(std::lround(size.x))), height = std::max(1, static_cast<int>(std::lround(size.y)));
  if (width == textureWidth_ && height == textureHeight_) return;
  textureWidth_ = width;
  textureHeight_ = height;
  texture_ = engine::RenderTexture::Create(width, height);
  camera_->set_targetTexture(texture_);
  // Frame follows because a new size changes the aspect it works with.
  image->texture = texture_;
  Frame();
}

void SheetPreview::ReturnDrawnObjects() {
  if (scoreObject && scoreObject->IsDrawn()) {
    // Back to the sheet's layer first, since the objects return to pools that the sheet code also
    // draws from.
    TransformExtensions::SetLayerRecursively(scoreObject->transform(), sheetLayer);
    scoreObject->DestroyScore();
  }
}

}  // namespace melodeck
