/*
 * Builds the object tree of the dialog's template in code and stores the controls in the public
 * fields that the dialog's own logic later works with. The library panel and the score panel share
 * one list height and sit beside or above each other depending on the screen. No click handlers
 * are attached here.
 */
#include "editing/dialogs/ButtonContentFade.h"
#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/ScrollbarAutoHide.h"
#include "editing/dialogs/StavesDialog.h"
#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/InstrumentRows.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

using L = DialogLook;

namespace {

// Title, captions, the tool row, the buttons, paddings and spacing beside the lists.
constexpr float ReservedHeight = 280;
// Inset of a row's switches from the list's view: content padding, row padding. The list adds the
// view's own inset, which grows while its scrollbar shows.
constexpr int SwitchesInset = 4 + 8;

// The base width is 0, so when the panels are side by side the flexible widths alone divide the
// space. With weights 1 and 1.2, 660 free units become 300 and 360.
engine::RectTransform& Panel(engine::Transform& parent, const std::string& name, float flexibleWidth) {
  auto& panel = DialogKit::AddColumnIn(parent, name, 8);
  DialogKit::SetSize(panel.gameObject(), 0, -1, flexibleWidth);
  return panel;
}

// AddButton hands the label back through the pointer, because both the fade component and the
// localization need it.
engine::Button* AddTextButton(engine::Transform& parent, const std::string& textId) {
  engine::Text* label = nullptr;
  engine::Button* button = L::AddButton(textId, parent, false, &label);
  button->colors.disabledColor = engine::Color(1, 1, 1, 0.45f);
  auto* fade = button->gameObject().AddComponent<ButtonContentFade>();
  fade->button = button;
  fade->content = label;
  DialogKit::Localize(*label, textId);
  return button;
}

}  // namespace

// Returns the root, not the dialog component. Fields left unset here are mostly tolerated as null
// by the dialog, but the list contents and the sprites are used without a test.
engine::GameObject* StavesDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<StavesDialog>(parent, "Staves Dialog", parts, column);
  // Must be set before the dialog is filled, as each row's Show dereferences it.
  d->instrumentFamilySprites = InstrumentFamilySprites::Drawn(static_cast<int>(InstrumentRows::PictureSize));
  DialogKit::AddTitle(*column, "staves-title");

  // Side by side on a landscape screen, one above the other on a portrait one.
  const bool sideBySide = DialogKit::ScreenAspectRatio() >= 1.0f;
  auto& lists = L::NewRect("Lists", *column);
  engine::HorizontalOrVerticalLayoutGroup* layout = nullptr;
  if (sideBySide) layout = lists.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  else layout = lists.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = L::Spacing;
  layout->childControlWidth = layout->childControlHeight = true;
  // Stacked panels each take the full width; side by side, their weights decide. Heights are not
  // stretched, so they follow from listHeight.
  layout->childForceExpandWidth = !sideBySide;
  layout->childForceExpandHeight = false;
  // Stacked lists share the height: 280 + 112 = 392 is reserved, the result is halved and kept at
  // 160 or more. A result of 600 gives each list 300.
  const float listHeight = sideBySide ? DialogKit::ListHeight(ReservedHeight, 200, 440)
                                      : std::max(160.0f, DialogKit::ListHeight(ReservedHeight + 112, 320, 840) / 2);

  auto& library = Panel(lists, "Library", 1);
  // Captions and buttons of both panels are rows of one height, so the lists line up.
  auto& libraryHeader = DialogKit::AddRow(library, "Header", 0, 40);
  DialogKit::AddLocalizedText(libraryHeader, "staves-library", L::CaptionSize, L::SecondaryText, engine::FontStyle::Bold);
  auto left = DialogKit::AddScrollList(library, "Library List", listHeight);
  d->contentOriginal = left.content;
  // Kept so that the dialog can reset the scroll position after opening; the right list does the
  // same.
  d->scrollRectSliderLeft = left.scrollRect->verticalScrollbar;
  auto& addRow = DialogKit::AddRow(library, "Add Row");
  d->addInstrumentButton = AddTextButton(addRow, "staves-add-part");

  auto& inScore = Panel(lists, "In Score", 1.2f);
  auto& header = DialogKit::AddRow(inScore, "Header", 10, 40);
  auto* headerLayout = header.gameObject().GetComponent<engine::HorizontalLayoutGroup>();
  // Starts at 12 + 1 = 13 so the two switches for all parts stand above the switches of the rows.
  // The list's auto-hide component, where present, receives this layout and the inset of 12 below.
  headerLayout->padding = {0, SwitchesInset + 1, 0, 0};
  engine::Text* caption = DialogKit::AddLocalizedText(header, "staves-in-score", L::CaptionSize, L::SecondaryText, engine::FontStyle::Bold);
  DialogKit::SetSize(caption->gameObject(), 0, -1, 1);
  d->unmutedToggleAllInstruments = InstrumentRows::AddPartToggle(header, "All Sound", true);
  d->visibleToggleAllInstruments = InstrumentRows::AddPartToggle(header, "All Visible", false);
  auto right = DialogKit::AddScrollList(inScore, "Score List", listHeight);
  if (auto* autoHide = right.root->gameObject().GetComponent<ScrollbarAutoHide>()) {
    autoHide->alignedHeader = headerLayout;
    autoHide->alignedHeaderInset = SwitchesInset;
  }
  d->contentInScore = right.content;
  d->scrollRectSliderRight = right.scrollRect->verticalScrollbar;
  auto& tools = DialogKit::AddRow(inScore, "Tools");
  d->removeButton = DialogKit::AddIconButton(tools, "Remove", DialogKit::IconDelete);
  d->reorderUpButton = DialogKit::AddIconButton(tools, "Up", DialogKit::IconArrowUp);
  d->reorderDownButton = DialogKit::AddIconButton(tools, "Down", DialogKit::IconArrowDown);
  d->changeInstrumentButton = DialogKit::AddIconButton(tools, "Change Instrument", DialogKit::IconSwap);
  d->addStaffButton = DialogKit::AddIconButton(tools, "Add Staff", DialogKit::IconAdd);

  // Parking place for pooled part and staff rows. It hangs on the root rather than in the column,
  // so it takes no room in the layout, and being inactive it keeps whatever it holds hidden.
  auto& deactivated = L::NewRect("Deactivated", parts.root->transform());
  deactivated.gameObject().SetActive(false);
  d->contentDeactivated = &deactivated;

  engine::Text* confirmLabel = nullptr;
  DialogKit::AddCancelAndConfirm(*d, *column, "ok", &confirmLabel);
  // The dialog remembers this label's colour at setup and greys the label while confirming is
  // disabled.
  d->confirmButtonText = confirmLabel;
  return parts.root;
}

}  // namespace melodeck
