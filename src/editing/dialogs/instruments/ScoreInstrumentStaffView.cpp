/*
 * Builds and fills the row of one staff, and finds its position among the staves of its part. The
 * position is searched for on each request instead of being stored, so it stays right when staves
 * are added, removed or reordered.
 */
#include "editing/dialogs/instruments/ScoreInstrumentStaffView.h"

#include <algorithm>

#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/InstrumentRows.h"
#include "editing/dialogs/instruments/ScoreInstrumentView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "score/ClefTypeLocalizedExtensions.h"

namespace melodeck {

engine::GameObject* ScoreInstrumentStaffView::BuildTemplate(engine::Transform* parent) {
  // The indent of 30 sets the staff rows in from their part's row, which is built with 0.
  auto row = InstrumentRows::Build(parent, "Score Instrument Staff Row", 30, InstrumentRows::StaffPictureSize);
  auto* view = row.root->gameObject().AddComponent<ScoreInstrumentStaffView>();
  row.name->set_color(DialogLook::SecondaryText);
  view->Name = row.name;
  view->Button = row.button;
  view->Image = row.picture;
  return &row.root->gameObject();
}

// Sets only the part row; the click callback goes through the inherited Setup.
void ScoreInstrumentStaffView::Setup(ScoreInstrumentView* parent) { parentObject = parent; }

void ScoreInstrumentStaffView::Show(melodeck::Instrument instrument, ClefType clef, const InstrumentFamilySprites& sprites) {
  if (Image) Image->set_sprite(sprites.GetInstrumentSprite(instrument));
  ShowNameText(ClefTypeLocalizedExtensions::ToLocalizedName(clef));
}

int ScoreInstrumentStaffView::GetIndexInParent() const {
  if (!parentObject) return -1;
  const auto& staves = parentObject->Staves;
  for (size_t i = 0; i < staves.size(); ++i) {
    // Compares addresses, so it finds this very row and not one with equal content.
    if (staves[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace melodeck
