/*
 * Builds the editor scene in code: cameras, score, player, canvas, input handling, toolbar, side
 * menu and help mode. Build first creates the components and then sets their references to each
 * other, because several of them point both ways. The helpers share one Parts value, where each
 * reads what earlier steps stored and adds its own results, so their order matters. The sheet, the
 * dragged figures and the UI are drawn by separate cameras, told apart by layer and stacked by
 * depth. Register hands the same construction to the scene manager, to run when the scene is made.
 */
#include "editor/MelodeckScene.h"

#include <memory>

#include "editing/EditingTemplates.h"
#include "editing/NotificationSystem.h"
#include "editing/components/MouseCursorTexturizer.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editor/CameraBoundsManager.h"
#include "editor/FigureLibraryActions.h"
#include "editor/Melodeck.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "editor/SoftHighlightController.h"
#include "editor/help/HelpDialog.h"
#include "editor/helpmode/HelpModeBlocker.h"
#include "editor/helpmode/HelpModeLayer.h"
#include "editor/helpmode/HelpModeTranslationPath.h"
#include "editor/settings/SettingsMenuController.h"
#include "editor/sidemenu/SideMenuController.h"
#include "editor/sidemenu/SideMenuLayer.h"
#include "editor/sidemenu/SideMenuMethods.h"
#include "io/ScreenshotsExporter.h"
#include "io/filebrowser/FileBrowserTemplate.h"
#include "editor/TweenManualUpdater.h"
#include "editor/toolbar/ToolbarLook.h"
#include "editor/toolbar/ScrollRectWithCustomMouseButton.h"
#include "editor/toolbar/ToolbarTemplate.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/input/InputContextComponent.h"
#include "framework/screen/ScreenManager.h"
#include "framework/settings/UserSettings.h"
#include "framework/ui/LensPreview.h"
#include "framework/ui/TooltipsView.h"
#include "functional/CustomGraphicRaycaster.h"
#include "player/DrawnScore.h"
#include "player/SheetPlayer.h"
#include "player/SheetPlayerVisuals.h"
#include "player/midi/MidiOut.h"
#include "player/voices/MetronomePlayer.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/SheetSortingOrder.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using L = DialogLook;

