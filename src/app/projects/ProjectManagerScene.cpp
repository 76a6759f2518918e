/*
 * Assembles the projects screen in code and hands its parts to one controller. Build registers the
 * templates, creates the controller, and then runs four builders that each create one region and
 * store the objects the controller needs in its fields. Clicks travel the other way: listeners set
 * up here call the controller's methods. The first three builders share one canvas and run in
 * drawing order, so the settings panel and its tint lie over the menu and the list. The tiles and
 * the menu's entries are not created here; only the containers for them are.
 */
#include "app/projects/ProjectManagerScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/SceneBasics.h"
#include "app/credits/CreditsController.h"
#include "app/projects/ProjectObject.h"
#include "app/projects/ScoreProjectSceneController.h"
#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/ScrollbarAutoHide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/PaintedSprite.h"
#include "engine/text/GlyphSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/input/InputContextComponent.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

using L = DialogLook;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Color kDanger = Color::FromBytes(0xD6, 0x45, 0x45);
constexpr float kSettingsWidth = 480;
constexpr int kScreenPadding = 24;
constexpr const char* kBackIcon = "\xee\x97\x84";  // arrow_back
// The side menu's icons, by the key each entry looks up: file_download, settings, help, info.
constexpr std::pair<const char*, char32_t> kMenuIcons[] = {{"Import", 0xE2C4}, {"Option", 0xE8B8}, {"Help", 0xE887}, {"Credits", 0xE88E}};
constexpr int kMenuIconPixels = 48;

// Sets anchors and pivot, and returns the same rect so that calls can be chained. Set these before
// the size: where the two anchors of an axis differ, sizeDelta is added to the parent's span, and
// where they are equal it is the size itself.
RectTransform& Anchored(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  rect.set_anchorMin(anchorMin);
  rect.set_anchorMax(anchorMax);
  rect.set_pivot(pivot);
  return rect;
}

std::shared_ptr<engine::Sprite> Arrow(bool up) {
  return engine::PaintedSprite::Create(
      {12, 12}, {0.5f, 0.5f},
      [up](float x, float y) {
        // h runs from the base at 2 to the point at 10. Half the width is 8 * 0.55 = 4.4 at h = 2,
        // 2.2 at h = 6 and 0 at h = 10, centred on x = 6. The down arrow mirrors y, so y = 2 gives
        // h = 10, the point.
        const float h = up ? y : 12 - y;
        // A triangle whose point is at the top (up) or the bottom (down).
        return h >= 2 && h <= 10 && std::fabs(x - 6) <= (10 - h) * 0.55f;
      },
      2, true, up ? "Arrow Up" : "Arrow Down");
}

// Returns the button and passes its arrow image out through `arrow`, which must not be null. The
// layout group places label and arrow side by side, so the button grows with the translated label.
engine::Button* AddSortButton(RectTransform& row, const std::string& textId, engine::Image** arrow) {
  RectTransform& rect = L::NewRect(textId, row);
  auto* hit = rect.gameObject().AddComponent<engine::Image>();
  hit->set_sprite(L::RoundedSprite(L::ButtonRadius, L::Surface, L::Border));
  hit->type = engine::Image::Type::Sliced;
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = hit;
  auto* layout = rect.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->padding = {12, 10, 0, 0};
  layout->spacing = 6;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  DialogKit::SetSize(rect.gameObject(), -1, 36);
  engine::Text* label = DialogKit::AddLocalizedText(rect, textId, L::CaptionSize + 1, L::TextColor);
  // Without this a narrow row could break the label over two lines, which the fixed height of 36
  // has no room for.
  label->Configure([](engine::TextSettings& s) { s.wrapping = engine::TextWrapping::NoWrap; });
  RectTransform& image = L::NewRect("Arrow", rect);
  DialogKit::SetSize(image.gameObject(), 12, 12);
  *arrow = image.gameObject().AddComponent<engine::Image>();
  (*arrow)->set_color(L::Primary);
  (*arrow)->set_raycastTarget(false);
  // No arrow shows until a sort order is marked. The image has no sprite yet either, so one has to
  // be set as well.
  image.gameObject().SetActive(false);
  return button;
}

