/*
 * Builds a palette picker in two stages: the static builders make a dialog template and a
 * one-entry template, then Create starts a routine that fills the grid with one entry per colour.
 * The choice lives in newColor_, which starts as the caller's colour and changes as entries are
 * clicked. One ring object marks the choice: it begins as a hidden child of the grid and is moved
 * into the chosen entry, so code that walks the grid has to skip it. With a no-colour entry, entry
 * index k stands for palette index k - 1; without one the two are equal.
 */
#include "editing/dialogs/ChooseColorDialog.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/pictures/TagPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/settings/NoteColors.h"

namespace melodeck {

using L = DialogLook;

namespace {
// Side of a grid cell and of the entry placed in it; both builders use it so that an entry fills
// its cell.
constexpr float CellSize = 44;
}

// The child order is a contract: BuildGrid reaches the swatch as child 0 and the cross as child 1,
// and PlaceHighlight takes its position from child 0. Adding or reordering children here means
// changing those indices too.
engine::GameObject* ChooseColorDialog::BuildEntryTemplate(engine::Transform* parent) {
  auto* object = engine::GameObject::CreateWith<engine::RectTransform>("Color Entry", parent);
  auto& entry = dynamic_cast<engine::RectTransform&>(object->transform());
  entry.set_sizeDelta({CellSize, CellSize});
  // A fully transparent image over the whole cell takes the clicks, so the area around the smaller
  // swatch responds as well. The swatch and the cross are not raycast targets and leave the clicks
  // to it.
  auto* target = object->AddComponent<engine::Image>();
  target->set_color(engine::Color::clear());
  object->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
  auto& swatch = L::NewRect("Swatch", entry);
  swatch.set_sizeDelta({TagPictures::SwatchSize, TagPictures::SwatchSize});
  auto* swatchImage = swatch.gameObject().AddComponent<engine::Image>();
  swatchImage->set_sprite(TagPictures::Swatch());
  swatchImage->set_raycastTarget(false);
  auto& cross = L::NewRect("Cross", entry);
  cross.set_sizeDelta({TagPictures::SwatchSize, TagPictures::SwatchSize});
  auto* crossImage = cross.gameObject().AddComponent<engine::Image>();
  crossImage->set_sprite(TagPictures::Cross(TagPictures::SwatchSize));
  crossImage->set_raycastTarget(false);
  // Off by default; BuildGrid switches it on for the no-colour entry alone.
  cross.gameObject().SetActive(false);
  return object;
}

// Leaves the grid without entries and the title without text, since both depend on arguments that
// only Create receives.
engine::GameObject* ChooseColorDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<ChooseColorDialog>(parent, "Choose Color Dialog", parts, column);
  d->title = DialogKit::AddText(*column, "Title", L::TitleSize, L::TextColor, engine::FontStyle::Bold);
  auto& grid = L::NewRect("Colors", *column);
  auto* layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {CellSize, CellSize};
  layout->spacing = {4, 4};
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  // The number of columns is not set here; BuildGrid writes constraintCount before it adds the
  // entries.
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  d->allNotesParent = &grid;
  auto& highlight = L::NewRect("Highlight", grid);
  highlight.set_sizeDelta({TagPictures::HighlightSize, TagPictures::HighlightSize});
  auto* ring = highlight.gameObject().AddComponent<engine::Image>();
  ring->set_sprite(TagPictures::Highlight());
  ring->set_color(L::Primary);
  ring->set_raycastTarget(false);
  // Keeps the ring out of the grid's layout. Otherwise it would take up the first cell and push
  // the colours along by one while it is still a child of the grid.
  highlight.gameObject().AddComponent<engine::LayoutElement>()->ignoreLayoutValue = true;
  highlight.gameObject().SetActive(false);
  d->allNotesColorHighlight = &highlight;
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

// The two members are set before the routine starts because BuildGrid reads both: insertNoColor_
// decides how many entries there are, newColor_ which of them gets the ring.
ChooseColorDialog* ChooseColorDialog::Create(bool insertNoColor, const std::optional<engine::Color>& currentColor, int numberOfGridColumns,
                                             const std::string& titleString, const Action& onConfirm, const Action& onCancel) {
  auto* d = Dialog::Create<ChooseColorDialog>(TemplatePath, onConfirm, onCancel, true, 1);
  d->insertNoColor_ = insertNoColor;
  d->newColor_ = currentColor;
  if (d->title) d->title->set_text(titleString);
  d->StartRoutine(BuildGrid(d, numberOfGridColumns));
  return d;
}

// Static, with its own Ref to the dialog, so the routine can notice that the dialog has gone away
// while it was suspended. It makes the entries, yields once, and then puts the ring on the
// starting colour.
engine::Routine ChooseColorDialog::BuildGrid(engine::Ref<ChooseColorDialog> self, int numberOfGridColumns) {
  if (!self || !self->allNotesParent) co_return;
  if (auto* grid = self->allNotesParent->gameObject().GetComponent<engine::GridLayoutGroup>()) grid->constraintCount = numberOfGridColumns;
  const auto& palette = NoteColors::Colors();
  // With 12 palette colours and a no-colour entry this is 13: k = 0 is no colour and k = 1 to 12
  // are palette indices 0 to 11.
  const int count = static_cast<int>(palette.size()) + (self->insertNoColor_ ? 1 : 0);
  for (int k = 0; k < count; ++k) {
    engine::GameObject* entry = engine::Templates::Instantiate(EntryTemplatePath, self->allNotesParent.get());
    const bool noColor = self->insertNoColor_ && k == 0;
    const int paletteIndex = self->insertNoColor_ ? k - 1 : k;
    auto* swatch = entry->transform().GetChild(0).gameObject().GetComponent<engine::Image>();
    // The no-colour entry has no palette index (k - 1 would be -1), so it gets a white swatch
    // under its cross.
    swatch->set_color(noColor ? engine::Color::white() : palette[static_cast<size_t>(paletteIndex)]);
    entry->transform().GetChild(1).gameObject().SetActive(noColor);
    // The listener holds a Ref and not a raw pointer, and checks it, so a click that arrives after
    // the dialog is gone does nothing. k is copied, so each button keeps its own index.
    engine::Ref<ChooseColorDialog> dialog = self;
    entry->GetComponent<engine::Button>()->onClick.AddListener([dialog, k] {
      if (dialog) dialog->OnEntryClicked(k);
    });
  }
  co_yield nullptr;
  // The dialog may have been destroyed during the yield, so the Ref is tested again before use.
  if (!self) co_return;
  // The ring is still the grid's first child, so palette index c is child c + 1.
  const int paletteIndex = self->newColor_ ? NoteColors::GetColorIndex(*self->newColor_) : -1;
  // Stays -1, meaning no ring, when there is neither a palette index nor a no-colour entry.
  int child = -1;
  // For example, palette index 2 with a no-colour entry is child 2 + 1 + 1 = 4, after the ring
  // (0), no colour (1) and palette indices 0 and 1 (2 and 3).
  if (paletteIndex >= 0) child = paletteIndex + 1 + (self->insertNoColor_ ? 1 : 0);
  else if (self->insertNoColor_) child = 1;
  if (child > 0 && child < self->allNotesParent->childCount()) self->PlaceHighlight(self->allNotesParent->GetChild(child).gameObject());
}

// Maps k to a colour by the same rule as BuildGrid. An index outside the palette returns early and
// leaves both the colour and the ring as they were.
void ChooseColorDialog::OnEntryClicked(int k) {
  if (insertNoColor_ && k == 0) {
    newColor_ = std::nullopt;
  } else {
    const int paletteIndex = insertNoColor_ ? k - 1 : k;
    const auto& palette = NoteColors::Colors();
    if (paletteIndex < 0 || paletteIndex >= static_cast<int>(palette.size())) return;
    newColor_ = palette[static_cast<size_t>(paletteIndex)];
  }
  if (engine::GameObject* entry = Entry(k)) PlaceHighlight(*entry);
}

// Moves the single ring into the entry, which also takes it away from the entry that had it
// before. When the same entry is clicked again, child 0 is the ring itself, already in position,
// so nothing moves.
void ChooseColorDialog::PlaceHighlight(engine::GameObject& entry) {
  if (!allNotesColorHighlight) return;
  // Has to be read before the ring is moved in, because the ring then becomes child 0 and the
  // swatch child 1.
  auto& swatch = dynamic_cast<engine::RectTransform&>(entry.transform().GetChild(0));
  allNotesColorHighlight->SetParent(&entry.transform(), false);
  allNotesColorHighlight->set_anchoredPosition(swatch.anchoredPosition());
  // Siblings are drawn in order, so being first puts the ring behind the swatch and the cross.
  allNotesColorHighlight->SetAsFirstSibling();
  allNotesColorHighlight->gameObject().SetActive(true);
}

// Skips the ring, so the count is the same before and after it leaves the grid.
int ChooseColorDialog::EntryCount() const {
  if (!allNotesParent) return 0;
  int count = 0;
  for (int i = 0; i < allNotesParent->childCount(); ++i) {
    if (&allNotesParent->GetChild(i) != allNotesColorHighlight.get()) ++count;
  }
  return count;
}

// Counts entries and not children. While the ring is the grid's child 0, Entry(0) is child 1; once
// the ring has moved into an entry, Entry(0) is child 0. A negative k or one past the end gives
// null.
engine::GameObject* ChooseColorDialog::Entry(int k) const {
  if (!allNotesParent) return nullptr;
  int seen = 0;
  for (int i = 0; i < allNotesParent->childCount(); ++i) {
    engine::Transform& child = allNotesParent->GetChild(i);
    if (&child == allNotesColorHighlight.get()) continue;
    if (seen++ == k) return &child.gameObject();
  }
  return nullptr;
}

// The ring's parent is the only record of which entry is marked, so it is compared with each entry
// in turn. Entry(k) is not null here because k stays below EntryCount().
int ChooseColorDialog::HighlightedEntry() const {
  if (!allNotesColorHighlight || !allNotesColorHighlight->gameObject().activeSelf()) return -1;
  for (int k = 0; k < EntryCount(); ++k) {
    if (allNotesColorHighlight->parent() == &Entry(k)->transform()) return k;
  }
  return -1;
}

}  // namespace melodeck