namespace {

constexpr Color kAppBackground = Color::FromBytes(0xF4, 0xF5, 0xF8);
// Above the notes, so the band at the view's edges shows in any zoom.
constexpr int kUnderlaySortingOrder = 900;
// Width and height of the magnifier's square render texture.
constexpr float kMagnifierPixels = 256;
// Of the image's side: one to three pixels over the zooms.
constexpr float kMagnifierBorder = 0.01f;
// Half the height of sheet the magnifier shows: about a staff, so the image enlarges it.
constexpr float kMagnifierHalfView = 0.5f;
// The preview camera sees the sheet and up to two units in front of it (the dragged figure at
// z -1), not the magnifier's image at z -5: it never films its own picture.
constexpr float kMagnifierNearPlane = MelodeckScene::kCameraDistance - 2;
constexpr const char* kFollowIcon = "\xee\x95\x9c";  // my_location
constexpr const char* kZoomOutIcon = "\xee\xa4\x80";  // zoom_out
constexpr const char* kZoomInIcon = "\xee\xa3\xbf";  // zoom_in
// The zoom bar's gap to the top right corner and its size.
constexpr float kZoomBarMargin = 16;
constexpr Vector2 kZoomBarSize{272, 40};

// The drawn score as the player sees it, kept as long as the scene.
class DrawnScoreHolder : public engine::Component {
 public:
  // SheetPlayer is given only the bare address of the DrawnScore, so this component has to stay
  // for as long as the player uses it. It has no work per frame.
  DrawnScoreHolder() { receivesUpdates_ = false; }
  std::unique_ptr<DrawnScore> drawn;
};

engine::Camera* MakeSheetCameras(MelodeckScene::Parts& parts) {
  GameObject* rig = GameObject::Create("Sheet Camera Rig");
  // The rig holds the distance to the sheet, so the camera below it can keep a local position of
  // its own.
  rig->transform().set_position({0, 0, -MelodeckScene::kCameraDistance});
  GameObject* cameraObject = GameObject::Create("Sheet Camera", &rig->transform());
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->set_backgroundColor(kAppBackground);
  camera->set_depth(0);
  const int ignore = engine::LayerMask::NameToLayer("Ignore Raycast");
  const int ui = engine::LayerMask::NameToLayer("UI");
  // The sheet camera leaves out the two layers that other cameras draw: Ignore Raycast belongs to
  // the overlay camera and UI to the UI camera. Otherwise their objects would appear twice.
  camera->set_cullingMask(~(engine::LayerMask::Of(ignore) | engine::LayerMask::Of(ui)));

  // As a child of the sheet camera the overlay moves with it, so figures on its layer stay aligned
  // with the notes.
  auto* overlay = GameObject::Create("Sheet Overlay Camera", &cameraObject->transform())->AddComponent<engine::Camera>();
  // Clearing nothing and drawing at depth 1, after the sheet camera at depth 0, lays the overlay's
  // objects over the finished sheet picture.
  overlay->set_clearFlags(engine::CameraClearFlags::Nothing);
  overlay->set_depth(1);
  overlay->set_cullingMask(engine::LayerMask::Of(ignore));
  // Starts switched off. FigureLibraryActions, SheetActions and SheetZoomAndDrag each receive a
  // reference to this camera.
  overlay->set_enabled(false);
  parts.sheetCamera = camera;
  parts.overlayCamera = overlay;
  return camera;
}

void MakeUnderlay(MelodeckScene::Parts& parts) {
  // Hangs from the camera, so it stays with the view while the sheet is scrolled. Both the sheet
  // camera and SheetActions must exist before this call.
  GameObject* underlay = GameObject::Create("Selection Mode Underlay", &parts.sheetCamera->transform());
  underlay->transform().set_localPosition({0, 0, 1});
  auto* renderer = underlay->AddComponent<engine::SpriteRenderer>();
  renderer->set_drawMode(engine::SpriteDrawMode::Sliced);
  renderer->set_sortingOrder(kUnderlaySortingOrder);
  parts.sheetActions->selectionModeUnderlay = renderer;
}

void MakeUI(MelodeckScene::Parts& parts) {
  GameObject* cameraObject = GameObject::Create("UI Camera");
  cameraObject->transform().set_position({0, 0, -1000});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Depth 10 comes after the sheet at 0 and its overlay at 1, and without clearing, the UI is
  // drawn on top of both.
  camera->set_clearFlags(engine::CameraClearFlags::Nothing);
  camera->set_depth(10);
  const int ui = engine::LayerMask::NameToLayer("UI");
  camera->set_cullingMask(engine::LayerMask::Of(ui));
  parts.uiCamera = camera;

  // Created with a RectTransform from the start, since the canvas's rectTransform becomes the
  // parent of the bars, menus and layers built later.
  GameObject* root = GameObject::CreateWith<RectTransform>("Editor Canvas");
  root->set_layer(ui);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = 100;
  parts.raycaster = root->AddComponent<CustomGraphicRaycaster>();
  parts.raycaster->canvas = canvas;
  parts.canvas = &canvas->rectTransform();
}

void MakeZoomBar(MelodeckScene::Parts& parts) {
  // Build looks this object up by the name "Zoom Bar" to hand it to the toolbar, so the two
  // strings must stay equal. Anchor and pivot are both the top right corner, which is why the
  // margins are negative.
  RectTransform& bar = ToolbarLook::Anchored("Zoom Bar", *parts.canvas, {1, 1}, {1, 1}, {-kZoomBarMargin, -kZoomBarMargin}, kZoomBarSize);
  auto* background = bar.gameObject().AddComponent<engine::Image>();
  background->set_sprite(L::RoundedSprite(8, L::Surface, L::Border));
  background->type = engine::Image::Type::Sliced;
  RectTransform& zoomOut = ToolbarLook::Anchored("Zoom Out", bar, {0, 0.5f}, {0, 0.5f}, {4, 0}, {32, 32});
  auto* zoomOutHit = zoomOut.gameObject().AddComponent<engine::Image>();
  // The picture is invisible but gives the button a graphic that covers its full 32 by 32 area,
  // not just the icon.
  zoomOutHit->set_color(Color::clear());
  auto* zoomOutButton = zoomOut.gameObject().AddComponent<engine::Button>();
  zoomOutButton->targetGraphic = zoomOutHit;
  SheetZoomAndDrag* zoom = parts.sheetZoomAndDrag;
  zoomOutButton->onClick.AddListener([zoom] { zoom->ZoomOut(); });
  ToolbarLook::Icon(zoomOut, kZoomOutIcon, L::SecondaryText, 22);
  ToolbarLook::Icon(ToolbarLook::Anchored("Zoom In", bar, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {32, 32}), kZoomInIcon, L::SecondaryText, 22);
  GameObject* sliderObject = engine::DefaultControls::CreateSlider(&bar);
  auto& slider = dynamic_cast<RectTransform&>(sliderObject->transform());
  slider.set_anchorMin({0.5f, 0.5f});
  slider.set_anchorMax({0.5f, 0.5f});
  // Centred in the bar, the slider fills the space between the two icon boxes exactly: the left
  // box spans 4 to 36, the slider 36 to 236 and the right box 236 to 268 of the 272 units. A
  // change to one of these widths needs the others adjusted.
  slider.set_sizeDelta({200, 36});
  slider.set_anchoredPosition({0, 0});
  parts.sheetZoomAndDrag->sliderZoom = sliderObject->GetComponent<engine::Slider>();
  // Without active user settings the bar is built but stays hidden.
  bar.gameObject().SetActive(UserSettings::Active && UserSettings::Active->IsZoomBarActive());
}

// Notices hang from the bottom of the zoom bar, so on a narrow screen they never cover it.
void PlaceNotificationsBelowZoomBar(MelodeckScene::Parts& parts) {
  if (parts.notifications == nullptr) return;
  // Only a parent with a RectTransform can be shifted this way; with another kind of transform the
  // notices keep their place.
  if (auto* shown = dynamic_cast<RectTransform*>(parts.notifications->notificationsParent.get())) {
    // With a margin of 16 and a bar height of 40 the offset is -56, level with the bar's lower
    // edge.
    shown->set_anchoredPosition({0, -(kZoomBarMargin + kZoomBarSize.y)});
  }
}

void MakePositionBar(MelodeckScene::Parts& parts) {
  SheetZoomAndDrag& zoom = *parts.sheetZoomAndDrag;
  // Above the toolbar band at the bottom of the screen.
  RectTransform& bar = L::NewRect("Position Bar", *parts.canvas);
  // Both vertical anchors sit on the upper edge of the toolbar band, so the bar keeps its height
  // of 16 and follows that edge when the screen changes size.
  bar.set_anchorMin({0, zoom.toolbarScreenPercentage});
  bar.set_anchorMax({1, zoom.toolbarScreenPercentage});
  bar.set_pivot({0.5f, 0});
  // The width is relative to the canvas: -160 leaves 80 units free on each side, so a canvas 1000
  // wide gives a bar of 840.
  bar.set_sizeDelta({-160, 16});
  bar.set_anchoredPosition({0, 8});
  auto* slider = bar.gameObject().AddComponent<engine::Slider>();
  slider->transition = engine::Selectable::Transition::None;
  auto* hit = bar.gameObject().AddComponent<engine::Image>();
  // The clear image makes the whole 16-unit height respond to the pointer, although the visible
  // track is only 4 high.
  hit->set_color(Color::clear());
  RectTransform& track = L::NewRect("Track", bar);
  track.set_anchorMin({0, 0.5f});
  track.set_anchorMax({1, 0.5f});
  track.set_sizeDelta({0, 4});
  auto* trackImage = track.gameObject().AddComponent<engine::Image>();
  // The sprite is white so that the colour set on the image gives the final tint.
  trackImage->set_sprite(engine::DefaultControls::RoundedRect(2, Color::white()));
  trackImage->type = engine::Image::Type::Sliced;
  trackImage->set_color(L::Border);
  RectTransform& handleArea = L::NewRect("Handle Slide Area", bar);
  L::Stretch(handleArea);
  RectTransform& handle = L::NewRect("Handle", handleArea);
  handle.set_anchorMin({0, 0});
  handle.set_anchorMax({0, 1});
  // The handle itself has no width and only marks a position. The visible window is centred on it,
  // and its rectangle is handed to SheetZoomAndDrag below.
  handle.set_sizeDelta({0, 0});
  RectTransform& window = ToolbarLook::Anchored("Visible Window", handle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 4});
  auto* windowImage = window.gameObject().AddComponent<engine::Image>();
  windowImage->set_sprite(engine::DefaultControls::RoundedRect(4, Color::white()));
  windowImage->type = engine::Image::Type::Sliced;
  // Starts fully transparent; SheetZoomAndDrag receives this image as rectPositionRenderer.
  windowImage->set_color(L::Primary.WithAlpha(0));
  // The window takes no pointer hits itself, leaving them to the clear image on the bar.
  windowImage->set_raycastTarget(false);
  slider->handleRect = &handle;
  // The listener keeps a plain reference, so the SheetZoomAndDrag has to live as long as the bar.
  slider->onValueChanged.AddListener([&zoom](float value) { zoom.HorizontalSlider(value); });
  zoom.sliderPosition = slider;
  zoom.horizontalSliderFillArea = &handleArea;
  zoom.rectPosition = &window;
  zoom.rectPositionRenderer = windowImage;

