/*
 * Builds the toolbar's whole object tree in one pass and hands back the controller that runs it.
 * Build first creates the controller and copies the wiring into it, then makes the panels, the
 * bar, the library area and the row of controls, storing in the controller the pieces it works on
 * later. The small helpers above it give rows, panels and command buttons a common shape, and two
 * tables decide which commands appear and in what order. Sibling order matters throughout, because
 * later siblings are drawn over earlier ones. User input travels from a control's listener to a
 * controller method, or for the three editing modes straight to SheetActions.
 */
#include "editor/toolbar/ToolbarTemplate.h"

#include <string>
#include <vector>

#include "editor/toolbar/ScaleToParentHeight.h"
#include "editor/toolbar/ScrollRectWithCustomMouseButton.h"
#include "editor/toolbar/ToggleGlyph.h"
#include "editor/toolbar/ToolbarContentFade.h"
#include "editor/toolbar/ToolbarLook.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "editor/FigureLibraryActions.h"
#include "editor/SheetActions.h"
#include "player/SheetPlayer.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/ButtonAddons.h"

namespace melodeck {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using L = DialogLook;
using T = ToolbarLook;
using O = ContextMenuOptionType;

namespace {

// Material Design Icons code points.
namespace glyph {
constexpr const char* Build = "\xee\xa1\xa9";           // build
constexpr const char* TouchApp = "\xee\xa4\x93";        // touch_app
constexpr const char* LibraryAdd = "\xee\x80\xae";      // library_add
constexpr const char* Delete = "\xee\xa1\xb2";          // delete
constexpr const char* Undo = "\xee\x85\xa6";            // undo
constexpr const char* Redo = "\xee\x85\x9a";            // redo
constexpr const char* Play = "\xee\x80\xb7";            // play_arrow
constexpr const char* Pause = "\xee\x80\xb4";           // pause
constexpr const char* Stop = "\xee\x81\x87";            // stop
constexpr const char* Tune = "\xee\x90\xa9";            // tune
constexpr const char* Visibility = "\xee\xa3\xb4";      // visibility
constexpr const char* QueueMusic = "\xee\x80\xbd";      // queue_music
constexpr const char* Repeat = "\xee\x81\x80";          // repeat
constexpr const char* Timer = "\xee\x90\xa5";           // timer
constexpr const char* AvTimer = "\xee\x80\x9b";         // av_timer
constexpr const char* Remove = "\xee\x85\x9b";          // remove
constexpr const char* Add = "\xee\x85\x85";             // add
constexpr const char* Face = "\xee\xa1\xbc";            // face
constexpr const char* Mood = "\xee\x9f\xb2";            // mood
constexpr const char* Palette = "\xee\x90\x8a";         // palette
constexpr const char* ViewHeadline = "\xee\xa3\xae";    // view_headline
constexpr const char* Panorama = "\xee\x90\x8d";        // panorama_horizontal
constexpr const char* Copy = "\xee\x85\x8d";            // content_copy
constexpr const char* Cut = "\xee\x85\x8e";             // content_cut
constexpr const char* Paste = "\xee\x85\x8f";           // content_paste
constexpr const char* ViewWeek = "\xee\xa3\xb3";        // view_week
constexpr const char* SelectAll = "\xee\x85\xa2";       // select_all
constexpr const char* LooksOne = "\xee\x90\x80";        // looks_one
constexpr const char* DeleteSweep = "\xee\x85\xac";     // delete_sweep
constexpr const char* AddBox = "\xee\x85\x86";          // add_box
constexpr const char* SwapVert = "\xee\xa3\x95";        // swap_vert
constexpr const char* Straighten = "\xee\x90\x9c";      // straighten
constexpr const char* Looks3 = "\xee\x8f\xbb";          // looks_3
constexpr const char* Schedule = "\xee\xa2\xb5";        // schedule
constexpr const char* Speed = "\xee\xa7\xa4";           // speed
constexpr const char* MusicNote = "\xee\x90\x85";       // music_note
constexpr const char* Key = "\xee\x83\x9a";             // vpn_key
constexpr const char* ChevronLeft = "\xee\x97\x8b";     // chevron_left
constexpr const char* ChevronRight = "\xee\x97\x8c";    // chevron_right
constexpr const char* ExpandLess = "\xee\x97\x8e";      // expand_less
constexpr const char* ExpandMore = "\xee\x97\x8f";      // expand_more
}  // namespace glyph

// One command of a strip or panel. The option is stored on the button for the code that carries
// the command out; captionId serves both as the caption's text id and as the tail of the object's
// name, such as "Command copy".
struct CommandEntry {
  O option;
  const char* glyph;
  const char* captionId;
};

// The command strip, in the order the right-click menu lists them.
const std::vector<CommandEntry> kMainCommands = {
    {O::Copy, glyph::Copy, "copy"},
    {O::CutNotes, glyph::Cut, "cut-notes"},
    {O::CutMeasures, glyph::Cut, "cut-measures"},
    {O::PasteNotes, glyph::Paste, "paste-notes"},
    {O::PasteMeasures, glyph::Paste, "paste-measures"},
    {O::PasteMeasuresAfter, glyph::Paste, "paste-measures-after"},
    {O::DeleteNotes, glyph::Delete, "delete-notes"},
    {O::DeleteMeasures, glyph::ViewWeek, "delete-measures"},
    {O::SelectAllNotes, glyph::SelectAll, "select-all"},
    {O::Transpose, glyph::SwapVert, "transpose"},
    {O::Tuplets, glyph::Looks3, "tuplets"},
    {O::AddMeasures, glyph::AddBox, "add-measures"},
    {O::AddRepeatSection, glyph::Repeat, "add-repeat-section"},
    {O::DeleteRepeatSection, glyph::DeleteSweep, "delete-repeat-section"},
    {O::AddRepeatSectionEndings, glyph::LooksOne, "add-ending"},
    {O::DeleteRepeatSectionEndings, glyph::DeleteSweep, "delete-ending"},
    {O::MeasureProperties, glyph::Straighten, "measure-properties"},
};

// The buttons of the Measure properties panel, left to right. The panel's width is worked out from
// the number of entries, so a new entry widens it with no other change.
const std::vector<CommandEntry> kMeasurePropertiesCommands = {
    {O::TimeSignature, glyph::Schedule, "time-signature"},
    {O::Tempo, glyph::Speed, "tempo"},
    {O::Clef, glyph::MusicNote, "clef"},
    {O::KeySignature, glyph::Key, "key-signature"},
};

// Space between a panel's edge and its row, on the left, right and top. Panel heights that are
// derived count it twice, for the top and the bottom.
constexpr float kPanelPadding = 8;
constexpr float kPanelSpacing = 4;
constexpr float kFaderWidth = 32;
// Side of the square that holds a scroll arrow, and also the viewport's inset at each end, so that
// the arrows stand beside the figures and not over them.
constexpr float kIndicatorWidth = 28;
// The Measure properties panel slides up until the last 25 of its 100 units stay behind the bar
// (with the 20-unit offset of command panels); its buttons fill the part that shows.
constexpr float kCommandPanelHeight = 100;
constexpr float kCommandPanelHidden = 25;
// The width is also taken off the row of the Measure properties panel, to keep the strip below the
// handle free.
constexpr Vector2 kHandleSize{32, 22};
// Size of one cell in the playback and display panels. Changing it resizes both panels, since
// their widths and heights are computed from it.
constexpr Vector2 kPanelItemSize{84, 60};

// Lays children out at the sizes they ask for: the group controls width and height, but spare room
// is not shared out among them. A child that reports no preferred size therefore collapses, and
// has to carry a LayoutElement.
engine::HorizontalLayoutGroup& Row(GameObject& object, float spacing, engine::TextAnchor alignment) {
  auto* row = object.AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = spacing;
  row->childAlignment = alignment;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->childControlWidth = true;
  row->childControlHeight = true;
  return *row;
}

// Lets the object's texts, icon and caption alike, follow the state of its control. The texts are
// gathered once, at the time of the call, so call this after the contents are built; a text added
// later is not in the list.
void Fade(GameObject& object, engine::Selectable& control) {
  auto* fade = object.AddComponent<ToolbarContentFade>();
  fade->control = &control;
  for (auto* text : object.GetComponentsInChildren<engine::Text>(true)) fade->contents.emplace_back(text);
}

// Turns a captioned icon into a command. Captioned supplies the object and its background image,
// the Button uses that image as its target graphic, and ToolbarContextMenuButton ties the button
// to its option. No click listener is added here. The result is returned so that the caller can
// attach a sub-panel.
ToolbarContextMenuButton* CommandButton(engine::Transform& parent, const CommandEntry& entry) {
  GameObject* object = T::Captioned(std::string("Command ") + entry.captionId, parent, entry.glyph, entry.captionId, T::CommandSize);
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = object->GetComponent<engine::Image>();
  auto* command = object->AddComponent<ToolbarContextMenuButton>();
  command->OptionType = entry.option;
  command->Button = button;
  Fade(*object, *button);
  return command;
}

// A panel that hangs behind the bar from its top edge until it slides up.
RectTransform& Panel(const std::string& name, engine::Transform& parent, Vector2 size) {
  // Anchor and pivot are both at the top centre, so at y 0 the panel's top edge lines up with its
  // parent's and the body lies behind the bar. Raising y by some amount shows just that much of
  // the panel.
  RectTransform& panel = T::Anchored(name, parent, {0.5f, 1}, {0.5f, 1}, {0, 0}, size);
  T::Surface(panel.gameObject(), L::CardRadius);
  return panel;
}

// Makes the row that holds a panel's items, stretched across the panel and hung from its top. Once
// the anchors span the width, sizeDelta.x is a difference from the parent's width, which is why it
// is set again after them: a 540-unit panel gives a row of 540 - 16 = 524, exactly six 84-unit
// cells and five 4-unit gaps.
RectTransform& PanelRow(RectTransform& panel, float height) {
  RectTransform& row = T::Anchored("Options", panel, {0.5f, 1}, {0.5f, 1}, {0, -kPanelPadding}, {0, height});
  row.set_anchorMin({0, 1});
  row.set_anchorMax({1, 1});
  row.set_sizeDelta({-2 * kPanelPadding, height});
  Row(row.gameObject(), kPanelSpacing, engine::TextAnchor::MiddleCenter);
  return row;
}

// The handle on the panel's top edge that opens and closes it.
RectTransform& CloseButton(RectTransform& panel) {
  // With the anchor at the panel's top right corner and the pivot at the handle's bottom right,
  // the handle stands on the panel's top edge, 8 units in from the right. It sticks out 22 units
  // above the bar even while the panel is down, and moves with the panel as its child.
  RectTransform& handle = T::Anchored(BaseExpandableOptionsButton::kCloseButtonName, panel, {1, 1}, {1, 0}, {-8, 0}, kHandleSize);
  auto* background = handle.gameObject().AddComponent<engine::Image>();
  background->set_sprite(L::RoundedSprite(L::ButtonRadius, L::Surface, L::Border));
  background->type = engine::Image::Type::Sliced;
  RectTransform& arrow = T::Anchored("Arrow", handle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  auto* arrowImage = arrow.gameObject().AddComponent<engine::Image>();
  // The arrow points up and the tooltip below says "open" because the panel starts closed.
  arrowImage->set_sprite(T::Chevron(true));
  // The arrow ignores the pointer, so presses reach the handle's own background.
  arrowImage->set_raycastTarget(false);
  auto* addons = handle.gameObject().AddComponent<ButtonAddons>();
  addons->enableSounds = false;
  addons->translationID = "open";
  return handle;
}

// Width of a panel that fits its items exactly: the items, one gap fewer than items, and padding
// at both ends. Six items of 84 give 504 + 20 + 16 = 540. Expects at least one item.
float RowWidth(int items, float itemWidth) { return items * itemWidth + (items - 1) * kPanelSpacing + 2 * kPanelPadding; }

// Builds the sub-panel of the Measure properties command and links it to that command's button.
// Its parent is the secondary layer, not the command grid, which would otherwise lay it out as one
// more cell.
void BuildMeasurePropertiesPanel(engine::Transform& secondary, ToolbarContextMenuButton& owner) {
  const auto count = static_cast<int>(kMeasurePropertiesCommands.size());
  // Four commands of 68 need 272 + 12 + 16 = 300 units, and the handle's 32 bring the panel to
  // 332.
  RectTransform& panel = Panel("Measure Properties Panel", secondary, {RowWidth(count, T::CommandSize.x) + kHandleSize.x, kCommandPanelHeight});
  RectTransform& row = PanelRow(panel, T::CommandSize.y);
  // Narrows the row by the handle's width and shifts it left by half of that, replacing what
  // PanelRow set. The row is then 332 - 48 = 284 wide and runs from 8 to 292, where the handle
  // begins.
  row.set_sizeDelta({-2 * kPanelPadding - kHandleSize.x, T::CommandSize.y});
  row.set_anchoredPosition({-kHandleSize.x / 2, -kPanelPadding});
  for (const CommandEntry& entry : kMeasurePropertiesCommands) CommandButton(row, entry);
  CloseButton(panel);
  owner.SubOptions = &panel;
  (void)kCommandPanelHidden;
}

// A captioned switch in the size of a panel cell, whose texts follow its state. Fade comes second
// because it collects the texts CaptionedToggle has made.
AwesomeToggle* PanelToggle(engine::Transform& row, const char* name, const char* glyphText, const char* captionId) {
  AwesomeToggle* toggle = T::CaptionedToggle(name, row, glyphText, captionId, kPanelItemSize);
  Fade(toggle->gameObject(), *toggle);
  return toggle;
}

}  // namespace

// Wiring is read only during this call, but the objects it points to are kept by the controller
// and have to outlive it. Call it once per canvas, since each call makes a new controller and a
// new toolbar.
ToolbarsMenuController* ToolbarTemplate::Build(RectTransform& canvasRect, const Wiring& wiring) {
  // The controller sits on an object of its own with no parent set here, so it is not part of the
  // toolbar's tree under the canvas.
  GameObject* controllerObject = GameObject::Create("Toolbar Controller");
  auto* controller = controllerObject->AddComponent<ToolbarsMenuController>();
  controller->scoreObject = wiring.scoreObject;
  controller->sheetActions = wiring.sheetActions;
  controller->figureLibraryActions = wiring.figureLibraryActions;
  controller->selections = wiring.selections;
  controller->sheetPlayer = wiring.sheetPlayer;
  controller->zoomBar = wiring.zoomBar;
  // The two handle arrows the controller can switch between: up while a panel is closed, down
  // while it is open.
  controller->subOptionsOpenMenuSprite = T::Chevron(true);
  controller->subOptionsCloseMenuSprite = T::Chevron(false);
  // The listeners below copy this raw pointer, so the controller has to live as long as the
  // controls that call it.
  ToolbarsMenuController* c = controller;

  RectTransform& root = L::NewRect("Toolbar", canvasRect);
  // Anchors alone set the size: full width, and heightFraction of the canvas height from the
  // bottom. With the default 0.22, a canvas 1000 units high gives a toolbar of 220. The zero
  // sizeDelta and position add nothing to that.
  root.set_anchorMin({0, 0});
  root.set_anchorMax({1, wiring.heightFraction});
  root.set_sizeDelta({0, 0});
  root.set_anchoredPosition({0, 0});
  controller->canvas = root.gameObject().AddComponent<engine::CanvasGroup>();

  // Panels first: they are drawn behind the bar and slide up out of it.
  RectTransform& secondary = T::Filling("Secondary Options", root, {0, 0}, {0, 0});
  controller->secondaryOptionsParent = &secondary;

  // Six cells: three switches, then slower, the speed value and faster. The 6 has to match what is
  // added to the row below; the panel comes to 540 by 76.
  RectTransform& playbackPanel = Panel("Playback Panel", root, {RowWidth(6, kPanelItemSize.x), kPanelItemSize.y + 2 * kPanelPadding});
  RectTransform& playbackRow = PanelRow(playbackPanel, kPanelItemSize.y);
  AwesomeToggle* loop = PanelToggle(playbackRow, "Loop", glyph::Repeat, "loop");
  loop->onValueChanged.AddListener([c](bool on) { c->OnLoopClick(on); });
  controller->loopToggle = loop;
  AwesomeToggle* metronome = PanelToggle(playbackRow, "Metronome", glyph::Timer, "metronome");
  metronome->onValueChanged.AddListener([c](bool on) { c->OnMetronomeClick(on); });
  AwesomeToggle* countOff = PanelToggle(playbackRow, "Count-off", glyph::AvTimer, "count-off");
  countOff->onValueChanged.AddListener([c](bool on) { c->OnCountdownClick(on); });
  GameObject* slower = T::Captioned("Slower", playbackRow, glyph::Remove, "slower", kPanelItemSize);
  auto* slowerButton = slower->AddComponent<engine::Button>();
  slowerButton->targetGraphic = slower->GetComponent<engine::Image>();
  slowerButton->onClick.AddListener([c] { c->OnPlayingSpeedPreviousClick(); });
  RectTransform& speed = L::NewRect("Speed", playbackRow);
  // The speed cell is a bare rectangle with its text in a child, so the row would give it no room
  // without these preferred sizes.
  auto* speedLayout = speed.gameObject().AddComponent<engine::LayoutElement>();
  speedLayout->preferredWidthValue = kPanelItemSize.x;
  speedLayout->preferredHeightValue = kPanelItemSize.y;
  engine::Text* speedText = L::AddText("Value", speed, L::BodySize, L::TextColor, engine::FontStyle::Bold, engine::HorizontalAlignment::Center);
  L::Stretch(speedText->rectTransform());
  // The text is created without a value; the controller gets it to show the current speed.
  controller->playingSpeedText = speedText;
  GameObject* faster = T::Captioned("Faster", playbackRow, glyph::Add, "faster", kPanelItemSize);
  auto* fasterButton = faster->AddComponent<engine::Button>();
  fasterButton->targetGraphic = faster->GetComponent<engine::Image>();
  fasterButton->onClick.AddListener([c] { c->OnPlayingSpeedNextClick(); });

  // Five cells, one for each entry of the table below: 420 + 16 + 16 = 452 units wide.
  RectTransform& displayPanel = Panel("Display Panel", root, {RowWidth(5, kPanelItemSize.x), kPanelItemSize.y + 2 * kPanelPadding});
  RectTransform& displayRow = PanelRow(displayPanel, kPanelItemSize.y);
  struct Switch {
    // The controller's member that receives the finished toggle.
    engine::Ref<AwesomeToggle> ToolbarsMenuController::*field;
    const char* name;
    const char* glyph;
    const char* captionId;
    // The controller's method that is told of each change of value.
    void (ToolbarsMenuController::*handler)(bool);
  };
  // The display switches from left to right. Field and handler are pointers to members, so one
  // loop can build each switch, wire it and store it. When adding a row, raise the count in the
  // panel's width too.
  const Switch switches[] = {
      {&ToolbarsMenuController::facesButton, "Faces", glyph::Face, "note-faces", &ToolbarsMenuController::OnFacesValueChanged},
      {&ToolbarsMenuController::animatedFacesButton, "Animated Faces", glyph::Mood, "note-animations",
       &ToolbarsMenuController::OnAnimatedFacesValueChanged},
      {&ToolbarsMenuController::coloredNotesButton, "Coloured Notes", glyph::Palette, "note-colours",
       &ToolbarsMenuController::OnColoredNotesValueChanged},
      {&ToolbarsMenuController::rhythmicSheetButton, "Rhythmic Sheet", glyph::ViewHeadline, "rhythmic-sheet",
       &ToolbarsMenuController::OnRhythmicSheetValueChanged},
      {&ToolbarsMenuController::panoramicButton, "Panoramic", glyph::Panorama, "panoramic-view",
       &ToolbarsMenuController::OnPanoramicValueChanged},
  };
  for (const Switch& s : switches) {
    AwesomeToggle* toggle = PanelToggle(displayRow, s.name, s.glyph, s.captionId);
    // Copied out of the table because the table is local to Build, while the listener runs long
    // after Build has returned.
    auto handler = s.handler;
    toggle->onValueChanged.AddListener([c, handler](bool on) { (c->*handler)(on); });
    controller->*s.field = toggle;
  }

  // The bar itself.
  RectTransform& background = T::Filling("Background", root, {0, 0}, {0, 0});
  // This opaque fill covers the panels built above, so a lowered panel shows only its handle.
  // Moving this block before the panels would put them in front of the bar.
  auto* backgroundImage = background.gameObject().AddComponent<engine::Image>();
  backgroundImage->set_color(L::Surface);
  // A line one unit high. Its width of 0 becomes the full width once the anchors below span the
  // parent.
  RectTransform& topBorder = T::Anchored("Top Border", background, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 1});
  topBorder.set_anchorMin({0, 1});
  topBorder.set_anchorMax({1, 1});
  auto* borderImage = topBorder.gameObject().AddComponent<engine::Image>();
  borderImage->set_color(L::Border);
  borderImage->set_raycastTarget(false);
  controller->libraryBackground = &background.gameObject();

