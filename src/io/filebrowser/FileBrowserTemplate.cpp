/*
 * Builds the file browser dialog's whole object tree in code and registers that builder under the
 * dialog's template path. The tree grows from top to bottom: navigation row, list, name row, then
 * the buttons. The list holds a hidden line to copy, a header that stays in place above the
 * scrolled content, and two sliders tied to the scroll area. One column table shapes both the line
 * and the header, so their cells match by index and width. As each part is made, its pointer is
 * stored in the dialog, and the keyboard mappings come last because they attach to buttons that
 * must already exist.
 */
#include "io/filebrowser/FileBrowserTemplate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editing/dialogs/DialogKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPalette.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/input/InputContextComponent.h"
#include "framework/text/FontAsset.h"
#include "framework/text/LocalizedText.h"
#include "framework/ui/ScrollRectSliderExtension.h"
#include "io/filebrowser/FileBrowserColumn_Image.h"
#include "io/filebrowser/FileBrowserColumn_Text.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/FileBrowserDialogInputManager.h"
#include "io/filebrowser/FileBrowserPictures.h"
#include "io/filebrowser/HorizontalSliderEvents.h"
#include "io/filebrowser/KeyComboMapping.h"

namespace melodeck {

using L = DialogLook;
using engine::KeyCode;
using engine::RectTransform;

namespace {

constexpr float BarThickness = 12;
constexpr float BarGap = 2;
constexpr float FieldHeight = 44;
// Navigation row, name row, buttons, paddings and spacing around the list.
constexpr float ReservedHeight = 2 * 24 + 3 * 16 + 44 + 44 + 40;

// One column as header and line both build it. An empty textId means a header cell without a
// label; the widths go to the layout element as its minimum and preferred width.
struct ColumnSpec {
  FileBrowserColumnType type;
  const char* textId;
  float minWidth;
  float width;
};

// The order here is the display order at the start. Header and line template both walk this table,
// so entry i of the header's columns and entry i of a line's columns belong together; a new column
// has to be added here, not in one of them. The table is built on the first call and kept.
const std::vector<ColumnSpec>& Columns() {
  static const std::vector<ColumnSpec> columns{
      {FileBrowserColumnType::Image, "", FileBrowserTemplate::LineHeight, FileBrowserTemplate::LineHeight},
      {FileBrowserColumnType::Name, "file-browser-name", 80, 300},
      {FileBrowserColumnType::CreationDate, "file-browser-created", 80, 150},
      {FileBrowserColumnType::ModificationDate, "file-browser-modified", 80, 150},
      {FileBrowserColumnType::Size, "file-browser-size", 50, 90},
  };
  return columns;
}

// The size is added to the span of the anchors: with anchors at 0 and 1 it is the difference from
// the parent, so -14 means 14 shorter, and with equal anchors it is the size itself. The rect is
// returned so that a call can wrap NewRect.
RectTransform& Anchored(RectTransform& rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 pivot,
                        engine::Vector2 size, engine::Vector2 position) {
  rect.set_anchorMin(anchorMin);
  rect.set_anchorMax(anchorMax);
  rect.set_pivot(pivot);
  rect.set_sizeDelta(size);
  rect.set_anchoredPosition(position);
  return rect;
}

// Text for a list cell, 8 narrower than the cell so it keeps off the edges. It takes no raycasts,
// so clicks fall through to the line's own picture. The colour sits on the component while the
// text settings stay white.
engine::Text* AddPlainText(engine::Transform& parent, const std::string& name, float size, engine::Color color) {
  auto& rect = L::Stretch(L::NewRect(name, parent));
  rect.set_sizeDelta({-8, 0});
  auto* text = rect.gameObject().AddComponent<engine::Text>();
  text->set_color(color);
  text->set_raycastTarget(false);
  text->Configure([size](engine::TextSettings& s) {
    s.fontSize = size;
    s.color = engine::Color::white();
    s.fonts = FontAsset::Default()->FamilyChain();
    s.wrapping = engine::TextWrapping::NoWrap;
    s.vertical = engine::VerticalAlignment::Middle;
  });
  return text;
}

// A null sprite gives a plain area in the given colour; with a clear colour and raycasts on, that
// is an unseen area that catches clicks and drags.
engine::Image* AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite, engine::Color color, bool raycast) {
  auto* image = object.AddComponent<engine::Image>();
  image->set_sprite(std::move(sprite));
  // Asks the image, not the parameter, which is empty after the move. Sprites with a border are
  // sliced, so rounded corners keep their shape at any size.
  if (image->sprite() && image->hasBorder()) image->type = engine::Image::Type::Sliced;
  image->set_color(color);
  image->set_raycastTarget(raycast);
  return image;
}

// A thin track with a pill handle, 0 at the left or bottom, 1 at the right or top.
engine::Slider* AddScrollSlider(engine::Transform& parent, const std::string& name, bool vertical) {
  auto& rect = L::NewRect(name, parent);
  if (vertical) {
    // The bar is 12 + 2 = 14 shorter than the list and its centre moves up by 7, so it reaches the
    // top edge and ends 14 above the bottom. That leaves the corner free for the horizontal bar,
    // which likewise stops 14 before the right edge.
    Anchored(rect, {1, 0}, {1, 1}, {1, 0.5f}, {BarThickness, -(BarThickness + BarGap)}, {0, (BarThickness + BarGap) / 2});
  } else {
    Anchored(rect, {0, 0}, {1, 0}, {0.5f, 0}, {-(BarThickness + BarGap), BarThickness}, {-(BarThickness + BarGap) / 2, 0});
  }
  AddImage(rect.gameObject(), L::RoundedSprite(6, engine::UIPalette::appBackground, engine::UIPalette::appBackground),
           engine::Color::white(), true);
  auto* slider = rect.gameObject().AddComponent<engine::Slider>();
  slider->direction = vertical ? engine::Slider::Direction::BottomToTop : engine::Slider::Direction::LeftToRight;
  slider->transition = engine::Selectable::Transition::None;
  constexpr float handleLength = 48;
  auto& area = L::Stretch(L::NewRect("Handle Slide Area", rect));
  // The handle is placed by its centre, so the area is one handle length shorter than the track:
  // with 24 spare at each end, the handle stays inside the track at both 0 and 1.
  area.set_sizeDelta(vertical ? engine::Vector2{0, -handleLength} : engine::Vector2{-handleLength, 0});
  auto& handle = L::NewRect("Handle", area);
  // Across the track the handle is 2 smaller, 12 - 2 = 10, and its sprite's radius of 5 is half of
  // that, which rounds the ends fully.
  if (vertical) Anchored(handle, {0, 0}, {1, 0}, {0.5f, 0.5f}, {-2, handleLength}, {0, 0});
  else Anchored(handle, {0, 0}, {0, 1}, {0.5f, 0.5f}, {handleLength, -2}, {0, 0});
  auto* handleImage = AddImage(handle.gameObject(), L::RoundedSprite(5, engine::Color::white(), engine::Color::white()),
                               engine::UIPalette::track, true);
  slider->handleRect = &handle;
  slider->targetGraphic = handleImage;
  return slider;
}

// Each KeyCombo is one complete alternative, so a button can answer to several. The mapping lives
// on the button's own object, and the caller keeps the pointer for the input manager.
KeyComboMapping* AddMapping(engine::Component& button, std::vector<KeyCombo> combos) {
  auto* mapping = button.gameObject().AddComponent<KeyComboMapping>();
  mapping->KeyCombos = std::move(combos);
  return mapping;
}

// A sort arrow and the spacer shown instead, 16 a side, right of a label.
void AddArrow(engine::Transform& parent, engine::Ref<engine::Image>& arrow, engine::Ref<engine::GameObject>& spacer) {
  // Arrow and spacer have the same size and are meant to be shown in turn. Whoever shows one has
  // to hide the other, or the label's width changes by the 16 and the spacing.
  auto& arrowRect = L::NewRect("Arrow", parent);
  DialogKit::SetSize(arrowRect.gameObject(), 16, 16);
  // The icon is already drawn in the primary colour, so the image's own colour is white and
  // doesn't tint it twice. It has 32 pixels for a box of 16, which keeps it sharp on a scaled-up
  // canvas.
  arrow = AddImage(arrowRect.gameObject(), FileBrowserPictures::Icon(FileBrowserPictures::ArrowForward, 32, engine::UIPalette::primary),
                   engine::Color::white(), false);
  arrowRect.gameObject().SetActive(false);
  auto& spacerRect = L::NewRect("Spacer", parent);
  DialogKit::SetSize(spacerRect.gameObject(), 16, 16);
  spacer = &spacerRect.gameObject();
}

// A header cell's content: the label, flexible, then the arrow or its spacer.
engine::Text* AddHeaderContent(RectTransform& cell, const std::string& textId) {
  auto* row = cell.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row->padding = {6, 4, 0, 0};
  row->spacing = 2;
  row->childAlignment = engine::TextAnchor::MiddleLeft;
  row->childControlWidth = row->childControlHeight = true;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  engine::Text* label = DialogKit::AddText(cell, "Label", L::CaptionSize, L::SecondaryText, engine::FontStyle::Bold);
  label->Configure([](engine::TextSettings& s) { s.wrapping = engine::TextWrapping::NoWrap; });
  // A preferred width of 0 with a flexible share of 1: the label takes what the others leave and
  // never widens the cell. In a cell 150 wide that is 150 - 10 padding - 2 spacing - 16 arrow =
  // 122.
  DialogKit::SetSize(label->gameObject(), 0, -1, 1);
  // Without an id the label stays empty and gets no LocalizedText, as for the image column and the
  // dragged copy. With one, the text is set at once if the language is ready, and the id is kept
  // on the label either way.
  if (!textId.empty()) {
    if (Language::IsInitialized()) label->set_text(Language::Get(textId));
    label->gameObject().AddComponent<LocalizedText>()->ID = textId;
  }
  return label;
}

// Builds the line that the list's lines are copied from. The references set here, to highlight,
// rect and cells, are the ones a copy has to point at its own parts.
FileBrowserLine* BuildLineTemplate(RectTransform& content) {
  auto& rect = L::NewRect("Line", content);
  auto* layout = rect.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  // The gap equals the width of the header's separators, so cells and header cells keep the same
  // distances.
  layout->spacing = FileBrowserTemplate::SeparatorWidth;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  // The line's own picture takes the clicks.
  AddImage(rect.gameObject(), nullptr, engine::Color::clear(), true);
  auto* line = rect.gameObject().AddComponent<FileBrowserLine>();
  line->rectTransform = &rect;
  auto& highlight = L::Stretch(L::NewRect("Highlight", rect));
  // Left out of the row's layout; otherwise the highlight would take a place as the first cell and
  // push the others to the right.
  highlight.gameObject().AddComponent<engine::LayoutElement>()->ignoreLayoutValue = true;
  line->highlight = AddImage(highlight.gameObject(), L::RoundedSprite(6, engine::Color::white(), engine::Color::white()),
                             engine::Color(L::Primary.r, L::Primary.g, L::Primary.b, 0.16f), false);
  highlight.gameObject().SetActive(false);
  for (const ColumnSpec& spec : Columns()) {
    auto& cell = L::NewRect(FileBrowserColumnTypeName(spec.type), rect);
    auto* element = cell.gameObject().AddComponent<engine::LayoutElement>();
    element->minWidthValue = spec.minWidth;
    element->preferredWidthValue = spec.width;
    element->minHeightValue = 0;
    element->preferredHeightValue = FileBrowserTemplate::LineHeight;
    if (spec.type == FileBrowserColumnType::Image) {
      auto* column = cell.gameObject().AddComponent<FileBrowserColumn_Image>();
      column->layoutElement = element;
      auto& icon = L::Stretch(L::NewRect("Icon", cell));
      icon.set_sizeDelta({-14, -14});
      column->image = AddImage(icon.gameObject(), nullptr, engine::Color::white(), false);
      column->image->preserveAspect = true;
      line->columns.emplace_back(column);
      // The icon cell is done here: it needs neither the clipping nor the text set up below.
      continue;
    }
    // The text doesn't wrap, so in a narrowed column it is clipped here instead of running into
    // the next cell.
    cell.gameObject().AddComponent<engine::RectMask2D>();
    auto* column = cell.gameObject().AddComponent<FileBrowserColumn_Text>();
    column->SetColumnType(spec.type);
    column->layoutElement = element;
    column->baseHeight = FileBrowserTemplate::LineHeight;
    column->baseFontSize = L::BodySize;
    // A function rather than a stored name: it is evaluated when the cell asks, so a later change
    // of language counts. Until the language is initialised it answers "en-GB".
    column->language = [] { return Language::IsInitialized() ? LanguageTypeExtensions::ToZoneName(Language::CurrentZone()) : "en-GB"; };
    const bool name = spec.type == FileBrowserColumnType::Name;
    column->textField = AddPlainText(cell, "Text", L::BodySize, name ? L::TextColor : L::SecondaryText);
    if (spec.type == FileBrowserColumnType::Size) {
      column->textField->Configure([](engine::TextSettings& s) { s.horizontal = engine::HorizontalAlignment::Right; });
    }
    line->columns.emplace_back(column);
  }
  // Inactive, so the template itself doesn't show up as a line of the list.
  rect.gameObject().SetActive(false);
  return line;
}

// The header hangs in the viewport, not in the content, so vertical scrolling doesn't carry it
// away. The content must already have its VerticalLayoutGroup, which is looked up here.
FileBrowserHeader* BuildHeader(FileBrowserDialog& dialog, RectTransform& viewport, RectTransform& content) {
  auto& background = Anchored(L::NewRect("Header Background", viewport), {0, 1}, {1, 1}, {0.5f, 1},
                              {0, FileBrowserTemplate::HeaderHeight}, {0, 0});
  auto* backgroundImage = AddImage(background.gameObject(), nullptr, engine::UIPalette::appBackground, false);
  // The width starts at 0 and comes from the fitter, as the sum of columns and separators. The
  // background behind it spans the viewport instead, so the strip is filled even where the columns
  // end early.
  auto& rect = Anchored(L::NewRect("Header", viewport), {0, 1}, {0, 1}, {0, 1}, {0, FileBrowserTemplate::HeaderHeight}, {0, 0});
  auto* layout = rect.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  auto* fitter = rect.gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* header = rect.gameObject().AddComponent<FileBrowserHeader>();
  header->dialog = &dialog;
  header->dialogCamera = dialog.dialogCamera;
  header->contentLayout = content.gameObject().GetComponent<engine::VerticalLayoutGroup>();
  header->headerLayout = layout;
  header->contentRectTransform = &content;
  header->headerRectTransform = &rect;
  header->headerBackground = backgroundImage;

  for (const ColumnSpec& spec : Columns()) {
    auto& cell = L::NewRect(FileBrowserColumnTypeName(spec.type), rect);
    auto* element = cell.gameObject().AddComponent<engine::LayoutElement>();
    element->minWidthValue = spec.minWidth;
    element->preferredWidthValue = spec.width;
    element->preferredHeightValue = FileBrowserTemplate::HeaderHeight;
    // The cell's picture takes clicks and drags.
    AddImage(cell.gameObject(), nullptr, engine::Color::clear(), true);
    auto* column = cell.gameObject().AddComponent<FileBrowserHeaderColumn>();
    column->SetColumnType(spec.type);
    column->layoutElement = element;
    column->baseHeight = FileBrowserTemplate::HeaderHeight;
    column->baseFontSize = L::CaptionSize;
    column->textField = AddHeaderContent(cell, spec.textId);
    AddArrow(cell, column->arrowImage, column->spacer);
    // The list starts sorted by name, A to Z.
    if (spec.type == FileBrowserColumnType::Name) {
      // The arrow picture points sideways, so the direction is shown by rotation. Arrow and spacer
      // are switched together to keep the label's width.
      column->arrowImage->transform().set_localRotation(FileBrowserHeaderColumn::upRotation);
      column->arrowImage->gameObject().SetActive(true);
      column->spacer->SetActive(false);
    }
    header->columns.emplace_back(column);

    auto& handle = L::NewRect("Separator", rect);
    // Each column, the last one too, is followed by a separator that knows the column on its left,
    // so separator i belongs to column i.
    DialogKit::SetSize(handle.gameObject(), FileBrowserTemplate::SeparatorWidth, FileBrowserTemplate::HeaderHeight);
    AddImage(handle.gameObject(), nullptr, engine::Color::clear(), true);
    // The visible mark is 1 wide and runs from 20% to 80% of the height; the clear picture around
    // it gives the pointer a wider target.
    auto& mark = Anchored(L::NewRect("Mark", handle), {0.5f, 0.2f}, {0.5f, 0.8f}, {0.5f, 0.5f}, {1, 0}, {0, 0});
    AddImage(mark.gameObject(), nullptr, L::Border, false);
    auto* separator = handle.gameObject().AddComponent<FileBrowserHeaderSeparator>();
    separator->dialogCamera = dialog.dialogCamera;
    separator->dialog = &dialog;
    separator->header = header;
    separator->leftHeaderColumn = column;
    header->separators.emplace_back(separator);
  }

  auto& copyRect = Anchored(L::NewRect("Draggable Column", rect), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                            {100, FileBrowserTemplate::HeaderHeight}, {0, 0});
  auto* copyElement = copyRect.gameObject().AddComponent<engine::LayoutElement>();
  // Outside the layout, so the copy can float over the header while a column is dragged without
  // moving the real cells. Its picture takes no raycasts and so doesn't cover what lies under the
  // pointer.
  copyElement->ignoreLayoutValue = true;
  AddImage(copyRect.gameObject(), L::RoundedSprite(6, engine::Color::white(), engine::Color::white()),
           engine::Color(L::Primary.r, L::Primary.g, L::Primary.b, 0.2f), false);
  auto* copy = copyRect.gameObject().AddComponent<FileBrowserHeaderDraggableColumn>();
  copy->rectTransform = &copyRect;
  copy->layoutElement = copyElement;
  copy->textField = AddHeaderContent(copyRect, "");
  AddArrow(copyRect, copy->arrowImage, copy->spacer);
  header->draggableColumn = copy;
  return header;
}

// Fills the list area and stores its parts in the dialog. Content comes first, since both the line
// template and the header are built from it; the sliders follow before the scroll extension that
// links them.
void BuildList(FileBrowserDialog& dialog, RectTransform& parent, float height) {
  auto& list = L::NewRect("List", parent);
  DialogKit::SetSize(list.gameObject(), -1, height, 1);
  auto& background = L::Stretch(L::NewRect("Background", list));
  AddImage(background.gameObject(), L::RoundedSprite(L::ButtonRadius, L::Surface, L::Border), engine::Color::white(), true);
  auto& viewport = L::Stretch(L::NewRect("Viewport", list));
  viewport.gameObject().AddComponent<engine::RectMask2D>();
  // A picture the whole viewport wide, so wheel and drags anywhere over the list scroll it.
  AddImage(viewport.gameObject(), nullptr, engine::Color::clear(), true);

  // Anchored and pivoted at the top left, so the content grows to the right and downwards as lines
  // and columns get larger.
  auto& content = Anchored(L::NewRect("Content", viewport), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
  auto* column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // The top padding is the header's height plus 10, because the header lies over the viewport and
  // would otherwise hide the first line.
  column->padding = {4, 4, static_cast<int>(FileBrowserTemplate::HeaderHeight) + 10, 4};
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;
  auto* fitter = content.gameObject().AddComponent<engine::ContentSizeFitter>();
  // Fitted in both directions: the content becomes as wide as its columns and as tall as its
  // lines, and whatever exceeds the viewport can be scrolled.
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  dialog.contentTransform = &content;
  dialog.viewportTransform = &viewport;
  dialog.lineTemplate = BuildLineTemplate(content);
  dialog.header = BuildHeader(dialog, viewport, content);

  engine::Text* denied = DialogKit::AddLocalizedText(list, "file-browser-access-denied", L::BodySize, L::SecondaryText,
                                                     engine::FontStyle::Regular, engine::HorizontalAlignment::Center);
  auto& deniedRect = L::Stretch(dynamic_cast<RectTransform&>(denied->transform()));
  deniedRect.set_sizeDelta({-48, -96});
  // Hidden at first; the dialog gets the object itself, so it can switch the message on and off.
  denied->gameObject().SetActive(false);
  dialog.accessDeniedText = &denied->gameObject();

  auto* scroll = list.gameObject().AddComponent<engine::ScrollRect>();
  scroll->content = &content;
  scroll->viewport = &viewport;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  scroll->scrollSensitivity = 40;
  dialog.verticalSlider = AddScrollSlider(list, "Vertical Slider", true);
  dialog.horizontalSlider = AddScrollSlider(list, "Horizontal Slider", false);
  auto* bars = list.gameObject().AddComponent<ScrollRectSliderExtension>();
  bars->scrollRect = scroll;
  bars->VerticalSlider = dialog.verticalSlider;
  bars->HorizontalSlider = dialog.horizontalSlider;

  // The viewport keeps room for the vertical bar; the horizontal one takes its room when shown.
  const float side = BarThickness + BarGap + 2;
  // Side is 12 + 2 + 2 = 16, so the viewport is 18 narrower and 2 lower than the list while the
  // horizontal bar is hidden.
  viewport.set_sizeDelta({-side - 2, -2});
  auto* events = dialog.horizontalSlider->gameObject().AddComponent<HorizontalSliderEvents>();
  events->viewport = &viewport;
  // With the bar shown, the viewport loses 16 more in height and its centre moves up by 8, so the
  // room is freed at the bottom and the top edge stays put. The shift of -8 in x does the same for
  // the vertical bar at the right.
  events->enabledSize = {-side - 2, -side - 2};
  events->enabledPosition = {-side / 2, side / 2};
  events->disabledSize = {-side - 2, -2};
  events->disabledPosition = {-side / 2, 0};
}

}  // namespace

// Passes the builder on without building anything here; this has to run before the dialog is first
// requested by its path.
void FileBrowserTemplate::Register() { engine::Templates::Register(FileBrowserDialog::TemplatePath, Build); }

engine::GameObject* FileBrowserTemplate::Build(engine::Transform* parent) {
  DialogTemplate::Parts parts;
  RectTransform* column = nullptr;
  // Fills parts and column as well as returning the dialog; the rows below are added to that
  // column, in order from top to bottom.
  auto* d = DialogKit::Build<FileBrowserDialog>(parent, "File Browser Dialog", parts, column);
  const engine::Vector2 screen = engine::Canvas::ScreenSize();
  // The width follows the screen less its margins but stays between 320 and 960, so a very small
  // screen still gets 320.
  parts.card->set_sizeDelta({std::min(960.0f, std::max(320.0f, screen.x - 2 * L::ScreenMargin)), 200});
  // Read once while building; a later change of the screen's width doesn't alter the choices made
  // from it.
  const bool narrow = screen.x < 800;
  d->normalCursor = FileBrowserPictures::NormalCursor();
  d->resizeCursor = FileBrowserPictures::ResizeCursor();
  d->icons = FileBrowserPictures::DefaultIcons();

  auto& navigation = DialogKit::AddRow(*column, "Navigation", 8, FieldHeight);
  d->backButton = DialogKit::AddIconButton(navigation, "Back", DialogKit::IconChevronLeft, FieldHeight);
  d->forwardButton = DialogKit::AddIconButton(navigation, "Forward", DialogKit::IconChevronRight, FieldHeight);
  d->upButton = DialogKit::AddIconButton(navigation, "Up", DialogKit::IconArrowUp, FieldHeight);
  d->pathInputField = DialogKit::AddInputField(navigation, "Path", "");

  // ReservedHeight is 48 + 48 + 44 + 44 + 40 = 224, the part of the dialog that isn't list. Change
  // it along with the rows and paddings it adds up.
  BuildList(*d, *column, DialogKit::ListHeight(ReservedHeight, 200, narrow ? 760 : 560));

  auto& nameRow = DialogKit::AddRow(*column, "Name Row", 8, FieldHeight);
  d->fileNameInputField = DialogKit::AddInputField(nameRow, "File Name", "file-browser-file-name");
  engine::GameObject* types = engine::DefaultControls::CreateDropdown(&nameRow, {});
  types->set_name("File Types");
  DialogKit::SetSize(*types, narrow ? 200 : 280, FieldHeight, 0);
  d->fileTypesDropdown = types->GetComponent<engine::Dropdown>();
  // True includes inactive children, so texts in hidden parts of the dropdown get the font chain
  // too.
  for (auto* text : types->GetComponentsInChildren<engine::Text>(true)) {
    text->Configure([](engine::TextSettings& s) {
      s.fonts = FontAsset::Default()->FamilyChain();
      s.wrapping = engine::TextWrapping::NoWrap;
    });
  }

  engine::Text* confirmLabel = nullptr;
  DialogKit::AddCancelAndConfirm(*d, *column, "ok", &confirmLabel);
  // The confirm button answers through the browser's own checks, not the dialog base's.
  d->confirmButton = d->ConfirmButton;
  d->ConfirmButton = engine::Ref<engine::Button>();
  d->confirmButtonLocalized = confirmLabel->gameObject().GetComponent<LocalizedText>();
  if (d->CancelButton) {
    d->cancelButtonLocalized = d->CancelButton->gameObject().GetComponentInChildren<LocalizedText>(true);
  }

  auto* keys = parts.root->AddComponent<FileBrowserDialogInputManager>();
  keys->dialog = d;
  keys->pathInputField = d->pathInputField;
  keys->fileNameInputField = d->fileNameInputField;
  // Two alternatives of two keys each: the left or the right Alt key together with the arrow.
  keys->backButtonMapping = AddMapping(*d->backButton, {{{KeyCode::LeftAlt, KeyCode::LeftArrow}}, {{KeyCode::RightAlt, KeyCode::LeftArrow}}});
  keys->forwardButtonMapping =
      AddMapping(*d->forwardButton, {{{KeyCode::LeftAlt, KeyCode::RightArrow}}, {{KeyCode::RightAlt, KeyCode::RightArrow}}});
  keys->upButtonMapping = AddMapping(*d->upButton, {{{KeyCode::LeftAlt, KeyCode::UpArrow}}, {{KeyCode::RightAlt, KeyCode::UpArrow}}});
  keys->confirmButtonMapping = AddMapping(*d->confirmButton, {{{KeyCode::Return}}, {{KeyCode::KeypadEnter}}});
  keys->cancelButtonMapping = AddMapping(*d->CancelButton, {{{KeyCode::Escape}}});
  // The manager joins the input context's mappers once its fields and mappings are set.
  if (d->inputContext) d->inputContext->inputMappers.emplace_back(keys);
  return parts.root;
}

}  // namespace melodeck