  // Spans 16 to 64 units from the right edge, while the position bar ends 80 units from it, so the
  // two do not overlap.
  RectTransform& follow = ToolbarLook::Anchored("Follow Playback", *parts.canvas, {1, zoom.toolbarScreenPercentage}, {1, 0}, {-16, 32}, {48, 48});
  auto* followImage = follow.gameObject().AddComponent<engine::Image>();
  // A corner radius of 24 is half of the 48-unit side, which makes the button round.
  followImage->set_sprite(L::RoundedSprite(24, L::Surface, L::Border));
  followImage->type = engine::Image::Type::Sliced;
  auto* button = follow.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = followImage;
  ToolbarLook::Icon(follow, kFollowIcon, L::Primary, 24);
  button->onClick.AddListener([&zoom] { zoom.OnFollowPlayingCursorButtonClick(); });
  // Following is the initial state.
  button->set_interactable(false);
  zoom.AutoScrollButton = button;
}

void MakeContextMenu(MelodeckScene::Parts& parts) {
  auto* menu = GameObject::Create("Right Mouse Context Menu")->AddComponent<RightMouseContextMenu>();
  SheetActions* actions = parts.sheetActions;
  // The actions are read from SheetActions on each call, not here, so ones that are set or
  // replaced after the menu is built are still found.
  menu->contextMenuActions = [actions] { return actions->contextMenuActions.get(); };
  menu->contextMenuParent = parts.canvas;
  menu->uiCanvas = parts.canvas;
  parts.contextMenu = menu;
}

