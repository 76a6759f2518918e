/*
 * Renders the sheet with the context menu or the playing markers through the software renderer and
 * saves pictures for a person to look at. EditorWindow builds a whole editor in its constructor:
 * shared statics and settings first, then sheet, selections and clipboard, then camera, canvas and
 * menu. A test then acts on that window and calls Save, which steps a few frames before writing
 * the file. The destructor resets shared state, because one run can build several windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "editing/EditingInstances.h"
#include "editing/components/UiPictureScene.h"
#include "editing/contextmenu/ContextMenuActions.h"
#include "editing/contextmenu/ContextMenuFixtures.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editing/contextmenu/RightMouseContextMenuPopup.h"
#include "editing/contextmenu/RightMouseContextMenuPopupItem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "player/SheetPlayerVisuals.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/selections/SelectionsController.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using namespace contextmenu_test;

namespace {

// A window of the given size drawn by the software renderer: the sheet across its width under a
// camera, and an overlay canvas for the menu.
struct EditorWindow {
  // Members are built in this order and destroyed in reverse, so both instance holders exist
  // before the engine fixture and outlive it.
  FrameworkInstances framework;
  EditingInstances editing;
  testing_support::EngineFixture fx;
  std::shared_ptr<ScoreSettings> settings = std::make_shared<ScoreSettings>();
  ScoreObject* sheet = nullptr;
  SelectionsController* selections = nullptr;
  std::unique_ptr<ContextMenuActions> actions;
  RightMouseContextMenu* menu = nullptr;
  engine::RectTransform* canvasRect = nullptr;
  std::string suffix;

  static engine::EngineOptions Options(int width, int height) {
    engine::EngineOptions options;
    options.width = width;
    options.height = height;
    return options;
  }

  EditorWindow(int width, int height, LanguageZone zone, const ScorePtr& score) : fx(Options(width, height)) {
    engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(width, height));
    ScoreSettings::Active = settings;
    settings->SetUseNoteColors(false);
    settings->SetUseNoteFaces(false);
    // Lets go of the pool parent an earlier window may have left before the pools are set up anew.
    ScorePools::poolParent.reset();
    ScorePools::Initialize();
    Language::Load(zone, true);
    component_test::InstallChineseFontFallback();

    sheet = engine::GameObject::Create("Score")->AddComponent<ScoreObject>();
    sheet->Score = score;
    sheet->ReloadScore(width >= height ? 2000.0f : 1100.0f);
    selections = engine::GameObject::Create("Selections")->AddComponent<SelectionsController>();
    selections->scoreObject = sheet;
    selections->Selections = std::make_unique<ScoreSelections>(*score);
    // The clipboard is sized by the number of staves, 2 for Duo, before a test copies anything.
    ClipboardManager::SetSize(static_cast<int>(score->AllStaves.size()));
    actions = std::make_unique<ContextMenuActions>(*selections, *sheet);

    // The camera shows the sheet's top across the window's width.
    const engine::Rect bounds = sheet->GetSheetBounds();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // An orthographic camera's size is half its visible height, so the sheet's width is divided by
    // the aspect ratio and halved: at 1280x800 the ratio is 1.6, and a sheet 1600 units wide gives
    // 500, a view 1000 units high and 1600 wide.
    const float halfHeight = bounds.width / aspect / 2;
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    // Centres the view on the sheet horizontally and puts it half a view height below the top
    // edge, so that the top of the sheet meets the top of the window.
    cameraObject->transform().set_position({bounds.x + bounds.width / 2, bounds.y + bounds.height - halfHeight, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->set_orthographicSize(halfHeight);
    camera->set_backgroundColor(engine::Color::FromBytes(0xF4, 0xF5, 0xF8));

    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UI Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasRect = dynamic_cast<engine::RectTransform*>(&canvasObject->transform());
    menu = engine::GameObject::Create("Right Mouse Context Menu")->AddComponent<RightMouseContextMenu>();
    // Captures this, so the window must stay at the same address as long as the menu may ask for
    // the actions.
    menu->contextMenuActions = [this] { return actions.get(); };
    menu->contextMenuParent = canvasRect;
    menu->uiCanvas = canvasRect;
    fx.Step();
    // Keeps pictures of different sizes and languages apart, for example -1280x800- followed by
    // the zone name.
    suffix = "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + LanguageTypeExtensions::ToZoneName(zone);
  }
  // Runs before the members are destroyed. Installing new settings drops the static's hold on this
  // window's, in which note colours and faces were switched off.
  ~EditorWindow() {
    engine::Tweens::Reset();
    Language::Unload();
    ScoreSettings::Active = std::make_shared<ScoreSettings>();
  }

  // The screen position of a drawn note's head.
  [[nodiscard]] engine::Vector2 ScreenOf(const GlobalNoteIndex& note) const {
    auto* camera = engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>();
    const engine::Vector3 screen = camera->WorldToScreenPoint(sheet->GetNote(note).transform().position());
    return {screen.x, screen.y};
  }

  std::filesystem::path Save(const std::string& name) {
    fx.Step(3);
    return component_test::SaveWindow(fx, name, suffix);
  }
};

class MenuPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, LanguageZone>> {};

// For looking at: the checks only make sure something was drawn.
TEST_P(MenuPicturesTest, ThePopupOverASelectionWithASubMenuOpen) {
  auto [width, height, zone] = GetParam();
  EditorWindow window(width, height, zone, Duo());
  window.selections->SelectMeasures({{1, 2}, {1, 2}});
  // Comes before the menu is shown, so that there is something to paste when it opens.
  window.actions->Copy();
  // Staff 0, measure 2, entry 1 lies inside the selected measures, so the menu opens over a
  // selected note.
  const engine::Vector2 at = window.ScreenOf({0, 2, 1, -1});
  window.menu->Show({at.x, at.y, 0});
  window.fx.Step();
  RightMouseContextMenuPopup& root = *window.menu->ContextMenu();
  // Opening "paste" as a click would.
  for (const auto& item : root.GetPopupItems()) {
    if (item->OptionType() == ContextMenuOptionType::Paste) {
      engine::PointerEventData data(nullptr);
      item->OnPointerClick(data);
    }
  }
  EXPECT_GT(std::filesystem::file_size(window.Save("context-menu")), 5000u);
}

// The sheet has no text to translate: two window sizes in English.
TEST(MenuPictures, ThePlayingCursorAndRangeMarkersOnTwoStaves) {
  for (auto [width, height] : {std::pair{1280, 800}, std::pair{720, 1280}}) {
    EditorWindow window(width, height, LanguageZone::en_gb, Duo());
    auto* visuals = engine::GameObject::Create("Visuals")->AddComponent<SheetPlayerVisuals>();
    visuals->scoreObj = window.sheet;
    visuals->SetupPlayingMarkersAndStick();
    visuals->PositionPlayingMarkers({1, 0, 2, 4});
    visuals->MovePlayingStick(1, 2, 1, true);
    EXPECT_GT(std::filesystem::file_size(window.Save("playing-cursor")), 5000u);
  }
}

// Two sizes, landscape and portrait, for each of two languages make four runs of the popup test.
std::vector<std::tuple<int, int, LanguageZone>> Cases() {
  std::vector<std::tuple<int, int, LanguageZone>> cases;
  for (LanguageZone zone : {LanguageZone::en_gb, LanguageZone::zh_cn}) {
    cases.emplace_back(1280, 800, zone);
    cases.emplace_back(720, 1280, zone);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, MenuPicturesTest, ::testing::ValuesIn(Cases()));

}  // namespace