// A danger button is built as a primary one and then recoloured, so `primary` makes no difference
// when `danger` is set. The result is the button's own object, because the controller keeps
// objects it can show and hide; the Button component is fetched from it again when the click is
// bound.
engine::GameObject* AddActionButton(RectTransform& row, const std::string& textId, bool primary, bool danger) {
  engine::Text* label = nullptr;
  engine::Button* button = L::AddButton(textId, row, primary || danger, &label);
  DialogKit::Localize(*label, textId);
  if (danger) {
    // The fill is the image's colour; tints then darken it when pressed.
    if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get())) image->set_color(kDanger);
    // The tint multiplies the fill: a red channel of 214 drops to about 175 while pressed.
    button->colors.pressedColor = Color(0.82f, 0.82f, 0.82f, 1);
  }
  return &button->gameObject();
}

// The column stacks its children in the order they are created: header, tagline, rows, version.
// The rows take the spare height, which pushes the version label to the bottom. A new element's
// place in the menu is therefore its place in this function.
void BuildSideMenu(ScoreProjectSceneController& c, RectTransform& canvas, float width) {
  RectTransform& panel = Anchored(L::NewRect("Side Menu Panel", canvas), {0, 0}, {0, 1}, {0, 0.5f});
  panel.set_sizeDelta({width, 0});
  panel.gameObject().AddComponent<engine::Image>()->set_color(L::Surface);
  RectTransform& edge = Anchored(L::NewRect("Edge", panel), {1, 0}, {1, 1}, {1, 0.5f});
  edge.set_sizeDelta({1, 0});
  edge.gameObject().AddComponent<engine::Image>()->set_color(L::Border);
  // The line is a child of the panel but not an entry of its column; without this the layout group
  // would stack it above the header and override its anchors.
  edge.gameObject().AddComponent<engine::LayoutElement>()->ignoreLayoutValue = true;
  auto* column = panel.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {16, 16, kScreenPadding, 16};
  column->spacing = 8;
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;

  RectTransform& header = DialogKit::AddRow(panel, "Header", 10, 40);
  RectTransform& logo = L::NewRect("Logo", header);
  DialogKit::SetSize(logo.gameObject(), 32, 32);
  auto* logoImage = logo.gameObject().AddComponent<engine::Image>();
  logoImage->set_sprite(SceneBasics::Logo());
  logoImage->set_raycastTarget(false);
  engine::Text* name = DialogKit::AddLocalizedText(header, "app-name", L::TitleSize, L::TextColor, engine::FontStyle::Bold);
  DialogKit::SetSize(name->gameObject(), -1, -1, 1);
  engine::Text* forSchools = DialogKit::AddLocalizedText(panel, "intro-tagline", L::CaptionSize, L::SecondaryText);
  c.forSchoolsText = &forSchools->gameObject();

  RectTransform& rows = DialogKit::AddColumnIn(panel, "Side Menu", 4);
  DialogKit::SetSize(rows.gameObject(), -1, -1, 1, 1);
  c.sideMenu = &rows;
  for (const auto& [key, glyph] : kMenuIcons) {
    // An icon that yields no sprite is left out, so the list can be shorter than kMenuIcons and an
    // index in one need not match the other. The string built from the key, such as
    // "ProjectsMenu_Help", is what tells the icons apart.
    if (auto sprite = engine::GlyphSprite::Icon(glyph, kMenuIconPixels, std::string("ProjectsMenu_") + key)) c.icons.push_back(std::move(sprite));
  }
  c.versionLabel = DialogKit::AddText(panel, "Version", L::CaptionSize, L::SecondaryText);
}

