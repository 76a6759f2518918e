/*
 * Builds the object trees of the help dialog, of one section and of one highlight rectangle.
 * BuildTemplate gives HelpController the paths of the other two and the controls it drives, then
 * binds the controls' events to its handlers. The section builder fills in the references on
 * HelpSectionObject that the controller reads later. Listeners hold engine::Ref copies and test
 * them before each call, so an event that comes after its target is gone does nothing.
 */
#include <algorithm>

#include "editing/dialogs/DialogKit.h"
#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/help/HelpSectionObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/UISimpleQuad.h"

namespace melodeck {

using L = DialogLook;

namespace {

constexpr float kCardMaxWidth = 720;
constexpr float kTitleSize = 24;
constexpr float kBodySize = 20;
constexpr float kHeaderHeight = 40;
constexpr float kArrowSize = 28;
// The arrow's 28 plus the header row's spacing of 8, so the body starts in line with the title.
constexpr int kBodyIndent = 36;

void SetMinHeight(engine::GameObject& object, float height) {
  auto* element = object.GetComponent<engine::LayoutElement>();
  // An element already on the object is reused, so that there is just one to hold the height.
  if (element == nullptr) element = object.AddComponent<engine::LayoutElement>();
  element->minHeightValue = height;
}

// A label and its switch, side by side.
AwesomeToggle* AddLabelledSwitch(engine::Transform& parent, const std::string& labelId) {
  auto& group = DialogKit::AddRow(parent, labelId + " Switch", 4, 40);
  DialogKit::AddLocalizedText(group, labelId, L::BodySize, L::TextColor);
  return DialogKit::AddSwitch(group, "Toggle");
}

}  // namespace

engine::GameObject* HelpDialog::BuildSectionTemplate(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Help Section", parent);
  auto* layout = root->AddComponent<engine::VerticalLayoutGroup>();
  // The group sizes its children both ways but stretches them only in width, so a section is no
  // taller than its contents and shrinks when they are hidden.
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;
  auto* section = root->AddComponent<HelpSectionObject>();
  section->VerticalLayout = layout;

  auto& header = DialogKit::AddRow(root->transform(), "Header", 8, -1);
  // A minimum and not a fixed height, so a title in larger type can make the header taller.
  SetMinHeight(header.gameObject(), kHeaderHeight);
  auto* headerImage = header.gameObject().AddComponent<engine::Image>();
  // The image draws nothing but gives the button a surface to be clicked across the whole header.
  headerImage->set_color(engine::Color::clear());
  auto* button = header.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = headerImage;
  button->transition = engine::Selectable::Transition::None;
  section->HeaderButton = button;

  auto& arrow = L::NewRect("Arrow", header);
  DialogKit::SetSize(arrow.gameObject(), kArrowSize, kArrowSize);
  engine::Text* glyph = DialogKit::AddText(arrow, DialogKit::IconObjectName, 24, L::Primary, engine::FontStyle::Regular,
                                           engine::HorizontalAlignment::Center);
  glyph->set_text(DialogKit::IconChevronRight);
  glyph->set_alignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  // The glyph fills the arrow's rectangle and follows it; ButtonImage refers to that rectangle and
  // not to the glyph.
  L::Stretch(glyph->rectTransform());
  section->ButtonImage = &arrow;

  engine::Text* title = DialogKit::AddText(header, "Title", kTitleSize, L::TextColor, engine::FontStyle::Bold);
  DialogKit::SetSize(title->gameObject(), -1, -1, 1);
  section->Title = title;

  auto& body = DialogKit::AddColumnIn(root->transform(), "Body", 0);
  body.gameObject().GetComponent<engine::VerticalLayoutGroup>()->padding = {kBodyIndent, 8, 0, 12};
  engine::Text* bodyText = DialogKit::AddText(body, "Text", kBodySize, L::TextColor);
  section->Body = bodyText;
  // The container is kept apart from the text so that hiding it also takes away the padding around
  // the body.
  section->BodyContainer = &body.gameObject();
  return root;
}

engine::GameObject* HelpDialog::BuildHighlightTemplate(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Help Highlight", parent);
  auto* quad = root->AddComponent<UISimpleQuad>();
  // The rectangle lies on top of text, also in headers, so it must let clicks through to the
  // button beneath.
  quad->set_raycastTarget(false);
  // Layout groups have to leave the rectangle alone, because PlaceHighlights sets its size and
  // position by hand.
  root->AddComponent<engine::LayoutElement>()->ignoreLayoutValue = true;
  return root;
}

engine::GameObject* HelpDialog::BuildTemplate(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  engine::RectTransform* column = nullptr;
  auto* d = DialogKit::Build<HelpDialog>(parent, "Help Dialog", parts, column);
  const engine::Vector2 screen = engine::Canvas::ScreenSize();
  // The card takes the screen's width less both margins, held between 200 and 720: if 500 is left
  // it is 500 wide, if 900 is left it is 720, and if 150 is left it is 200.
  parts.card->set_sizeDelta({std::min(kCardMaxWidth, std::max(200.0f, screen.x - 2 * L::ScreenMargin)), 200});
  auto* controller = parts.root->AddComponent<HelpController>();
  controller->highlightTemplate = HighlightTemplatePath;
  controller->sectionWithBodyTemplate = SectionTemplatePath;
  // The listeners below copy this reference and not the raw pointer, so they can tell when the
  // controller is gone.
  engine::Ref<HelpController> c(controller);

  auto& titleRow = DialogKit::AddRow(*column, "Title Row", 8, 40);
  engine::Text* title = DialogKit::AddTitle(titleRow, "help");
  DialogKit::SetSize(title->gameObject(), -1, -1, 1);
  // The close button is handed to the dialog as its cancel button, so it gets no listener here.
  d->CancelButton = DialogKit::AddIconButton(titleRow, "Close", DialogKit::IconClose);

  auto& searchRow = DialogKit::AddRow(*column, "Search Row", 8, 44);
  engine::InputField* field = DialogKit::AddInputField(searchRow, "Search Field", "help-search");
  controller->searchInputField = field;
  // Changes made by code, as in SearchFor and OnClearSearchButtonPressed, count on this listener
  // too.
  field->onValueChanged.AddListener([c](const std::string& text) {
    if (c) c->OnSearchValueChanged(text);
  });
  engine::Button* clear = DialogKit::AddIconButton(searchRow, "Clear", DialogKit::IconClose);
  controller->clearSearchButton = clear;
  // The same state SearchNow leaves behind for an empty text.
  clear->set_interactable(false);
  clear->onClick.AddListener([c] {
    if (c) c->OnClearSearchButtonPressed();
  });
  auto& counter = L::NewRect("Counter", searchRow);
  DialogKit::SetSize(counter.gameObject(), 64, 40);
  engine::Text* counterText = DialogKit::AddText(counter, "Count", L::BodySize, L::SecondaryText, engine::FontStyle::Regular,
                                                 engine::HorizontalAlignment::Center);
  counterText->set_alignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  L::Stretch(counterText->rectTransform());
  controller->numberOccurrencesText = counterText;
  // Hidden until there is a text to search for. SearchNow shows this box as the parent of the
  // count, so the count must stay its direct child.
  counter.gameObject().SetActive(false);
  engine::Button* up = DialogKit::AddIconButton(searchRow, "Previous", DialogKit::IconArrowUp);
  engine::Button* down = DialogKit::AddIconButton(searchRow, "Next", DialogKit::IconArrowDown);
  // There are no hits to step through yet; SearchNow enables both buttons once it finds some.
  up->set_interactable(false);
  down->set_interactable(false);
  controller->occurrenceUpButton = up;
  controller->occurrenceDownButton = down;
  up->onClick.AddListener([c] {
    if (c) c->OnAnotherOccurrenceUpButtonPress();
  });
  down->onClick.AddListener([c] {
    if (c) c->OnAnotherOccurrenceDownButtonPress();
  });

  auto& options = DialogKit::AddRow(*column, "Search Options", 24, 40);
  AwesomeToggle* matchCase = AddLabelledSwitch(options, "help-match-case");
  // Each switch passes on its new state, and the handler then searches again for the text already
  // in the field.
  matchCase->onValueChanged.AddListener([c](bool on) {
    if (c) c->OnCaseSensitiveTogglePress(on);
  });
  AwesomeToggle* wholeWords = AddLabelledSwitch(options, "help-whole-words");
  wholeWords->onValueChanged.AddListener([c](bool on) {
    if (c) c->OnWholeWordTogglePress(on);
  });

  // The height of all that shares the card with the list: padding at top and bottom, four gaps
  // between five rows, and the title, search, options and tips rows. The 40, 44 and 40 repeat the
  // heights given to the rows above and must change with them.
  const float reserved = 2 * L::Padding + 4 * L::Spacing + 40 + 44 + 40 + L::ButtonHeight;
  DialogKit::ScrollList list = DialogKit::AddScrollList(*column, "Help Sections", DialogKit::ListHeight(reserved, 160, 640));
  // The content has to carry a vertical layout group; HelpController sets the spacing of this same
  // group when it builds the sections.
  auto* contentLayout = list.content->gameObject().GetComponent<engine::VerticalLayoutGroup>();
  contentLayout->padding = {8, 12, 8, 8};
  controller->content = list.content;
  controller->viewport = list.scrollRect->viewport.get();
  // This is the scroll view's own bar, so a value set by the controller moves the list.
  controller->scrollSlider = list.scrollRect->verticalScrollbar.get();

  auto& tips = DialogKit::AddRow(*column, "Tips", L::ButtonSpacing, L::ButtonHeight);
  engine::Ref<HelpDialog> self(d);
  // Adds the projects button first, then the editor one. The listener copies the flag, since the
  // loop variable is gone by the time of a click.
  for (bool projects : {true, false}) {
    engine::Text* label = nullptr;
    engine::Button* button = L::AddButton(projects ? "Projects Tips" : "Editor Tips", tips, false, &label);
    DialogKit::Localize(*label, projects ? "help-tips-projects" : "help-tips-editor");
    DialogKit::SetSize(button->gameObject(), -1, -1, 1);
    button->onClick.AddListener([self, projects] {
      if (!self) return;
      if (projects) self->ReviewQuickTipsScoreManager();
      else self->ReviewQuickTipsMelodeck();
    });
  }
  return parts.root;
}

}  // namespace melodeck
