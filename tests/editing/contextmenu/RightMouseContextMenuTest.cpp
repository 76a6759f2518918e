/*
 * Checks where the context menu opens, how its sub-menus come and go with the pointer, which
 * entries respond, and how it reacts to language and size changes. Each test builds its own scene,
 * and most select a measure, and often copy it, before opening, because without a selection the
 * groups are disabled. Positions are area units with the origin at the centre and y pointing up,
 * and expected edges follow from the root's size of 260 by 430. Timings are counted in frames of
 * 1/60 s, including the frame that each pointer move takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/contextmenu/MenuScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/Language.h"

using namespace melodeck;
using namespace contextmenu_test;
using Popup = RightMouseContextMenuPopup;
using Item = RightMouseContextMenuPopupItem;

namespace {

// Labels of the entries that open a sub-menu, in English, so they match just while English is
// loaded.
const std::vector<std::string> kGroups = {"Paste", "Cut", "Delete", "Tuplets", "Repeats", "Measure properties"};

// Every level of the menu as the user can open it at `at`: the root, then each group's sub-menu
// (the menu opened afresh for each, since in a narrow window a sub-menu covers its parent).
void ExpectEveryLevelInside(MenuScene& scene, engine::Vector2 at) {
  for (const std::string& group : kGroups) {
    scene.menu->Hide();
    scene.OpenAt(at);
    ASSERT_TRUE(scene.Inside(scene.Root().Transform())) << "root";
    Item* entry = MenuScene::Entry(scene.Root(), group);
    ASSERT_NE(entry, nullptr) << group;
    scene.Click(scene.CentreOf(*entry));
    ASSERT_NE(scene.Root().SubMenu(), nullptr) << group;
    EXPECT_TRUE(scene.Root().SubMenu()->IsShown()) << group;
    const auto box = scene.BoxOf(scene.Root().SubMenu()->Transform());
    EXPECT_TRUE(scene.Inside(scene.Root().SubMenu()->Transform()))
        << group << ": " << box.left << ", " << box.bottom << " to " << box.right << ", " << box.top;
  }
}

// Both points are in area units. The second is the expected top left corner of the root, which
// equals the pointer where the menu fits to its right and below it.
struct PlacementCase {
  const char* name;
  engine::Vector2 pointer;
  engine::Vector2 topLeft;
};

// The menu hangs right and down from the pointer and is pushed back where it would cross an edge.
// At x = 600 it would reach 860, past 640, so its left becomes 640 - 260 = 380. At y = -300 it
// would reach -730, below -400, so its top becomes -400 + 430 = 30. Each axis is corrected on its
// own, which is why the bottom right case gives both values.
TEST(RightMouseContextMenuTest, NearEveryEdgeAndCornerTheRootOpensWhereThePointerIsOrAgainstTheEdge) {
  // The root is 260 wide and 430 high in a canvas of 1280 by 800.
  const std::vector<PlacementCase> cases = {
      {"centre", {0, 100}, {0, 100}},
      {"right edge", {600, 100}, {380, 100}},
      {"bottom edge", {0, -300}, {0, 30}},
      {"bottom right", {630, -390}, {380, 30}},
      {"top left", {-630, 390}, {-630, 390}},
      {"top right", {630, 395}, {380, 395}},
      {"bottom left", {-635, -395}, {-635, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuScene scene(Duo());
    scene.editor.selections->SelectMeasures({{1}, {}});
    // Copy works on the current selection, so it has to follow SelectMeasures.
    scene.actions->Copy();
    scene.OpenAt(scene.AreaPoint(c.pointer.x, c.pointer.y));
    ASSERT_TRUE(scene.menu->IsContextMenuOpen());
    EXPECT_FLOAT_EQ(scene.Root().Width(), 260);
    EXPECT_FLOAT_EQ(scene.Root().Height(), 430);
    const auto box = scene.BoxOf(scene.Root().Transform());
    EXPECT_NEAR(box.left, c.topLeft.x, 0.01f);
    EXPECT_NEAR(box.top, c.topLeft.y, 0.01f);
    ExpectEveryLevelInside(scene, scene.AreaPoint(c.pointer.x, c.pointer.y));
  }
}

TEST(RightMouseContextMenuTest, ASubMenuThatWouldCrossTheRightEdgeOpensOnTheLeftOfItsParent) {
  MenuScene scene(Duo());
  scene.editor.selections->SelectMeasures({{1}, {}});
  scene.actions->Copy();
  scene.OpenAt(scene.AreaPoint(100, 100));
  scene.Click(scene.CentreOf(*MenuScene::Entry(scene.Root(), "Paste")));
  Popup* sub = scene.Root().SubMenu();
  ASSERT_NE(sub, nullptr);
  const auto root = scene.BoxOf(scene.Root().Transform());
  auto right = scene.BoxOf(sub->Transform());
  // Parent and sub-menu overlap by 3 units: the root spans 100 to 360, so the sub-menu starts at
  // 357.
  EXPECT_NEAR(right.left, root.right - 3, 0.01f);
  const auto entry = scene.BoxOf(dynamic_cast<const engine::RectTransform&>(MenuScene::Entry(scene.Root(), "Paste")->transform()));
  EXPECT_NEAR(right.top, entry.top, 0.01f);

  scene.menu->Hide();
  // At x = 500 the root is itself pushed back to 380 to 640. A sub-menu starting at 637 would
  // cross the edge, so it goes to the other side and ends at 383, again with an overlap of 3.
  scene.OpenAt(scene.AreaPoint(500, 100));
  scene.Click(scene.CentreOf(*MenuScene::Entry(scene.Root(), "Paste")));
  const auto moved = scene.BoxOf(scene.Root().Transform());
  const auto left = scene.BoxOf(scene.Root().SubMenu()->Transform());
  EXPECT_NEAR(left.right, moved.left + 3, 0.01f);
}

// Windows smaller than the menu: the flipped sub-menu stops at the left edge, and a level
// higher than the window is shrunk to fit.
TEST(RightMouseContextMenuTest, EveryLevelStaysFullyOnScreenInNarrowAndLowWindows) {
  // The first size is short of width, the second is lower than the root's 430, and the third is
  // tight both ways.
  for (engine::Vector2 area : {engine::Vector2{400, 800}, engine::Vector2{1280, 240}, engine::Vector2{300, 200}}) {
    SCOPED_TRACE(std::to_string(area.x) + " x " + std::to_string(area.y));
    MenuScene scene(Duo(), area);
    scene.editor.selections->SelectMeasures({{1}, {}});
    scene.actions->Copy();
    // The factor 0.49 puts the pointer just inside the top right and bottom left corners: (196,
    // 392) and its negative for the area of 400 by 800.
    for (engine::Vector2 at : {engine::Vector2{0, 0}, area * 0.49f, area * -0.49f}) {
      ExpectEveryLevelInside(scene, scene.AreaPoint(at.x, at.y));
    }
  }
}

TEST(RightMouseContextMenuTest, SubMenusOpenAfterTheirRestAndCloseAfterTheirDelayUnlessThePointerGoesIn) {
  MenuScene scene(Duo());
  scene.editor.selections->SelectMeasures({{1}, {}});
  scene.actions->Copy();
  scene.OpenAt(scene.AreaPoint(-400, 300));
  Popup& root = scene.Root();
  Item& paste = *MenuScene::Entry(root, "Paste");
  Item& copy = *MenuScene::Entry(root, "Copy");
  Item& cut = *MenuScene::Entry(root, "Cut");

  // Passing over "paste" on the way to a leaf opens nothing.
  scene.MoveTo(scene.CentreOf(paste));
  // With the move this makes 7 frames, about 0.12 s, so the pointer leaves before the rest is
  // complete. The long wait on "Copy" then shows that the pending opening was dropped, not merely
  // late.
  scene.StepSeconds(0.1f);
  scene.MoveTo(scene.CentreOf(copy));
  scene.StepSeconds(0.5f);
  EXPECT_EQ(root.SubMenu(), nullptr);

  // Resting on it opens its sub-menu, not before 0.15 s.
  scene.MoveTo(scene.CentreOf(paste));
  scene.StepSeconds(0.1f);
  EXPECT_EQ(root.SubMenu(), nullptr);
  // Frames on the entry now total 13, about 0.22 s, past the limit of 0.15 s; at the check before
  // they were 7, about 0.12 s.
  scene.StepSeconds(0.1f);
  ASSERT_NE(root.SubMenu(), nullptr);
  EXPECT_TRUE(root.SubMenu()->IsShown());
  EXPECT_EQ(root.SelectedItem(), &paste);
  EXPECT_EQ(MenuScene::Entry(*root.SubMenu(), "Measures after the selection")->OptionType(),
            ContextMenuOptionType::PasteMeasuresAfter);

  // A leaf of the main list closes it after 0.2 s...
  scene.MoveTo(scene.CentreOf(copy));
  scene.StepSeconds(0.1f);
  EXPECT_TRUE(root.SubMenu()->IsShown());
  // The same count for closing: 7 frames are about 0.12 s, still under 0.2 s, and 9 more bring it
  // to about 0.27 s.
  scene.StepSeconds(0.15f);
  EXPECT_FALSE(root.SubMenu()->IsShown());
  EXPECT_EQ(root.SelectedItem(), nullptr);

  // ...unless the pointer enters the sub-menu first, which dims the level it came from.
  scene.MoveTo(scene.CentreOf(cut));
  scene.StepSeconds(0.2f);
  Popup& sub = *root.SubMenu();
  ASSERT_TRUE(sub.IsShown());
  scene.MoveTo(scene.CentreOf(copy));
  Item& notes = *MenuScene::Entry(sub, "Notes");
  // The pointer spends a single frame on "Copy", so it reaches the sub-menu well within the
  // closing delay. The half second that follows would be long enough to close it if the countdown
  // were still running.
  scene.MoveTo(scene.CentreOf(notes));
  scene.StepSeconds(0.5f);
  EXPECT_TRUE(sub.IsShown());
  EXPECT_EQ(root.SelectedItem(), &cut);
  EXPECT_EQ(root.GetComponent<engine::Image>()->color(), Popup::kDimmedBackground);
  EXPECT_EQ(copy.Label()->color(), Item::kDimmedColor);
  // The entry whose sub-menu is open keeps its highlight.
  EXPECT_EQ(cut.Button()->colors.normalColor, cut.Button()->colors.highlightedColor);

  // A leaf hides the whole menu before its command runs.
  scene.Click(scene.CentreOf(notes));
  EXPECT_FALSE(scene.menu->IsContextMenuOpen());
  EXPECT_FALSE(sub.IsShown());
  EXPECT_EQ(scene.editor.Steps(), 1);
}

TEST(RightMouseContextMenuTest, WithNothingSelectedOnlySelectAllAndAddMeasuresAreEnabled) {
  MenuScene scene(Duo());
  scene.OpenAt(scene.AreaPoint(0, 0));
  for (const auto& item : scene.Root().GetPopupItems()) {
    const bool enabled = item->OptionType() == ContextMenuOptionType::SelectAllNotes ||
                         item->OptionType() == ContextMenuOptionType::AddMeasures;
    EXPECT_EQ(item->IsInteractable(), enabled) << item->Label()->text();
    EXPECT_FLOAT_EQ(item->Label()->color().a, enabled ? 1.0f : 0.35f) << item->Label()->text();
    // The indicator is read for every root entry, leaves included, so each entry must have one
    // even where no sub-menu exists.
    EXPECT_FLOAT_EQ(item->subMenuIndicator->color().a, enabled ? 1.0f : 0.35f) << item->Label()->text();
  }
  // A disabled group opens nothing, by rest or by click; a disabled leaf runs nothing.
  Item& paste = *MenuScene::Entry(scene.Root(), "Paste");
  scene.MoveTo(scene.CentreOf(paste));
  // Half a second is over three times the opening delay, so a closed sub-menu here comes from the
  // disabled state and not from too short a wait.
  scene.StepSeconds(0.5f);
  scene.Click(scene.CentreOf(paste));
  EXPECT_EQ(scene.Root().SubMenu(), nullptr);
  scene.Click(scene.CentreOf(*MenuScene::Entry(scene.Root(), "Copy")));
  EXPECT_TRUE(scene.menu->IsContextMenuOpen());
  EXPECT_TRUE(scene.editor.Messages().empty());

  scene.Click(scene.CentreOf(*MenuScene::Entry(scene.Root(), "Select all")));
  EXPECT_FALSE(scene.menu->IsContextMenuOpen());
  EXPECT_EQ(scene.editor.Selection().size(), 2u);
  EXPECT_EQ(scene.editor.Selection()[1].size(), 16u);
}

TEST(RightMouseContextMenuTest, EveryGraphicOfTheMenuCarriesItsTag) {
  MenuScene scene(Duo());
  scene.editor.selections->SelectMeasures({{1}, {}});
  scene.OpenAt(scene.AreaPoint(0, 0));
  scene.Click(scene.CentreOf(*MenuScene::Entry(scene.Root(), "Tuplets")));
  int graphics = 0;
  for (Popup* level : {&scene.Root(), scene.Root().SubMenu()}) {
    ASSERT_NE(level, nullptr);
    for (auto* graphic : level->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
      EXPECT_EQ(graphic->gameObject().tag(), "Context Menu") << graphic->gameObject().name();
      ++graphics;
    }
  }
  // Guards the loop above, which would also pass if it found no graphics at all.
  EXPECT_GT(graphics, 40);
}

TEST(RightMouseContextMenuTest, AfterALanguageChangeTheMenuIsBuiltAgainWithTheNewLabels) {
  MenuScene scene(Duo());
  scene.OpenAt(scene.AreaPoint(0, 0));
  EXPECT_NE(MenuScene::Entry(scene.Root(), "Select all"), nullptr);
  Language::Load(LanguageZone::de_de, true);
  // No frame runs between loading and this check, so the old popup must be dropped during the Load
  // call itself.
  EXPECT_EQ(scene.menu->ContextMenu(), nullptr);
  EXPECT_FALSE(scene.menu->IsContextMenuOpen());
  scene.Step();
  scene.OpenAt(scene.AreaPoint(0, 0));
  EXPECT_NE(MenuScene::Entry(scene.Root(), "Alles auswählen"), nullptr);
  // The loaded language is shared by the whole process, and the other tests look entries up by
  // their English labels.
  Language::Load(LanguageZone::en_gb, true);
}

TEST(RightMouseContextMenuTest, ResizingKeepsTheRootWhereItWasClampedAgainAndTheSubMenuBesideItsEntry) {
  MenuScene scene(Duo());
  scene.editor.selections->SelectMeasures({{1}, {}});
  const engine::Vector2 at = scene.AreaPoint(300, 100);
  scene.OpenAt(at);
  scene.Click(scene.CentreOf(*MenuScene::Entry(scene.Root(), "Cut")));
  ASSERT_NE(scene.Root().SubMenu(), nullptr);

  // The window narrows to 720 wide around the same centre.
  scene.area->set_sizeDelta({720, 800});
  ScreenManager::ScreenSizeChangeEventArgs args{720, 800, 0.9f};
  // The area is resized before the event, and no frame follows it, so the menu must be laid out
  // again inside Invoke. The root spanned 300 to 560; with the right edge now at 360 it moves to
  // 100 to 360. Its sub-menu no longer fits on the right and ends at 103 on the left. The top
  // stays at 100, since the height did not change.
  ScreenManager::ScreenSizeChanged.Invoke(args);
  const auto root = scene.BoxOf(scene.Root().Transform());
  EXPECT_NEAR(root.right, 360, 0.01f);
  EXPECT_NEAR(root.top, 100, 0.01f);
  const auto sub = scene.BoxOf(scene.Root().SubMenu()->Transform());
  const auto cut = scene.BoxOf(dynamic_cast<const engine::RectTransform&>(MenuScene::Entry(scene.Root(), "Cut")->transform()));
  EXPECT_NEAR(sub.right, root.left + 3, 0.01f);
  EXPECT_NEAR(sub.top, cut.top, 0.01f);
  EXPECT_TRUE(scene.Inside(scene.Root().SubMenu()->Transform()));
}

}  // namespace
