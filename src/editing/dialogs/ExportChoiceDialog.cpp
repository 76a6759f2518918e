/*
 * Builds and runs the dialog that asks for an export format. BuildTemplate lays out one button for
 * each entry of the Choices table, and Create opens an instance and gives each button a listener
 * that carries its index. A click goes to OnExportChoice, which casts the index to an ExportType,
 * reports it and confirms the dialog. The index is the only link between table, button vector and
 * enum, so the three must keep the same order.
 */
#include "editing/dialogs/ExportChoiceDialog.h"

#include <string>

#include "editing/dialogs/DialogKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

using L = DialogLook;

namespace {

struct Choice {
  // Language id of the name; AddChoice also uses it as the name of the button's object.
  const char* textId;
  const char* captionId;
};
// In export type order.
constexpr Choice Choices[] = {{"export-pdf", "export-pdf-caption"},
                              {"export-pdf-faces", "export-pdf-faces-caption"},
                              {"export-musicxml", "export-musicxml-caption"},
                              {"export-mxl", "export-mxl-caption"},
                              {"export-midi", "export-midi-caption"}};

// A full-width outlined button with a name and, below it, what the file is for.
engine::Button* AddChoice(engine::Transform& parent, const Choice& choice) {
  auto& rect = L::NewRect(choice.textId, parent);
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(L::ButtonRadius, L::Surface, L::Border));
  image->type = engine::Image::Type::Sliced;
  auto* column = rect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {16, 16, 10, 10};
  column->spacing = 2;
  // The group sizes both texts: they are stretched to the button's width, while spare height is
  // not shared out between them.
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  button->colors.highlightedColor = engine::Color(0.93f, 0.95f, 1.0f, 1);
  DialogKit::AddLocalizedText(rect, choice.textId, L::BodySize, L::Primary, engine::FontStyle::Bold);
  DialogKit::AddLocalizedText(rect, choice.captionId, L::CaptionSize, L::SecondaryText);
  return button;
}

}  // namespace

engine::GameObject* ExportChoiceDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<ExportChoiceDialog>(parent, "Export Choice Dialog", parts, column);
  DialogKit::AddTitle(*column, "export-choice-title");
  auto& choices = DialogKit::AddColumnIn(*column, "Choices", 8);
  // The position in this vector becomes the reported type, so buttons are appended in table order.
  for (const Choice& choice : Choices) d->exportChoiceButtons.emplace_back(AddChoice(choices, choice));
  auto& buttons = DialogKit::AddButtonRow(*column);
  engine::Text* cancel = nullptr;
  d->CancelButton = L::AddButton("Cancel", buttons, false, &cancel);
  DialogKit::Localize(*cancel, "cancel");
  return parts.root;
}

ExportChoiceDialog* ExportChoiceDialog::Create(const std::function<void(ExportType)>& onExportOptionClicked, const Action& onConfirm,
                                               const Action& onCancel) {
  auto* d = Dialog::Create<ExportChoiceDialog>(TemplatePath, onConfirm, onCancel, true, 1);
  d->onExportOptionClicked_ = onExportOptionClicked;
  // The listeners hold a Ref and test it before use, so a click does nothing once the dialog is
  // gone.
  engine::Ref<ExportChoiceDialog> self(d);
  for (int i = 0; i < static_cast<int>(d->exportChoiceButtons.size()); ++i) {
    // An empty slot is skipped without renumbering the others: with slot 1 empty, the button in
    // slot 2 still reports 2, the MusicXML entry.
    if (!d->exportChoiceButtons[static_cast<size_t>(i)]) continue;
    d->exportChoiceButtons[static_cast<size_t>(i)]->onClick.AddListener([self, i] {
      if (self) self->OnExportChoice(i);
    });
  }
  return d;
}

void ExportChoiceDialog::OnExportChoice(int index) {
  // Only while interactive, like the dialog's own answers.
  if (!IsInteractive()) return;
  // Reported before Confirm, so that a caller can store the type first and use it in its confirm
  // action.
  if (onExportOptionClicked_) onExportOptionClicked_(static_cast<ExportType>(index));
  Confirm();
}

}  // namespace melodeck
