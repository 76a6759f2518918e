/*
 * Fills one project tile and turns pointer events on it into two callbacks. Setup writes the
 * project's data into the tile's parts and stores the callbacks, which the click and long press
 * handlers then run; until Setup is called, those handlers do nothing. Nearly all parts are
 * optional and are tested before use. Tiles are copies of a template, so OnCloned has to point the
 * references at the copy's own parts.
 */
#include "app/projects/ProjectObject.h"

#include <fmt/format.h>

#include <ctime>

#include "editing/dialogs/TextEllipsis.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace melodeck {

using engine::PointerEventData;

namespace {

// A title that is absent and one that is empty are shown alike.
std::string OrMissing(const std::optional<std::string>& text) { return text && !text->empty() ? *text : ProjectObject::MissingText; }

// Through the text's ellipsis when it has one, so a long title ends in "…".
void SetShown(engine::Text& text, const std::string& value) {
  if (auto* ellipsis = text.gameObject().GetComponent<TextEllipsis>()) ellipsis->SetText(value);
  else text.set_text(value);
}

void SetTextAlpha(const engine::Ref<engine::Text>& text, float alpha) {
  if (text) text->set_color(text->color().WithAlpha(alpha));
}

bool CtrlHeld() {
  return engine::EngineService::GetKey(engine::KeyCode::LeftControl) || engine::EngineService::GetKey(engine::KeyCode::RightControl);
}

}  // namespace

std::string ProjectObject::DateText(std::chrono::system_clock::time_point date) {
  // A listed project without a score file time carries the default (or the smallest) time.
  if (date == std::chrono::system_clock::time_point{} || date == std::chrono::system_clock::time_point::min()) return MissingText;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return MissingText;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024-03. The time goes on a
  // second line.
  return fmt::format("{:04}-{:02}-{:02}\n{:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

void ProjectObject::Setup(const ProjectMeta& projectMeta, std::function<void()> longPress, std::function<void()> buttonClick) {
  if (Title) SetShown(*Title, OrMissing(projectMeta.Title));
  if (Author) SetShown(*Author, OrMissing(projectMeta.Author));
  if (ModificationDate) ModificationDate->set_text(DateText(projectMeta.ModificationDate));
  if (Tag) {
    // A missing colour and one that FromHex can't read both end as none, which hides the tag. A
    // valid one keeps the tag's present alpha, so a Setup in the middle of a fade does not make it
    // jump.
    const std::optional<engine::Color> color = projectMeta.HexColor ? engine::Color::FromHex(*projectMeta.HexColor) : std::nullopt;
    Tag->set_enabled(color.has_value());
    if (color) Tag->set_color(color->WithAlpha(Tag->color().a));
  }
  onLongPress = std::move(longPress);
  onButtonClick = std::move(buttonClick);
}

void ProjectObject::SetSelected(SelectionType type) {
  engine::Graphic* target = Button ? Button->targetGraphic.get() : nullptr;
  // Without a button or its graphic there is nothing to tint, and the call has no effect.
  if (target == nullptr) return;
  switch (type) {
    case SelectionType::Normal: target->set_color(NormalTint); break;
    case SelectionType::Highlighted: target->set_color(HighlightedTint); break;
    case SelectionType::Selected: target->set_color(SelectedTint); break;
  }
}

// Fades the texts and the tag only; the icon and the button's graphic keep their alpha.
void ProjectObject::SetAlpha(float alpha) {
  SetTextAlpha(Title, alpha);
  SetTextAlpha(Author, alpha);
  SetTextAlpha(ModificationDate, alpha);
  if (Tag) Tag->set_color(Tag->color().WithAlpha(alpha));
}

void ProjectObject::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Middle) return;
  // A right click or a Ctrl click stands in for a long press and then goes on to the normal click.
  // The order counts: onButtonClick sees whatever onLongPress has changed.
  if (eventData.button == PointerEventData::InputButton::Right || CtrlHeld()) {
    if (onLongPress) onLongPress();
  }
  if (onButtonClick) onButtonClick();
}

void ProjectObject::OnPointerLongPress(PointerEventData& eventData) {
  // Left only, since a right click already runs both callbacks in OnPointerClick.
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (onLongPress) onLongPress();
  if (onButtonClick) onButtonClick();
}

// A new reference field needs its line here too, or a copied tile would go on using the template's
// part.
void ProjectObject::OnCloned(const engine::CloneMap& map) {
  Remap(Title, map);
  Remap(Author, map);
  Remap(ModificationDate, map);
  Remap(Icon, map);
  Remap(Tag, map);
  Remap(Button, map);
}

}  // namespace melodeck