  // Leaves 8 units at the sides and 6 at the top, and keeps clear of the controls row at the
  // bottom. In a toolbar 220 units high that leaves 220 - 56 - 6 = 158 for the figures or
  // commands.
  RectTransform& library = T::Filling("Library", root, {8, T::ControlsRowHeight}, {8, 6});

  // The figure library: a row of figures that scrolls sideways, with fades and arrows at the
  // ends that have more.
  RectTransform& figures = T::Filling("Figures Library", library, {0, 0}, {0, 0});
  controller->figuresLibrary = &figures.gameObject();
  auto* scroll = figures.gameObject().AddComponent<ScrollRectWithCustomMouseButton>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  controller->figuresLibraryScrollRect = scroll;
  // Inset at both ends by the width of an arrow; the mask then cuts the figures off at these
  // edges.
  RectTransform& viewport = T::Filling("Viewport", figures, {kIndicatorWidth, 0}, {kIndicatorWidth, 0});
  viewport.gameObject().AddComponent<engine::RectMask2D>();
  // An invisible image, so that the pointer also finds the viewport in the gaps between figures
  // and can scroll from there.
  auto* viewportImage = viewport.gameObject().AddComponent<engine::Image>();
  viewportImage->set_color(Color::clear());
  scroll->viewport = &viewport;
  controller->figuresViewport = &viewport;
  // Pinned to the viewport's left edge at mid height, it grows to the right as figures are added.
  // The zero size is only a start: the fitter sets it from the row's preferred size.
  RectTransform& content = T::Anchored("Figures", viewport, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0});
  auto& contentRow = Row(content.gameObject(), 6, engine::TextAnchor::MiddleLeft);
  contentRow.padding = {8, 8, 0, 0};
  auto* fitter = content.gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  content.gameObject().AddComponent<ScaleToParentHeight>();
  scroll->content = &content;
  controller->figuresContent = &content;
  // Both ends are built alike, with anchor and pivot at x 0 for the left and x 1 for the right.
  // The fader belongs to the viewport and, coming after the content, is drawn over the figures.
  // The arrow belongs to the outer rectangle, since the viewport's mask would cut it off in the
  // margin where it stands.
  for (bool left : {true, false}) {
    RectTransform& fader = T::Anchored(left ? "Left Fader" : "Right Fader", viewport, {left ? 0.0f : 1.0f, 0.5f},
                                       {left ? 0.0f : 1.0f, 0.5f}, {0, 0}, {kFaderWidth, 0});
    // Stretches the fader from bottom to top; its height of 0 now means no difference from the
    // viewport's height.
    fader.set_anchorMin({left ? 0.0f : 1.0f, 0});
    fader.set_anchorMax({left ? 0.0f : 1.0f, 1});
    auto* image = fader.gameObject().AddComponent<engine::Image>();
    image->set_sprite(T::EdgeFade(left));
    // Figures under the fade can still be pressed.
    image->set_raycastTarget(false);
    RectTransform& indicator = T::Anchored(left ? "Left Indicator" : "Right Indicator", figures, {left ? 0.0f : 1.0f, 0.5f},
                                           {left ? 0.0f : 1.0f, 0.5f}, {0, 0}, {kIndicatorWidth, kIndicatorWidth});
    T::Icon(indicator, left ? glyph::ChevronLeft : glyph::ChevronRight, L::SecondaryText);
    if (left) {
      controller->figuresLibraryLeftFader = image;
      controller->figuresLibraryLeftIndicator = &indicator.gameObject();
    } else {
      controller->figuresLibraryRightFader = image;
      controller->figuresLibraryRightIndicator = &indicator.gameObject();
    }
  }
  GameObject* sliderObject = engine::DefaultControls::CreateScrollbar(&figures);
  // The cast to a reference throws if the scrollbar's transform is not a RectTransform.
  auto& slider = dynamic_cast<RectTransform&>(sliderObject->transform());
  slider.set_anchorMin({0, 0});
  slider.set_anchorMax({1, 0});
  slider.set_pivot({0.5f, 0});
  // The bar is 4 units high and 2 * (28 + 8) = 72 units narrower than the library, so it stops 36
  // units short of each end, clear of the arrows.
  slider.set_sizeDelta({-2 * (kIndicatorWidth + 8), 4});
  slider.set_anchoredPosition({0, 0});
  auto* scrollbar = sliderObject->GetComponent<engine::Scrollbar>();
  scrollbar->direction = engine::Scrollbar::Direction::LeftToRight;
  scroll->horizontalScrollbar = scrollbar;
  controller->figuresLibrarySlider = sliderObject;

