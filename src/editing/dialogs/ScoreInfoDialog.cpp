/*
 * Lets the user edit a score's title and author as text and its tag as a colour. BuildTemplate
 * stores the fields, the tag pictures and both tag sprites in the dialog, and Create fills them
 * from the score's current values. A click on the tag button opens a colour picker, whose
 * confirmation passes through SetTagColor into tagColor_. The getters read the fields and
 * tagColor_, so callers collect the result from the dialog itself.
 */
#include "editing/dialogs/ScoreInfoDialog.h"

#include "editing/dialogs/ChooseColorDialog.h"
#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/HexColorText.h"
#include "editing/dialogs/TagButton.h"
#include "editing/dialogs/pictures/TagPictures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

using L = DialogLook;

engine::GameObject* ScoreInfoDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<ScoreInfoDialog>(parent, "Score Info Dialog", parts, column);
  DialogKit::AddTitle(*column, "score-info-title");
  d->scoreNameNew = DialogKit::AddLabelledField(*column, "score-info-name", "score-info-name-hint");
  d->authorNameNew = DialogKit::AddLabelledField(*column, "score-info-author", "score-info-author-hint");
  auto& tagRow = DialogKit::AddRow(*column, "Tag Row", 12, 48);
  engine::Text* caption = DialogKit::AddLocalizedText(tagRow, "score-info-tag", L::BodySize, L::TextColor);
  DialogKit::SetSize(caption->gameObject(), 0, -1, 1);
  const auto tag = TagButton::Add(tagRow);
  d->changeTagButton = tag.button;
  d->tagImage = tag.tag;
  d->crossImage = tag.cross;
  // Both sprites are kept with the dialog because the tag picture changes between them: Create may
  // show the several-tags one, and a confirmed pick brings back the single one.
  d->singleTagSprite = TagPictures::SingleTag();
  d->multipleTagsSprite = TagPictures::MultipleTags();
  DialogKit::AddCancelAndConfirm(*d, *column);
  return parts.root;
}

void ScoreInfoDialog::Awake() {
  if (!changeTagButton) return;
  // The listener holds a checked reference instead of a bare `this`, so a click that comes after
  // the dialog is gone does nothing.
  engine::Ref<ScoreInfoDialog> self(this);
  changeTagButton->onClick.AddListener([self] {
    if (self) self->OnTagButtonClick();
  });
}

ScoreInfoDialog* ScoreInfoDialog::Create(const std::string& scoreName, const std::string& author, const std::optional<std::string>& currentHexColor,
                                         const Action& onConfirm, const Action& onCancel) {
  auto* d = Dialog::Create<ScoreInfoDialog>(TemplatePath, onConfirm, onCancel, true, 1);
  if (d->scoreNameNew) d->scoreNameNew->SetTextWithoutNotify(scoreName);
  if (d->authorNameNew) d->authorNameNew->SetTextWithoutNotify(author);
  // Three inputs are told apart here: no value leaves the tag without a colour, an empty text also
  // swaps in the several-tags picture, and a text such as "#FF0000" is parsed into the tint.
  if (currentHexColor && currentHexColor->empty()) {
    if (d->tagImage) d->tagImage->set_sprite(d->multipleTagsSprite);
    d->SetTagColor(std::nullopt);
  } else {
    d->SetTagColor(currentHexColor ? HexColorText::Parse(*currentHexColor) : std::nullopt);
  }
  return d;
}

void ScoreInfoDialog::OnTagButtonClick() {
  engine::Ref<ScoreInfoDialog> self(this);
  auto* picker = ChooseColorDialog::Create(true, tagColor_, 7, Language::Get("title-select-color-for-tag"), {}, {});
  engine::Ref<ChooseColorDialog> chosen(picker);
  // The handler joins after the picker exists because it needs a reference to it to read NewColor.
  // Until the picker is confirmed, the tag keeps its old colour and picture.
  picker->OnConfirm.Add([self, chosen] {
    if (!self || !chosen) return;
    self->SetTagColor(chosen->NewColor());
    if (self->tagImage) self->tagImage->set_sprite(self->singleTagSprite);
  });
}

// The one place that writes tagColor_, so the cross and the tint stay in step with it. Without a
// colour the cross shows and the tint is white, which leaves the sprite's own colours unchanged.
// The sprite itself is chosen by the callers.
void ScoreInfoDialog::SetTagColor(const std::optional<engine::Color>& color) {
  tagColor_ = color;
  if (crossImage) crossImage->gameObject().SetActive(!color);
  if (tagImage) tagImage->set_color(color ? *color : engine::Color::white());
}

std::string ScoreInfoDialog::ScoreTitleNewText() const { return scoreNameNew ? scoreNameNew->text() : std::string(); }
std::string ScoreInfoDialog::ScoreAuthorNewText() const { return authorNameNew ? authorNameNew->text() : std::string(); }
std::optional<std::string> ScoreInfoDialog::HexColor() const { return HexColorText::Format(tagColor_); }

}  // namespace melodeck