void MakeMagnifier(MelodeckScene::Parts& parts) {
  GameObject* holder = GameObject::Create("Figure Dragging Preview");
  // The lens moves its camera within the holder, at the sheet camera's distance from the sheet.
  holder->transform().set_position({0, 0, -MelodeckScene::kCameraDistance});
  auto* lens = holder->AddComponent<LensPreview>();
  auto* previewCamera = GameObject::Create("Preview Camera", &holder->transform())->AddComponent<engine::Camera>();
  // Half a unit above and below the centre gives one unit of sheet height, spread over the 256
  // pixels of the texture.
  previewCamera->set_orthographicSize(kMagnifierHalfView);
  previewCamera->set_nearClipPlane(kMagnifierNearPlane);
  previewCamera->set_backgroundColor(Color::white());
  // Joining both masks lets the lens show the notes and also the figure copies on the Ignore
  // Raycast layer. The UI layer is in neither mask and stays out of the picture.
  previewCamera->set_cullingMask(parts.sheetCamera->cullingMask() | parts.overlayCamera->cullingMask());
  // Depth -1 is drawn before the sheet camera at 0 and the overlay at 1, so the texture is up to
  // date when the overlay draws the image that uses it.
  previewCamera->set_depth(-1);
  auto texture = engine::RenderTexture::Create(static_cast<int>(kMagnifierPixels), static_cast<int>(kMagnifierPixels));
  previewCamera->set_targetTexture(texture);
  // The camera starts off and the image inactive, so until the lens is used nothing is rendered
  // for it.
  previewCamera->set_enabled(false);
  // The image hangs in the sheet's world, drawn by the overlay camera over the sheet.
  GameObject* imageRoot = GameObject::CreateWith<RectTransform>("Preview Image", &holder->transform());
  // On this layer the overlay camera draws the image, and the sheet camera, which masks the layer
  // out, does not draw it a second time.
  imageRoot->set_layer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  auto* imageCanvas = imageRoot->AddComponent<engine::Canvas>();
  imageCanvas->renderMode = engine::RenderMode::WorldSpace;
  auto& rect = dynamic_cast<RectTransform&>(imageRoot->transform());
  // One sheet-world unit on each side; the canvas is in world space, so these are not pixels.
  rect.set_sizeDelta({1, 1});
  // A surface's border around the picture, so the lens stands apart from the paper.
  auto* frame = imageRoot->AddComponent<engine::Image>();
  frame->set_color(L::Border);
  frame->set_raycastTarget(false);
  RectTransform& picture = L::Stretch(L::NewRect("Picture", imageRoot->transform()));
  // The picture gets the same layer as its root, because the cameras select by layer and the
  // overlay camera would otherwise leave it out.
  picture.gameObject().set_layer(imageRoot->layer());
  // Inset by 0.01 on each side of a 1-unit image, the picture is 0.98 wide and the frame shows
  // around it.
  picture.set_offsetMin({kMagnifierBorder, kMagnifierBorder});
  picture.set_offsetMax({-kMagnifierBorder, -kMagnifierBorder});
  auto* raw = picture.gameObject().AddComponent<engine::RawImage>();
  raw->texture = texture;
  raw->set_raycastTarget(false);
  imageRoot->SetActive(false);
  lens->mainCamera = parts.sheetCamera;
  lens->previewCamera = previewCamera;
  lens->previewImage = &imageRoot->transform();
  parts.magnifier = lens;
}

