/*
 * Opens toolbar panels and notices in a whole editor scene and checks their laid-out geometry,
 * once for each screen size and language in the list at the end. Captions are judged by the lines,
 * widths and character sizes of the finished text layout. Panels and notices are judged by their
 * corners, brought to screen pixels first. Idle frames follow each opening so that the layout has
 * settled before it is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "editing/Notification.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorPictures.h"
#include "editor/support/EditorScene.h"
#include "editor/support/FigureDrag.h"
#include "editor/toolbar/ToolbarLook.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/LanguageTypeExtensions.h"
#include "score/GlobalNoteIndex.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;

namespace {

// The ranges run from the CJK radicals to the end of the unified ideographs, kana included, and
// over the half-width and full-width forms. An ideograph such as U+4E2D passes, while an accented
// Latin letter such as U+00E9 does not.
bool IsBreakable(char32_t c) { return c == U' ' || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// Every line but the last ends where a space or a CJK character allows a break, the lines fit the
// caption's box, and a caption without spaces wraps only at its least size.
void ExpectLinesEndBetweenWords(const engine::Text& caption, const std::string& where) {
  const engine::TextInfo& info = caption.textInfo();
  ASSERT_FALSE(info.lines.empty()) << where;
  // The limits below allow 0.01 on top of the box for rounding in the layout.
  const engine::Vector2 box = caption.rectTransform().rectSize();
  EXPECT_LE(info.preferredHeight, box.y + 0.01f) << where << ": \"" << caption.text() << "\"";
  for (const auto& line : info.lines) EXPECT_LE(line.width, box.x + 0.01f) << where << ": \"" << caption.text() << "\"";
  // A caption of one word, or of ideographs without spaces, shrinks onto one line rather than wrap.
  if (caption.text().find(' ') == std::string::npos && info.lines.size() > 1) {
    // The first character's size is taken as that of the whole caption. Two lines without a space
    // are accepted only if it has come down to the least size.
    ASSERT_FALSE(info.characters.empty());
    EXPECT_LE(info.characters[0].pointSize, melodeck::ToolbarLook::CaptionMinSize + 0.01f)
        << where << ": \"" << caption.text() << "\" wraps before it has shrunk";
  }
  // The last line is left out because no break follows it.
  for (size_t l = 0; l + 1 < info.lines.size(); ++l) {
    const auto last = static_cast<size_t>(info.lines[l].lastCharacterIndex);
    ASSERT_LT(last + 1, info.characters.size()) << where;
    // The space at a break may end one line or begin the next, so both neighbours are looked at.
    // "Copy bar" may break around its space, but a break between "Co" and "py" has a letter on
    // both sides and fails.
    const char32_t before = info.characters[last].character, after = info.characters[last + 1].character;
    EXPECT_TRUE(IsBreakable(before) || IsBreakable(after)) << where << ": \"" << caption.text() << "\" breaks after line " << l;
  }
}

// The parameter holds the width, the height and the language. The scene is built from it, and
// failure messages name it.
class ToolbarLayoutTest : public editor_test::SizeAndLanguageTest {};

TEST_P(ToolbarLayoutTest, CommandCaptionsBreakOnlyBetweenWords) {
  EditorScene editor(SceneOptions());
  melodeck::ToolbarsMenuController& toolbar = *editor.parts.toolbar;
  editor.Idle(5);
  // A note is selected first, so that the context menu opens for a selection.
  editor.parts.selections->SelectNote(melodeck::GlobalNoteIndex(0, 0, 0, -1), true);
  toolbar.OpenContextMenu();
  int captions = 0;
  for (const auto panel : {melodeck::ContextMenuOptionType::MeasureProperties, melodeck::ContextMenuOptionType::Paste}) {
    // The panels are opened one after the other, and the earlier one is closed first so that each
    // is measured alone.
    toolbar.HideAnyOpenSubOptions();
    for (const auto& button : toolbar.MainContextMenuButtons()) {
      if (button->OptionType == panel) toolbar.OpenSubOptions(*button);
    }
    editor.Idle(30);
    for (const auto* buttons : {&toolbar.MainContextMenuButtons(), &toolbar.SecondaryContextMenuButtons()}) {
      for (const auto& button : *buttons) {
        for (const auto* text : button->gameObject().GetComponentsInChildren<engine::Text>(true)) {
          if (text->gameObject().name() != "Caption") continue;
          ++captions;
          ExpectLinesEndBetweenWords(*text, Where());
        }
      }
    }
  }
  // Guards against a run that finds no captions and so checks nothing. Captions of the main menu
  // count once for each of the two panels.
  EXPECT_GE(captions, 34);
}

// The open playback panel keeps a margin to both sides of the screen.
TEST_P(ToolbarLayoutTest, PlaybackPanelStaysInsideTheScreen) {
  EditorScene editor(SceneOptions());
  melodeck::ToolbarsMenuController& toolbar = *editor.parts.toolbar;
  editor.Idle(5);
  toolbar.playingLibraryToggle->set_isOn(true);
  editor.Idle(30);
  ASSERT_TRUE(toolbar.IsPlayingLibraryOpen());
  const auto& panel = *toolbar.playingLibraryButton->SubOptions;
  const engine::Canvas* canvas = panel.GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->rootCanvas(), nullptr);
  // The root canvas spans the screen, so its corners give the screen's extent in the same world
  // units as the panel's.
  const auto screen = dynamic_cast<const engine::RectTransform&>(canvas->rootCanvas()->transform()).GetWorldCorners();
  const auto corners = panel.GetWorldCorners();
  // In screen pixels from the screen's left and bottom edges.
  const float width = static_cast<float>(std::get<0>(GetParam())), height = static_cast<float>(std::get<1>(GetParam()));
  // World units per pixel, taken from the width and used for the height as well: 12.8 units across
  // 1280 pixels give 0.01, and a panel edge 0.2 units in lies 20 pixels from the side.
  const float perPixel = (screen[2].x - screen[0].x) / width;
  const float left = (corners[0].x - screen[0].x) / perPixel, right = (corners[2].x - screen[0].x) / perPixel;
  const float bottom = (corners[0].y - screen[0].y) / perPixel, top = (corners[2].y - screen[0].y) / perPixel;
  // At the sides at least 15 pixels must stay free; at the top and bottom the panel just has to
  // lie within the screen.
  EXPECT_GE(left, 15.0f) << Where();
  EXPECT_LE(right, width - 15.0f) << Where();
  EXPECT_GE(bottom, 0.0f) << Where();
  EXPECT_LE(top, height) << Where();
}

// The Insert tool's notice, panel and whole toast, lies clear of the zoom bar.
TEST_P(ToolbarLayoutTest, InsertNoticeClearsTheZoomBar) {
  EditorScene editor(SceneOptions());
  editor.Idle(20);
  // The library figure that consists of a single note of length 1. Clicking it is what switches
  // the editor to Insert.
  auto* quarter = editor_test::LibraryFigure(editor, [](auto& figure) { return editor_test::IsNoteGroup(figure, {1}); });
  ASSERT_NE(quarter, nullptr);
  editor.Click(editor_test::FigureOnScreen(editor, *quarter));
  editor.Idle(5);
  ASSERT_EQ(editor.Actions().baseInteractionState, melodeck::SheetActionsUtils::State::Insert);

  const engine::Transform* zoomBar = editor.parts.canvas->Find("Zoom Bar");
  ASSERT_NE(zoomBar, nullptr);
  // The bar has to be showing, or lying clear of it would mean nothing.
  ASSERT_TRUE(zoomBar->gameObject().activeInHierarchy());
  // In screen pixels: the bar's canvas lies before the UI camera, the notices' over the screen.
  const auto barCorners = dynamic_cast<const engine::RectTransform&>(*zoomBar).GetWorldCorners();
  const engine::Vector3 barMin = editor.parts.uiCamera->WorldToScreenPoint(barCorners[0]);
  const engine::Vector3 barMax = editor.parts.uiCamera->WorldToScreenPoint(barCorners[2]);
  // Two rectangles overlap only if their ranges meet on both axes. The comparisons are strict, so
  // a notice whose edge just touches the bar still counts as clear.
  const auto overlaps = [&](const engine::Transform& rect) {
    const auto c = dynamic_cast<const engine::RectTransform&>(rect).GetWorldCorners();
    return c[0].x < barMax.x && barMin.x < c[2].x && c[0].y < barMax.y && barMin.y < c[2].y;
  };
  int notices = 0;
  for (auto* toast : engine::GameObject::FindObjectsOfType<melodeck::Notification>()) {
    if (!toast->gameObject().activeInHierarchy()) continue;
    ++notices;
    EXPECT_FALSE(overlaps(toast->transform())) << Where() << ": \"" << toast->Text->text() << "\"";
    // Checked before the background is dereferenced in the next check.
    ASSERT_TRUE(toast->Background.alive());
    EXPECT_FALSE(overlaps(toast->Background->transform())) << Where();
  }
  // Exactly one notice must have been measured; with none the loop would pass without a single
  // check.
  EXPECT_EQ(notices, 1) << Where();
}

// Runs the three tests above for each combination in the list. Chinese brings captions of
// ideographs, which may break without a space.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ToolbarLayoutTest,
                         ::testing::ValuesIn(editor_test::BothSizesIn({melodeck::LanguageZone::en_gb, melodeck::LanguageZone::de_de,
                                                                       melodeck::LanguageZone::pt_pt, melodeck::LanguageZone::zh_cn})));

}  // namespace
