/*
 * Builds a library row and fills it for one instrument. BuildTemplate creates the row and connects
 * its pieces to the view; Show then sets the picture of the instrument's family and the localized
 * name.
 */
#include "editing/dialogs/instruments/LibraryInstrumentView.h"

#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/InstrumentRows.h"
#include "editing/dialogs/instruments/InstrumentsLocalizedExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace melodeck {

engine::GameObject* LibraryInstrumentView::BuildTemplate(engine::Transform* parent) {
  auto row = InstrumentRows::Build(parent, "Library Instrument Row", 0, InstrumentRows::PictureSize);
  auto* view = row.root->gameObject().AddComponent<LibraryInstrumentView>();
  view->Name = row.name;
  view->Button = row.button;
  view->Image = row.picture;
  return &row.root->gameObject();
}

void LibraryInstrumentView::Show(melodeck::Instrument instrument, const InstrumentFamilySprites& sprites) {
  // Stored first, because ShowName reads the field rather than taking the instrument as an
  // argument.
  Instrument = instrument;
  if (Image) Image->set_sprite(sprites.GetInstrumentSprite(instrument));
  ShowName();
}

// Can be called by itself after Show to look the text up again without touching the picture.
void LibraryInstrumentView::ShowName() {
  ShowNameText(InstrumentsLocalizedExtensions::ToLocalizedName(Instrument));
}

}  // namespace melodeck