// The toolbar's help topics: text ids the help sheet links.
void AddToolbarHelpTopics(const ToolbarsMenuController& toolbar) {
  // Component is the common base that lets buttons and toggles share one table. Each second entry
  // has to match a topic id that the help sheet uses.
  const std::pair<engine::Component*, const char*> topics[] = {
      {toolbar.undoButton.get(), "undo"},
      {toolbar.redoButton.get(), "redo"},
      {toolbar.selectModeToggle.get(), "select-mode"},
      {toolbar.selectMoreAddModeToggle.get(), "select-more-mode"},
      {toolbar.deleteModeToggle.get(), "delete-mode"},
      {toolbar.playToggle.get(), "play"},
      {toolbar.loopToggle.get(), "loop"},
      {toolbar.visualizationLibraryToggle.get(), "display-options"},
      {toolbar.playingLibraryToggle.get(), "playback-options"},
      {toolbar.facesButton.get(), "note-faces"},
      {toolbar.animatedFacesButton.get(), "note-animations"},
      {toolbar.coloredNotesButton.get(), "note-colours"},
      {toolbar.rhythmicSheetButton.get(), "rhythmic-sheet"},
      {toolbar.panoramicButton.get(), "panoramic-view"},
  };
  for (const auto& [control, topic] : topics) {
    // Controls that the toolbar does not have are null and get no help topic.
    if (control != nullptr) control->gameObject().AddComponent<HelpModeTranslationPath>()->TranslationPath = topic;
  }
}

// The page capturer of the PDF export, the side menu and help mode over everything else.
void MakeShell(MelodeckScene::Parts& parts) {
  HelpDialog::RegisterTemplates();
  SettingsMenuController::RegisterTemplates();
  SideMenuMethods::RegisterTemplates();
  FileBrowserTemplate::Register();

  GameObject* capture = GameObject::Create("Screenshots Exporter");
  auto* captureCamera = GameObject::Create("Screenshot Camera", &capture->transform())->AddComponent<engine::Camera>();
  // Disabled so that it does not draw along with the scene's own cameras in ordinary frames; the
  // exporter gets it as its screenshotCamera.
  captureCamera->set_enabled(false);
  parts.screenshotsExport = capture->AddComponent<ScreenshotsExporter>();
  parts.screenshotsExport->screenshotCamera = captureCamera;
  parts.screenshotsExport->scoreObject = parts.scoreObject;
  // Reads the notifications from parts, so the notification system has to be created before this
  // function runs.
  parts.screenshotsExport->marks = {parts.selections, parts.playerVisuals, parts.notifications};

  // The toolbar's buttons show their tooltips in the scene's one tooltip view.
  TooltipsView::Build();

  // Built before help mode, which needs the corner buttons that this call returns.
  SideMenuLayer::Parts menu = SideMenuLayer::Build(*parts.canvas);
  SideMenuController& side = *menu.controller;
  side.melodeck = parts.melodeck;
  side.sheetActions = parts.sheetActions;
  side.scoreObject = parts.scoreObject;
  side.screenshotsExport = parts.screenshotsExport;
  side.sheetZoomAndDrag = parts.sheetZoomAndDrag;
  parts.sideMenu = &side;

  // The internal-error report carries the interaction state.
  engine::Ref<SheetActions> actions(parts.sheetActions);
  parts.notifications->userActionsState = [actions] { return actions ? actions->GetUserActionsStateAsString() : std::string(); };

  if (parts.toolbar != nullptr) AddToolbarHelpTopics(*parts.toolbar);
  HelpModeLayer::Parts help = HelpModeLayer::Build(*parts.canvas, parts.raycaster, *menu.cornerButtons);
  help.blocker->stopOngoingSheetActions = [actions] {
    if (actions) actions->StopOngoingActions();
  };
  parts.helpModeBlocker = help.blocker;
  parts.helpModeHandler = help.handler;
  parts.helpModeToggle = help.toggle;
}

}  // namespace

