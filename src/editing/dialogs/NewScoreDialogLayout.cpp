/*
 * Builds the template of the new-score dialog: a title, a scrolling settings area, and cancel and
 * confirm buttons below it. The scrolled content holds the text fields, the instruments and a
 * block of advanced options that the expand button shows or hides. Each widget needed later is
 * stored in a dialog field as it is made, which is how SetupDialog finds it. Spinners and
 * instrument rows are not made here, only the parents that receive them when a dialog is created.
 */
#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/FitToContentHeight.h"
#include "editing/dialogs/NewScoreDialog.h"
#include "editing/dialogs/TagButton.h"
#include "editing/dialogs/instruments/InstrumentFamilySprites.h"
#include "editing/dialogs/instruments/InstrumentRows.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/input/InputContextComponent.h"

namespace melodeck {

using L = DialogLook;

namespace {

// Title, buttons, paddings and spacing around the scrolled content.
constexpr float ReservedHeight = 170;

// Returns a column that already has its caption as first child, so whatever is added to it later
// stands below the caption.
engine::RectTransform& Section(engine::Transform& parent, const std::string& name, const std::string& captionId) {
  auto& section = DialogKit::AddColumnIn(parent, name, 6);
  DialogKit::AddLocalizedText(section, captionId, L::CaptionSize, L::SecondaryText, engine::FontStyle::Bold);
  return section;
}

// The label pointer must not be null: it receives the button's text, which is kept on one line
// here and then localized by the caller.
engine::Button* SecondaryButton(engine::Transform& parent, const std::string& name, engine::Text** label) {
  engine::Button* button = L::AddButton(name, parent, false, label);
  (*label)->Configure([](engine::TextSettings& s) { s.wrapping = engine::TextWrapping::NoWrap; });
  return button;
}

}  // namespace

engine::GameObject* NewScoreDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<NewScoreDialog>(parent, "New Score Dialog", parts, column);
  // Enters the dialog in the root's input context, through which Register can add the Tab key. The
  // component is used unchecked, so the root must have one.
  parts.root->GetComponent<InputContextComponent>()->inputMappers.emplace_back(d);
  d->instrumentFamilySprites = InstrumentFamilySprites::Drawn(static_cast<int>(InstrumentRows::PictureSize));
  DialogKit::AddTitle(*column, "new-score-title");

  auto scroll = DialogKit::AddScrollList(*column, "Settings", 200);
  d->scrollRect = scroll.scrollRect;
  // Follows the content, so opening the advanced options makes the scroll area grow; once the
  // maximum is reached, the content scrolls instead.
  auto* fit = scroll.root->gameObject().AddComponent<FitToContentHeight>();
  fit->content = scroll.content;
  // This must be the scroll root's own layout element, as its height is the one to be changed.
  fit->element = scroll.root->gameObject().GetComponent<engine::LayoutElement>();
  fit->maximum = DialogKit::ListHeight(ReservedHeight, 240, 760);
  // A borderless scroll area: the card is the frame.
  if (auto* frame = scroll.root->gameObject().GetComponent<engine::Image>()) frame->set_color(engine::Color::clear());
  auto* contentLayout = scroll.content->gameObject().GetComponent<engine::VerticalLayoutGroup>();
  contentLayout->padding = {0, 0, 0, 4};
  contentLayout->spacing = L::Spacing;
  engine::RectTransform& content = *scroll.content;

  d->TrackTitleText = DialogKit::AddLabelledField(content, "score-info-name", "score-info-name-hint");
  d->authorText = DialogKit::AddLabelledField(content, "score-info-author", "score-info-author-hint");
  // The order is the Tab order, and the first entry, the title, gets the focus when the dialog
  // opens.
  d->focusObjects = {engine::Ref<engine::GameObject>(&d->TrackTitleText->gameObject()),
                     engine::Ref<engine::GameObject>(&d->authorText->gameObject())};

  auto& instruments = Section(content, "Instruments", "new-score-instruments");
  // The rows have a column of their own, apart from the caption and the button.
  // CreateInstrumentList moves each row to the end of its siblings, which would otherwise put it
  // below the button.
  auto& rows = DialogKit::AddColumnIn(instruments, "Rows", 2);
  d->parentInstrumentObject = &rows;
  auto& instrumentsRow = DialogKit::AddRow(instruments, "Instruments Button");
  engine::Text* instrumentsLabel = nullptr;
  d->instrumentsButton = SecondaryButton(instrumentsRow, "Edit Instruments", &instrumentsLabel);
  DialogKit::Localize(*instrumentsLabel, "new-score-edit-instruments");

  auto& expandRow = DialogKit::AddRow(content, "Expand");
  engine::Text* expandLabel = nullptr;
  d->expandButton = SecondaryButton(expandRow, "Expand Button", &expandLabel);
  // Matches the collapsed state that SetupDialog starts with; SetExpanded changes the id from then
  // on.
  DialogKit::Localize(*expandLabel, "advanced");
  d->expandButtonText = expandLabel;

  // One object holds all the advanced options, so a single SetActive hides them together. It stays
  // on here and is switched off by SetupDialog.
  auto& options = DialogKit::AddColumnIn(content, "Advanced", L::Spacing);
  d->expandedOptionsObject = &options.gameObject();
  auto& tagRow = DialogKit::AddRow(options, "Tag Row", 12, 48);
  engine::Text* tagCaption = DialogKit::AddLocalizedText(tagRow, "score-info-tag", L::BodySize, L::TextColor);
  DialogKit::SetSize(tagCaption->gameObject(), 0, -1, 1);
  const auto tag = TagButton::Add(tagRow);
  d->tagButton = tag.button;
  d->tagImage = tag.tag;
  d->crossImage = tag.cross;
  d->MeasuresSpinnersParent = &Section(options, "Measures", "new-score-measures");
  auto& time = Section(options, "Time Signature", "time-signature-title");
  auto& pair = DialogKit::AddRow(time, "Spinners", 12, 44);
  // Lets the two spinners spread over the whole row. SetupDialog makes the upper number first, so
  // it stands before the lower one.
  pair.gameObject().GetComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = true;
  d->TimeSignatureSpinnersParent = &pair;
  d->BpmSpinnersParent = &Section(options, "Tempo", "tempo-caption");

  // Added to the outer column and not to the scrolled content, so the buttons stay in view while
  // the settings scroll.
  DialogKit::AddCancelAndConfirm(*d, *column, "new-score-create");
  return parts.root;
}

}  // namespace melodeck