// Stacks title, actions, sort buttons and list from top to bottom, in the order of creation. The
// area has no width of its own: it spans the canvas and gives up `sideWidth` on the left, so a
// 1000 wide canvas with a 200 wide menu leaves 200 to 1000.
void BuildWorkingArea(ScoreProjectSceneController& c, RectTransform& canvas, float sideWidth) {
  RectTransform& area = Anchored(L::NewRect("Working Area", canvas), {0, 0}, {1, 1}, {0.5f, 0.5f});
  area.set_offsetMin({sideWidth, 0});
  area.set_offsetMax({0, 0});
  auto* column = area.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // No padding at the bottom: the list runs down to the screen's edge, and the grid adds the gap
  // after its last row instead.
  column->padding = {kScreenPadding, kScreenPadding, kScreenPadding, 0};
  column->spacing = 12;
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;
  c.workingArea = &area;

  // Rows keep their height; the list takes the rest.
  auto fixedRow = [&area](const std::string& name, float spacing, float height) -> RectTransform& {
    RectTransform& row = DialogKit::AddRow(area, name, spacing, height);
    // The flexible height of 0 keeps the row from taking a share of the spare height, which is
    // meant for the list.
    DialogKit::SetSize(row.gameObject(), -1, height, -1, 0);
    return row;
  };
  RectTransform& titleRow = fixedRow("Title Row", 12, 44);
  engine::Text* title = DialogKit::AddLocalizedText(titleRow, "projects-title", 28, L::TextColor, engine::FontStyle::Bold);
  DialogKit::SetSize(title->gameObject(), -1, -1, 1);
  engine::Text* selectLabel = nullptr;
  c.selectionModeToggle = DialogKit::AddSwitchRow(titleRow, "projects-select", &selectLabel);
  // The label's parent is the switch row itself. It gets no flexible width, so the title, which
  // has 1, takes the rest of the line and pushes the switch to the right.
  DialogKit::SetSize(selectLabel->transform().parent()->gameObject(), -1, 40, 0);
  // The listeners run long after this function has returned, so they hold this Ref and test it
  // before each call.
  engine::Ref<ScoreProjectSceneController> self(&c);
  c.selectionModeToggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnSelectButtonToggle(on);
  });

  RectTransform& actions = fixedRow("Actions", 8, 40);
  c.newScoreButtonObject = AddActionButton(actions, "new-score", true, false);
  c.deleteButtonObject = AddActionButton(actions, "projects-delete", false, true);
  c.duplicateButtonObject = AddActionButton(actions, "projects-duplicate", false, false);
  c.renameButtonObject = AddActionButton(actions, "projects-rename", false, false);
  // Expects an object that carries the Button itself, as AddActionButton returns it; the result of
  // GetComponent is used without a test.
  auto bind = [self](engine::GameObject* object, void (ScoreProjectSceneController::*method)()) {
    object->GetComponent<engine::Button>()->onClick.AddListener([self, method] {
      if (self) (self.get()->*method)();
    });
  };
  bind(c.newScoreButtonObject.get(), &ScoreProjectSceneController::OnNewScoreButtonClick);
  bind(c.deleteButtonObject.get(), &ScoreProjectSceneController::OnDeleteButtonClick);
  bind(c.duplicateButtonObject.get(), &ScoreProjectSceneController::OnDuplicateButtonClick);
  bind(c.renameButtonObject.get(), &ScoreProjectSceneController::OnRenameButtonClick);
  // These three start hidden and the new score button stays visible, which fits a screen that
  // opens with nothing selected.
  for (auto* hidden : {c.deleteButtonObject.get(), c.duplicateButtonObject.get(), c.renameButtonObject.get()}) hidden->SetActive(false);

  RectTransform& sorts = fixedRow("Sort Buttons", 8, 36);
  // One variable serves all four calls, and each call overwrites it. Its value must be stored in
  // the controller before the next button is added, or two fields would share an arrow.
  engine::Image* arrow = nullptr;
  engine::Button* sortButton = AddSortButton(sorts, "projects-sort-title", &arrow);
  c.titleArrowImage = arrow;
  sortButton->onClick.AddListener([self] { if (self) self->OnTitleSortButtonClick(); });
  sortButton = AddSortButton(sorts, "projects-sort-author", &arrow);
  c.authorArrowImage = arrow;
  sortButton->onClick.AddListener([self] { if (self) self->OnAuthorSortButtonClick(); });
  sortButton = AddSortButton(sorts, "projects-sort-date", &arrow);
  c.dateArrowImage = arrow;
  sortButton->onClick.AddListener([self] { if (self) self->OnDateSortButtonClick(); });
  sortButton = AddSortButton(sorts, "projects-sort-color", &arrow);
  c.colorArrowImage = arrow;
  sortButton->onClick.AddListener([self] { if (self) self->OnColorSortButtonClick(); });
  // One pair of sprites serves all four sort buttons; switching direction only swaps the sprite on
  // an image.
  c.arrowUp = Arrow(true);
  c.arrowDown = Arrow(false);

  RectTransform& list = L::NewRect("Project List", area);
  DialogKit::SetSize(list.gameObject(), -1, -1, 1, 1);
  auto* hit = list.gameObject().AddComponent<engine::Image>();
  // Clear, yet still a graphic over the whole list, so the pointer has something to hit in the
  // gaps between tiles.
  hit->set_color(Color::clear());
  auto* scroll = list.gameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  RectTransform& viewport = L::Stretch(L::NewRect("Viewport", list));
  // Room for the tiles' shadows at the edges.
  viewport.set_offsetMin({-8, 0});
  viewport.set_offsetMax({8, 0});
  viewport.gameObject().AddComponent<engine::RectMask2D>();
  // Anchored and pivoted at the top, so added rows extend the content downwards and the first row
  // stays in place.
  RectTransform& content = Anchored(L::NewRect("Content", viewport), {0, 1}, {1, 1}, {0.5f, 1});
  content.set_sizeDelta({0, 0});
  auto* grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {ProjectObject::Width, ProjectObject::Height};
  grid->spacing = {16, 16};
  // The 8 at each side makes up for the wider viewport: the first tile starts at -8 + 8 = 0, level
  // with the list's left edge. Change both together.
  grid->padding = {8, 8, 8, kScreenPadding};
  // Takes the content's height from the grid's rows; it starts at 0, and the scroll range depends
  // on it.
  content.gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = &content;
  scroll->viewport = &viewport;
  engine::GameObject* barObject = engine::DefaultControls::CreateScrollbar(&list);
  auto& bar = Anchored(dynamic_cast<RectTransform&>(barObject->transform()), {1, 0}, {1, 1}, {1, 1});
  bar.set_sizeDelta({8, -8});
  // With the pivot in the top right corner the bar reaches from 4 inside the list's right edge to
  // 4 outside it. It is 8 shorter than the list and starts 4 down, so a list 400 high gets a bar
  // from 4 to 396.
  bar.set_anchoredPosition({4, -4});
  bar.gameObject().AddComponent<engine::LayoutElement>()->ignoreLayoutValue = true;
  scroll->verticalScrollbar = barObject->GetComponent<engine::Scrollbar>();
  list.gameObject().AddComponent<ScrollbarAutoHide>()->scrollRect = scroll;
  c.scrollRect = scroll;
  c.projectsContentList = &content;
}