MelodeckScene::Parts MelodeckScene::Build(const Options& options) {
  // Lives until the function returns and so covers both the creation of the components and the
  // wiring between them.
  engine::ConstructionScope scope;
  Parts parts;
  GameObject::Create("Screen Manager")->AddComponent<ScreenManager>();
  GameObject::Create("Tween Manual Updater")->AddComponent<TweenManualUpdater>();
  // Without the audio option the scene is built the same way but has no MIDI output component.
  if (options.audio) GameObject::Create("Midi Out")->AddComponent<MidiOut>();
  // The cameras come first because the underlay and the magnifier attach to them or copy their
  // masks.
  MakeSheetCameras(parts);

  GameObject* scoreObject = GameObject::Create("Score");
  // The scale sits on the score's root, so objects below it can be placed in sheet units.
  scoreObject->transform().set_localScale({kSheetScale, kSheetScale, kSheetScale});
  parts.scoreObject = scoreObject->AddComponent<ScoreObject>();
  parts.scoreObject->titleBlockTemplate = ScorePrefabs::TitleBlock();

  parts.selections = GameObject::Create("Selections")->AddComponent<SelectionsController>();
  parts.selections->scoreObject = parts.scoreObject;

  GameObject* melodeck = GameObject::Create("Melodeck");
  parts.melodeck = melodeck->AddComponent<Melodeck>();
  parts.melodeck->scoreObject = parts.scoreObject;
  parts.melodeck->selections = parts.selections;

  GameObject* player = GameObject::Create("Sheet Player");
  auto* holder = player->AddComponent<DrawnScoreHolder>();
  // Has to exist before the player is wired below, since the player takes the address of this
  // object.
  holder->drawn = std::make_unique<DrawnScore>(*parts.scoreObject);
  auto* metronome = player->AddComponent<MetronomePlayer>();
  parts.playerVisuals = player->AddComponent<SheetPlayerVisuals>();
  parts.playerVisuals->scoreObj = parts.scoreObject;
  parts.sheetPlayer = player->AddComponent<SheetPlayer>();
  parts.sheetPlayer->scoreObj = holder->drawn.get();
  parts.sheetPlayer->metronome = metronome;
  parts.sheetPlayer->visuals = parts.playerVisuals;

  // Creates the canvas that the bars, the context menu, the toolbar and the shell are placed on,
  // so it precedes all of them.
  MakeUI(parts);

  GameObject* actions = GameObject::Create("Sheet Actions");
  parts.inputContext = actions->AddComponent<InputContextComponent>();
  parts.inputContext->priority = InputContextPriority::Level1;
  parts.inputContext->enableOnAwake = true;
  parts.pointerHitCalculator = actions->AddComponent<PointerHitCalculator>();
  parts.figureLibraryActions = actions->AddComponent<FigureLibraryActions>();
  parts.softHighlightController = actions->AddComponent<SoftHighlightController>();
  parts.pointerCursor = actions->AddComponent<MouseCursorTexturizer>();
  // Created ahead of the underlay and the context menu, which both write to it or capture its
  // address.
  parts.sheetActions = actions->AddComponent<SheetActions>();

  GameObject* zoomObject = GameObject::Create("Sheet Zoom And Drag");
  parts.cameraBoundsManager = zoomObject->AddComponent<CameraBoundsManager>();
  // The zoom and position bars store their sliders in this component and read its toolbar height,
  // so it must exist before they are made.
  parts.sheetZoomAndDrag = zoomObject->AddComponent<SheetZoomAndDrag>();

  MakeUnderlay(parts);
  MakeZoomBar(parts);
  MakePositionBar(parts);
  MakeContextMenu(parts);
  MakeMagnifier(parts);
  parts.notifications = EditingTemplates::CreateNotificationSystem();
  PlaceNotificationsBelowZoomBar(parts);

  // From here on the components exist and only their references are filled in. SheetActions and
  // SheetZoomAndDrag point to each other, which creating and wiring in a single pass could not do.
  PointerHitCalculator& hits = *parts.pointerHitCalculator;
  hits.sheetCamera = parts.sheetCamera;
  hits.uiCamera = parts.uiCamera;
  hits.graphicRaycaster = parts.raycaster;
  hits.sheetZoomAndDrag = parts.sheetZoomAndDrag;
  hits.scoreObject = parts.scoreObject;

  FigureLibraryActions& figures = *parts.figureLibraryActions;
  figures.sheetOverlayCamera = parts.overlayCamera;
  figures.selections = parts.selections;
  figures.scoreObject = parts.scoreObject;
  parts.softHighlightController->scoreObject = parts.scoreObject;

  SheetActions& sheet = *parts.sheetActions;
  sheet.scoreObject = parts.scoreObject;
  sheet.sheetPlayer = parts.sheetPlayer;
  sheet.sheetOverlayCamera = parts.overlayCamera;
  sheet.selections = parts.selections;
  sheet.sheetZoomAndDrag = parts.sheetZoomAndDrag;
  sheet.figureDraggingPreview = parts.magnifier;
  sheet.figureLibraryActions = parts.figureLibraryActions;
  sheet.pointerHitCalculator = parts.pointerHitCalculator;
  sheet.softHighlightController = parts.softHighlightController;
  sheet.inputContext = parts.inputContext;
  sheet.sheetContextMenu = parts.contextMenu;

  CameraBoundsManager& bounds = *parts.cameraBoundsManager;
  bounds.sheetCamera = parts.sheetCamera;
  bounds.scoreObject = parts.scoreObject;
  bounds.viewBottomPadding = 200;

  SheetZoomAndDrag& zoom = *parts.sheetZoomAndDrag;
  zoom.scoreObject = parts.scoreObject;
  zoom.sheetActions = parts.sheetActions;
  zoom.sheetCamera = parts.sheetCamera;
  zoom.overlayCamera = parts.overlayCamera;
  zoom.cameraBoundsManager = parts.cameraBoundsManager;

  // Built before the shell, whose side menu and help-mode blocker lie over the toolbar.
  ToolbarTemplate::Wiring toolbar;
  toolbar.scoreObject = parts.scoreObject;
  toolbar.sheetActions = parts.sheetActions;
  toolbar.figureLibraryActions = parts.figureLibraryActions;
  toolbar.selections = parts.selections;
  toolbar.sheetPlayer = parts.sheetPlayer;
  // When no object with that name is found, the toolbar's zoomBar keeps its initial value.
  if (engine::Transform* zoomBar = parts.canvas->Find("Zoom Bar")) toolbar.zoomBar = &zoomBar->gameObject();
  // The same fraction that anchors the position bar and the follow button, so the band's upper
  // edge and those controls agree.
  toolbar.heightFraction = zoom.toolbarScreenPercentage;
  parts.toolbar = ToolbarTemplate::Build(*parts.canvas, toolbar);
  // Set only now because the dependency runs both ways: the toolbar is built with a reference to
  // SheetActions, and SheetActions needs the finished toolbar.
  sheet.menuController = parts.toolbar;
  sheet.figuresLibraryScrollRect = parts.toolbar->figuresLibraryScrollRect;
  MakeShell(parts);
  return parts;
}

void MelodeckScene::Register(Options options) {
  // The options are captured by value because the callback runs after this function has returned.
  // The Parts result is dropped, as the scene's objects do not depend on it.
  engine::SceneManager::RegisterScene(kSceneName, [options](engine::Scene&) { Build(options); });
}

}  // namespace melodeck
