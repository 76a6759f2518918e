/*
 * Builds the settings panel and its note-colour tile in code, as templates looked up by path.
 * RegisterTemplates has to run before those paths are instantiated; the side menu does so for the
 * panel the first time its settings entry is used. BuildTemplate stacks a header and a scroll
 * view, fills the scroll content from top to bottom through the small Add helpers, and stores the
 * controls in fields of SettingsMenuController. No handlers are wired and no setting is read here;
 * that is left to the controller.
 */
#include <string>

#include "editing/dialogs/DialogKit.h"
#include "editor/settings/SettingsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ShapeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPalette.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

using L = DialogLook;

namespace {

constexpr const char* kBackIcon = "\xee\x97\x84";  // arrow_back
// Shared by the tile template and the row that holds the tiles, so the two heights stay equal; the
// offsets in BuildNoteColorTemplate are laid out for 60.
constexpr float kTileHeight = 60;

// A caption above its control.
engine::RectTransform& AddBlock(engine::Transform& parent, const std::string& labelId) {
  auto& block = DialogKit::AddColumnIn(parent, labelId + " Block", 4);
  DialogKit::AddLocalizedText(block, labelId, L::CaptionSize, L::SecondaryText, engine::FontStyle::Bold);
  return block;
}

// Previous and next arrows around the shown value.
struct Stepper {
  engine::Button* previous = nullptr;
  engine::Text* value = nullptr;
  engine::Button* next = nullptr;
};

// The value text sits two levels below the block: block, row, value. BuildTemplate climbs those
// two parents to find the whole block, so another level in between would make it pick the wrong
// object.
Stepper AddStepper(engine::Transform& parent, const std::string& labelId) {
  auto& block = AddBlock(parent, labelId);
  auto& row = DialogKit::AddRow(block, "Stepper", 8, 40);
  Stepper s;
  s.previous = DialogKit::AddIconButton(row, "Previous", DialogKit::IconChevronLeft);
  s.value = DialogKit::AddText(row, "Value", L::BodySize, L::TextColor, engine::FontStyle::Regular, engine::HorizontalAlignment::Center);
  s.value->set_alignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  DialogKit::SetSize(s.value->gameObject(), -1, 40, 1);
  s.next = DialogKit::AddIconButton(row, "Next", DialogKit::IconChevronRight);
  return s;
}

// The caption with the value's percentage on the right, and the slider below.
engine::Slider* AddVolume(engine::Transform& parent, const std::string& labelId, engine::Text** percent) {
  // AddBlock is not used here because the caption has to share its row with the percentage. The
  // percentage text is handed back through percent, which must not be null.
  auto& block = DialogKit::AddColumnIn(parent, labelId + " Block", 0);
  auto& top = DialogKit::AddRow(block, "Caption", 8, 20);
  engine::Text* caption = DialogKit::AddLocalizedText(top, labelId, L::CaptionSize, L::SecondaryText, engine::FontStyle::Bold);
  DialogKit::SetSize(caption->gameObject(), -1, -1, 1);
  *percent = DialogKit::AddText(top, "Percent", L::CaptionSize, L::TextColor, engine::FontStyle::Regular, engine::HorizontalAlignment::Right);
  engine::GameObject* sliderObject = engine::DefaultControls::CreateSlider(&block);
  DialogKit::SetSize(*sliderObject, -1, 40, 1);
  return sliderObject->GetComponent<engine::Slider>();
}

engine::Button* AddWideButton(engine::Transform& parent, const std::string& name, const std::string& labelId) {
  engine::Text* label = nullptr;
  engine::Button* button = L::AddButton(name, parent, false, &label);
  DialogKit::Localize(*label, labelId);
  return button;
}

// An Image without a sprite draws as a plain filled rectangle, so a height of 1 gives a thin rule.
// The object is returned for callers that need the line later, as with privacyPolicyLine.
engine::GameObject* AddLine(engine::Transform& parent) {
  auto& line = L::NewRect("Line", parent);
  DialogKit::SetSize(line.gameObject(), -1, 1, 1);
  line.gameObject().AddComponent<engine::Image>()->set_color(L::Border);
  return &line.gameObject();
}

}  // namespace