// The tint is created before the slide and so lies under it: a click on the panel stays there,
// while one beside it reaches the tint and calls OnSideTintClick.
void BuildSettingsSlide(ScoreProjectSceneController& c, RectTransform& canvas) {
  RectTransform& tint = L::Stretch(L::NewRect("Sidebar Tint", canvas));
  auto* tintImage = tint.gameObject().AddComponent<engine::Image>();
  tintImage->set_color(Color::black().WithAlpha(0));
  auto* tintButton = tint.gameObject().AddComponent<engine::Button>();
  // With no transition the button leaves the image's colour alone, so it does not interfere with a
  // fade of the tint.
  tintButton->transition = engine::Selectable::Transition::None;
  engine::Ref<ScoreProjectSceneController> self(&c);
  tintButton->onClick.AddListener([self] {
    if (self) self->OnSideTintClick();
  });
  // Has to be inactive while the panel is closed: even at zero alpha it covers the canvas and
  // would take the clicks meant for the list.
  tint.gameObject().SetActive(false);
  c.sidebarBackgroundTint = tintImage;

  // On a screen narrower than 480 the panel fills the width; one 360 wide gets a panel of 360.
  const float width = std::min(kSettingsWidth, engine::Canvas::ScreenSize().x);
  RectTransform& slide = Anchored(L::NewRect("Settings Slide", canvas), {0, 0}, {0, 1}, {0, 0.5f});
  slide.set_sizeDelta({width, 0});
  // Parks the panel just outside the left edge: its pivot is on its left side, so x = -width hides
  // it completely and x = 0 shows it in full.
  slide.set_anchoredPosition({-width, 0});
  auto* surface = slide.gameObject().AddComponent<engine::Image>();
  surface->set_color(L::Surface);
  RectTransform& parent = L::Stretch(L::NewRect("Settings Parent", slide));
  c.settingsParent = &parent;
  RectTransform& sub = L::Stretch(L::NewRect("Sub Side Menu", slide));
  sub.gameObject().SetActive(false);
  c.subSideMenuParent = &sub.gameObject();
}