  // The command strip, in the figure library's place when switched on.
  RectTransform& commands = T::Filling("Commands", library, {0, 0}, {0, 0});
  // Commands sit in fixed cells and wrap to further rows when the width runs out. With the gaps, a
  // cell takes 72 units across and 64 down.
  auto* grid = commands.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = T::CommandSize;
  grid->spacing = {4, 4};
  grid->childAlignment = engine::TextAnchor::MiddleCenter;
  controller->contextMenuLibrary = &commands;
  for (const CommandEntry& entry : kMainCommands) {
    ToolbarContextMenuButton* button = CommandButton(commands, entry);
    // Only this command opens a sub-panel, so the panel is built as soon as its button exists to
    // be linked to it.
    if (entry.option == O::MeasureProperties) BuildMeasurePropertiesPanel(secondary, *button);
  }
  // The toolbar starts with the figure library showing; the command strip and its sub-panels wait
  // until they are switched on. The playback and display panels hang from the root, so hiding the
  // secondary layer does not touch them.
  commands.gameObject().SetActive(false);
  secondary.gameObject().SetActive(false);

  // The controls.
  RectTransform& controls = T::Anchored("Controls", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, T::ControlsRowHeight});
  // Spans the full width at the bottom, with the height given above. Being last under the root,
  // the controls are drawn over the bar and the panels.
  controls.set_anchorMin({0, 0});
  controls.set_anchorMax({1, 0});
  Row(controls.gameObject(), 4, engine::TextAnchor::MiddleCenter);

  AwesomeToggle* figuresOrCommands = T::IconToggle("Figures Or Commands", controls, glyph::Build, "commands", L::TextColor);
  figuresOrCommands->onValueChanged.AddListener([c](bool on) { c->OnFiguresLibraryClick(on); });
  controller->figuresOrContextMenuToggle = figuresOrCommands;
  T::Gap(controls, 12);
  AwesomeToggle* select = T::IconToggle("Select Mode", controls, glyph::TouchApp, "select-mode", L::TextColor);
  AwesomeToggle* selectMore = T::IconToggle("Select More Mode", controls, glyph::LibraryAdd, "select-more-mode", L::TextColor);
  AwesomeToggle* deleteMode = T::IconToggle("Delete Mode", controls, glyph::Delete, "delete-mode", T::Danger);
  controller->selectModeToggle = select;
  controller->selectMoreAddModeToggle = selectMore;
  controller->deleteModeToggle = deleteMode;
  using State = SheetActionsUtils::State;
  // Taken out of the wiring so that the listeners hold the pointer itself and not a reference to
  // an argument that may be gone by then.
  SheetActions* actions = wiring.sheetActions;
  // Makes a listener for one editing mode. The new value is ignored, so ModeToggle is called with
  // the same state whether the toggle went on or off. Without SheetActions the listener does
  // nothing.
  auto modeToggle = [actions](State state) {
    return [actions, state](bool) {
      if (actions != nullptr) actions->ModeToggle(state);
    };
  };
  select->onValueChanged.AddListener(modeToggle(State::Select));
  selectMore->onValueChanged.AddListener(modeToggle(State::SelectMore));
  deleteMode->onValueChanged.AddListener(modeToggle(State::Delete));
  T::Gap(controls, 12);
  // Undo and redo get no listener here; the controller receives the buttons themselves.
  controller->undoButton = T::IconButton("Undo", controls, glyph::Undo, "undo");
  controller->redoButton = T::IconButton("Redo", controls, glyph::Redo, "redo");
  T::Gap(controls, 12);
  AwesomeToggle* play = T::IconToggle("Play", controls, glyph::Play, "play", L::Primary);
  play->onValueChanged.AddListener([c](bool on) { c->OnPlayValueChanged(on); });
  // Swaps the play icon with the toggle's state: the pause glyph while on, the play glyph while
  // off.
  auto* playGlyph = play->gameObject().AddComponent<ToggleGlyph>();
  playGlyph->toggle = play;
  // Relies on IconToggle naming its glyph child "Icon"; renaming it there has to be matched here.
  playGlyph->icon = play->gameObject().transform().Find("Icon")->gameObject().GetComponent<engine::Text>();
  playGlyph->glyphWhenOn = glyph::Pause;
  playGlyph->glyphWhenOff = glyph::Play;
  controller->playToggle = play;
  engine::Button* stop = T::IconButton("Stop", controls, glyph::Stop, "stop");
  stop->onClick.AddListener([c] { c->OnStopClick(); });
  AwesomeToggle* playbackToggle = T::IconToggle("Playback Panel Toggle", controls, glyph::Tune, "playback-options", L::TextColor);
  playbackToggle->onValueChanged.AddListener([c](bool on) { c->OnPlayingLibraryClick(on); });
  controller->playingLibraryToggle = playbackToggle;
  // Ties the toggle to the playback panel built earlier. This panel has no handle of its own, so
  // the toggle is what opens it.
  auto* playbackButton = playbackToggle->gameObject().AddComponent<ExpandableMenuButton>();
  playbackButton->OptionType = ExpandableMenuType::Playing;
  playbackButton->SubOptions = &playbackPanel;
  controller->playingLibraryButton = playbackButton;
  T::Gap(controls, 12);
  AwesomeToggle* displayToggle = T::IconToggle("Display Panel Toggle", controls, glyph::Visibility, "display-options", L::TextColor);
  displayToggle->onValueChanged.AddListener([c](bool on) { c->OnVisualizationLibraryClick(on); });
  controller->visualizationLibraryToggle = displayToggle;
  // The same arrangement for the display panel, told apart from the playback one by its
  // OptionType.
  auto* displayButton = displayToggle->gameObject().AddComponent<ExpandableMenuButton>();
  displayButton->OptionType = ExpandableMenuType::Visualization;
  displayButton->SubOptions = &displayPanel;
  controller->visualizationLibraryButton = displayButton;
  engine::Button* staves = T::IconButton("Staves", controls, glyph::QueueMusic, "staves");
  staves->onClick.AddListener([c] { c->OnStavesButtonClick(); });
  return controller;
}

}  // namespace melodeck