void SettingsMenuController::RegisterTemplates() {
  engine::Templates::Register(TemplatePath, &SettingsMenuController::BuildTemplate);
  engine::Templates::Register(NoteColorTemplatePath, &SettingsMenuController::BuildNoteColorTemplate);
}

engine::GameObject* SettingsMenuController::BuildNoteColorTemplate(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Note Color", parent);
  DialogKit::SetSize(*root, 32, kTileHeight, 1);
  // The tile's own image: a frame that shows the tile can be tapped.
  auto* frame = root->AddComponent<engine::Image>();
  frame->set_sprite(L::RoundedSprite(L::ButtonRadius, engine::Color::white(), L::Primary));
  // Sliced drawing keeps the rounded corners at their radius when the row stretches the tile
  // beyond its base width of 32.
  frame->type = engine::Image::Type::Sliced;
  auto* button = root->AddComponent<engine::Button>();
  button->targetGraphic = frame;
  // A button tints its target graphic by state; white leaves the frame's colours as they are when
  // the tile is disabled, so it does not look greyed out.
  button->colors.disabledColor = engine::Color::white();

  // Anchor and pivot are both at the top centre, so the offset counts down from the tile's top
  // edge: 6 down and 28 high puts the disc at 6 to 34. The name is 20 high and 4 above the bottom,
  // which is 36 to 56 in a tile of 60, leaving a gap of 2.
  auto& swatch = L::NewRect("Color", root->transform());
  swatch.set_anchorMin({0.5f, 1});
  swatch.set_anchorMax({0.5f, 1});
  swatch.set_pivot({0.5f, 1});
  swatch.set_sizeDelta({28, 28});
  swatch.set_anchoredPosition({0, -6});
  auto* disc = swatch.gameObject().AddComponent<engine::Image>();
  disc->set_sprite(engine::ShapeSprites::Disc(56));
  // Taps on the disc must reach the frame behind it, which is the button's target graphic.
  disc->set_raycastTarget(false);

  engine::Text* name = DialogKit::AddText(root->transform(), "Name", L::CaptionSize, L::TextColor, engine::FontStyle::Regular,
                                          engine::HorizontalAlignment::Center);
  auto& nameRect = name->rectTransform();
  nameRect.set_anchorMin({0, 0});
  nameRect.set_anchorMax({1, 0});
  nameRect.set_pivot({0.5f, 0});
  nameRect.set_sizeDelta({0, 20});
  nameRect.set_anchoredPosition({0, 4});
  name->Configure([](engine::TextSettings& s) { s.wrapping = engine::TextWrapping::NoWrap; });
  return root;
}