// The button gets a canvas of its own, so it does not depend on the projects canvas being shown or
// on the order of that canvas's children.
void BuildBackButton(ScoreProjectSceneController& c) {
  RectTransform& canvas = SceneBasics::AddCanvas("Credits Back Canvas", 10);
  RectTransform& rect = Anchored(L::NewRect("Back Button", canvas), {0, 1}, {0, 1}, {0, 1});
  rect.set_sizeDelta({48, 48});
  rect.set_anchoredPosition({16, -16});
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  // A radius of 24 is half the button's 48, which makes the rounded square a circle.
  image->set_sprite(L::RoundedSprite(24, L::Surface, L::Border));
  image->type = engine::Image::Type::Sliced;
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  engine::Text* icon = DialogKit::AddText(rect, DialogKit::IconObjectName, 24, L::TextColor, engine::FontStyle::Regular,
                                          engine::HorizontalAlignment::Center);
  L::Stretch(icon->rectTransform());
  icon->set_text(kBackIcon);
  rect.gameObject().SetActive(false);
  c.backButton = button;
}

}  // namespace

// A fifth of the screen in whole pixels, held between 184 and 264: 1280 gives 256, 800 would give
// 160 and is raised to 184, and 1920 would give 384 and is cut to 264.
float ProjectManagerScene::SideMenuWidth(float screenWidth) { return std::clamp(std::round(screenWidth * 0.2f), 184.0f, 264.0f); }

ScoreProjectSceneController* ProjectManagerScene::Build() {
  // Templates outlive a single build of the screen, so each is registered only if its path is not
  // taken yet and Build can run again.
  if (!engine::Templates::Has(ProjectObject::TemplatePath)) engine::Templates::Register(ProjectObject::TemplatePath, &ProjectObject::BuildTemplate);
  if (!engine::Templates::Has(CreditsController::TemplatePath)) engine::Templates::Register(CreditsController::TemplatePath, &CreditsController::BuildTemplate);
  // Lives until Build returns, so the controller and everything the builders hand to it are
  // created inside this scope. Keep it ahead of the first object.
  engine::ConstructionScope construction;
  SceneBasics::AddScreenManager();
  engine::Camera* camera = SceneBasics::AddCamera("Main Camera");
  RectTransform& canvas = SceneBasics::AddCanvas("Projects Canvas");

  engine::GameObject* object = engine::GameObject::Create("Score Project Scene Controller");
  auto* controller = object->AddComponent<ScoreProjectSceneController>();
  controller->sceneCamera = camera;
  controller->creditsTemplate = CreditsController::TemplatePath;
  // Both kinds of list entry use the same tile template.
  controller->scoreProjectListTemplate = ProjectObject::TemplatePath;
  controller->scoreProjectListNewTemplate = ProjectObject::TemplatePath;
  auto* context = object->AddComponent<InputContextComponent>();
  context->enableOnAwake = true;
  context->inputMappers.emplace_back(controller);

  // Measured once and given to both builders, so the menu's right edge and the working area's left
  // edge meet exactly.
  const float sideWidth = SideMenuWidth(engine::Canvas::ScreenSize().x);
  BuildSideMenu(*controller, canvas, sideWidth);
  BuildWorkingArea(*controller, canvas, sideWidth);
  BuildSettingsSlide(*controller, canvas);
  BuildBackButton(*controller);
  return controller;
}

}  // namespace melodeck
