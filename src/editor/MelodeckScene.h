#pragma once

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Scene;
}  // namespace engine

namespace melodeck {

class AwesomeToggle;
class CameraBoundsManager;
class CustomGraphicRaycaster;
class FigureLibraryActions;
class HelpModeBlocker;
class HelpModeHitHandler_HelpDialog;
class InputContextComponent;
class LensPreview;
class MouseCursorTexturizer;
class Melodeck;
class NotificationSystem;
class PointerHitCalculator;
class RightMouseContextMenu;
class ScreenshotsExporter;
class SideMenuController;
class ScoreObject;
class SelectionsController;
class SheetActions;
class SheetPlayer;
class SheetPlayerVisuals;
class SheetZoomAndDrag;
class SoftHighlightController;
class ToolbarsMenuController;

// The editor scene "Melodeck", built in code: the sheet camera with its overlay camera and mode
// underlay, the drawn score, the selections, the player, the interaction components, the zoom
// and drag controller with its zoom bar, position bar and follow button, the popup, the
// magnifier and the notifications. The sheet background is centred on world x = 0.
class MelodeckScene {
 public:
  // Sheet units per world unit: the drawn score is scaled down by this into the world.
  static constexpr float kSheetScale = 0.01f;
  static constexpr float kCameraDistance = 10;
  static constexpr const char* kSceneName = "Melodeck";

  struct Options {
    // Starts the synthesizer for playback (off in tests, which hear nothing).
    bool audio = true;
  };

  // What was built, for the scenes and tests that add to it.
  struct Parts {
    engine::Camera* sheetCamera = nullptr;
    engine::Camera* overlayCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::RectTransform* canvas = nullptr;
    CustomGraphicRaycaster* raycaster = nullptr;
    ScoreObject* scoreObject = nullptr;
    SelectionsController* selections = nullptr;
    SheetPlayer* sheetPlayer = nullptr;
    SheetPlayerVisuals* playerVisuals = nullptr;
    Melodeck* melodeck = nullptr;
    SheetActions* sheetActions = nullptr;
    InputContextComponent* inputContext = nullptr;
    PointerHitCalculator* pointerHitCalculator = nullptr;
    FigureLibraryActions* figureLibraryActions = nullptr;
    SoftHighlightController* softHighlightController = nullptr;
    SheetZoomAndDrag* sheetZoomAndDrag = nullptr;
    CameraBoundsManager* cameraBoundsManager = nullptr;
    RightMouseContextMenu* contextMenu = nullptr;
    MouseCursorTexturizer* pointerCursor = nullptr;
    LensPreview* magnifier = nullptr;
    NotificationSystem* notifications = nullptr;
    ScreenshotsExporter* screenshotsExport = nullptr;
    SideMenuController* sideMenu = nullptr;
    HelpModeBlocker* helpModeBlocker = nullptr;
    HelpModeHitHandler_HelpDialog* helpModeHandler = nullptr;
    AwesomeToggle* helpModeToggle = nullptr;
    ToolbarsMenuController* toolbar = nullptr;
  };

  // Registers the scene under its name with the options.
  static void Register(Options options);
  // Builds the scene into the active scene.
  static Parts Build(const Options& options);
};

}  // namespace melodeck