engine::GameObject* SettingsMenuController::BuildTemplate(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Settings Menu", parent);
  auto& rootRect = L::Stretch(dynamic_cast<engine::RectTransform&>(root->transform()));
  auto* rootLayout = root->AddComponent<engine::VerticalLayoutGroup>();
  rootLayout->padding = {16, 16, 12, 0};
  rootLayout->spacing = 8;
  rootLayout->childControlWidth = rootLayout->childControlHeight = true;
  rootLayout->childForceExpandWidth = true;
  rootLayout->childForceExpandHeight = false;
  (void)rootRect;
  auto* c = root->AddComponent<SettingsMenuController>();

  auto& header = DialogKit::AddRow(root->transform(), "Header", 8, 48);
  c->backButton = DialogKit::AddIconButton(header, "Back", kBackIcon);
  engine::Text* title = DialogKit::AddTitle(header, "options");
  DialogKit::SetSize(title->gameObject(), -1, -1, 1);

  engine::GameObject* scrollObject = engine::DefaultControls::CreateScrollView(&root->transform());
  scrollObject->set_name("Settings");
  DialogKit::SetSize(*scrollObject, -1, 100, 1, 1);
  scrollObject->GetComponent<engine::Image>()->set_color(engine::Color::clear());
  c->scrollRect = scrollObject->GetComponent<engine::ScrollRect>();
  engine::RectTransform* content = c->scrollRect->content.get();
  c->content = content;
  auto* layout = content->gameObject().GetComponent<engine::VerticalLayoutGroup>();
  layout->padding = {0, 12, 8, 24};
  layout->spacing = 14;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;

  Stepper language = AddStepper(*content, "settings-language");
  c->previousLanguageButton = language.previous;
  c->nextLanguageButton = language.next;
  c->languageLabel = language.value;
  Stepper resolution = AddStepper(*content, "settings-resolution");
  c->previousResolutionButton = resolution.previous;
  c->nextResolutionButton = resolution.next;
  c->resolutionsLabel = resolution.value;
  c->fullscreenToggle = DialogKit::AddSwitchRow(*content, "settings-full-screen");
  // For the resolution the entry is the whole block: from the value text the first parent is the
  // stepper row and the second the block with the caption. Hiding the row alone would leave its
  // caption behind.
  c->objectsToDisableOnMobile = {engine::Ref<engine::GameObject>(&resolution.value->transform().parent()->parent()->gameObject()),
                                 engine::Ref<engine::GameObject>(&c->fullscreenToggle->transform().parent()->parent()->gameObject())};
  AddLine(*content);

  // One variable serves all three sliders, since each AddVolume call overwrites it. It has to be
  // copied into its label field before the next call, or that text would be lost.
  engine::Text* percent = nullptr;
  c->notesVolumeSlider = AddVolume(*content, "settings-notes-volume", &percent);
  c->notesVolumeLabel = percent;
  c->metronomeVolumeSlider = AddVolume(*content, "settings-metronome-volume", &percent);
  c->metronomeVolumeLabel = percent;
  c->menusVolumeSlider = AddVolume(*content, "settings-menus-volume", &percent);
  c->menusVolumeLabel = percent;
  AddLine(*content);

  Stepper names = AddStepper(*content, "settings-note-names");
  c->previousNoteNamesButton = names.previous;
  c->nextNoteNamesButton = names.next;
  c->noteNamesLabel = names.value;
  c->colorblindModeToggle = DialogKit::AddSwitchRow(*content, "settings-colorblind-mode");
  Stepper palette = AddStepper(*content, "settings-note-colors");
  c->previousNoteColorsPresetButton = palette.previous;
  c->nextNoteColorsPresetButton = palette.next;
  c->noteColorsPresetLabel = palette.value;
  // The row is left empty here, because the tiles have a template of their own;
  // activeNoteColorsParent tells the controller where they go. Forced width makes the tiles share
  // the row whatever its width.
  auto& tiles = DialogKit::AddRow(*content, "Note Colors", 6, kTileHeight);
  tiles.gameObject().GetComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = true;
  c->activeNoteColorsParent = &tiles;
  c->resetNoteColorsButton = AddWideButton(*content, "Reset Note Colors", "settings-reset-note-colors");
  AddLine(*content);

  c->batterySaverToggle = DialogKit::AddSwitchRow(*content, "settings-battery-saver");
  c->zoomBarToggle = DialogKit::AddSwitchRow(*content, "settings-zoom-bar");
  c->autoOpenPlaybackLibraryToggle = DialogKit::AddSwitchRow(*content, "settings-auto-open-playback");
  // This line is kept in a field, unlike the other lines, so that it can be shown or hidden
  // together with the privacy button below it.
  c->privacyPolicyLine = AddLine(*content);
  c->privacyPolicyButton = AddWideButton(*content, "Privacy Policy", "settings-privacy-policy");
  c->resetSettingsButton = AddWideButton(*content, "Reset Settings", "settings-reset-settings");
  return root;
}

}  // namespace melodeck
