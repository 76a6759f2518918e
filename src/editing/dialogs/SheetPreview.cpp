#include "editing/dialogs/SheetPreview.h"

#include <memory>

#include "editing/dialogs/DialogKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/DialogLook.h"
#include "score/Note.h"

namespace melodeck {

SheetPreview* SheetPreview::AddPreviewArea(engine::Transform& parent) {
  auto& area = DialogLook::NewRect("Preview", parent);
  DialogKit::AddWell(area.gameObject());
  DialogKit::SetSize(area.gameObject(), -1, 132);
  auto& holder = DialogLook::Stretch(DialogLook::NewRect("Sheet Preview", area));
  return holder.gameObject().AddComponent<SheetPreview>();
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
  UpdatePreviewSheet();
}

void SheetPreview::UpdatePreviewSheet() {
  if (!Measure) return;
  auto rest = std::make_shared<Note>();
  rest->IsRest = true;
  rest->Length = Length(Measure->TimeSignature.Length());
  Measure->Notes = {rest};
  Measure->FixRests(0, -1);
}

}  // namespace melodeck
