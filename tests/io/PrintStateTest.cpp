/*
 * Checks that the marks the editor lays over a sheet vanish while it is captured and come back as
 * they were. DrawWithMarks builds a sheet with the marks showing, and Drawn lists the visibility
 * of the renderers and graphics beneath them, so two moments can be compared as lists. One test
 * holds a PrintState directly; the other runs CapturePages and samples the marks from the
 * renderer's read callback. The marks are members that DrawWithMarks fills, so Drawn may be called
 * only after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing/EditingTemplates.h"
#include "editing/NotificationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "io/PrintState.h"
#include "io/support/CaptureTestScene.h"
#include "player/SheetPlayerVisuals.h"
#include "sheet/MeasureObject.h"
#include "sheet/PlayingMarker.h"
#include "sheet/ScorePrefabs.h"
#include "sheet/SoftHighlightObject.h"
#include "sheet/StaffObject.h"
#include "sheet/selections/SelectionsController.h"

using namespace melodeck;
using capture_test::CaptureScene;
using capture_test::Staves;

namespace {

// A drawn sheet with every mark the editor puts over it: a selected measure with the keyboard
// cursor, the playing cursor and play markers, the hover outline on a measure, and a notice.
class PrintStateTest : public ::testing::Test, public CaptureScene {
 protected:
  // Tweens are reset through a static call, not through the fixture, so those started for the
  // marks must not run on into the next test.
  ~PrintStateTest() override { engine::Tweens::Reset(); }

  HeadlessSheetScene& DrawWithMarks(const ScorePtr& score) {
    // A test may call this once per case. The marks of the previous call go first, while the sheet
    // whose measure holds the outline is still the drawn one; on the first call the members are
    // null and are skipped.
    for (engine::Component* mark : std::initializer_list<engine::Component*>{selections, visuals, notices, outline}) {
      if (mark != nullptr) engine::Object::DestroyImmediate(&mark->gameObject());
    }
    HeadlessSheetScene& s = Draw(score);
    selections = engine::GameObject::Create("Selections")->AddComponent<SelectionsController>();
    selections->scoreObject = s.sheet;
    selections->Selections = std::make_unique<ScoreSelections>(*score);
    visuals = engine::GameObject::Create("Visuals")->AddComponent<SheetPlayerVisuals>();
    visuals->scoreObj = s.sheet;
    notices = EditingTemplates::CreateNotificationSystem();
    // The outline is not in this list. It hangs under a measure, and PrintState is given the sheet
    // along with the marks.
    s.exporter->marks = {selections, visuals, notices};
    fx.Step();
    selections->SelectMeasure(s.sheet->GetMeasure(0, 1), true);
    selections->ChangeCursorNoteIndex(GlobalNoteIndex(0, 1, 2, -1), std::nullopt, std::nullopt, BehaviourOptions::None,
                                      SelectionRectOptions::None, CursorOptions::ForceVisible);
    visuals->SetupPlayingMarkersAndStick();
    visuals->PositionPlayingMarkers({0, 0, 0, 3});
    visuals->MovePlayingStick(0, 0, 1, true);
    outline = engine::Templates::Instantiate(ScorePrefabs::SoftHighlight())->GetComponent<SoftHighlightObject>();
    outline->transform().SetParent(&s.sheet->GetMeasure(0, 2).transform(), false);
    outline->SpriteRenderer->set_enabled(true);
    NotificationSystem::Notify("Saved", NotificationType::Info, 5, -1);
    fx.Step(3);
    return s;
  }

  // Every renderer and graphic of the marks, with whether it is drawn.
  std::vector<std::pair<std::string, bool>> Drawn() const {
    std::vector<std::pair<std::string, bool>> drawn;
    // Inactive children are included, so a hidden object still has its entry and lists taken at
    // different times line up. An object can be hidden by disabling the component or by
    // deactivating it or a parent, so both are checked.
    const auto add = [&drawn](const std::string& what, const engine::GameObject& object) {
      for (auto* r : object.GetComponentsInChildren<engine::Renderer>(true)) drawn.emplace_back(what, r->enabled() && r->gameObject().activeInHierarchy());
      for (auto* g : object.GetComponentsInChildren<engine::Graphic>(true)) drawn.emplace_back(what, g->enabled() && g->gameObject().activeInHierarchy());
    };
    add("measure highlight", scene.sheet->GetMeasure(0, 1).Highlight->gameObject());
    add("keyboard cursor", selections->SelectionCursorTransform()->gameObject());
    // Several entries can share one label, which is why the test counts matching pairs instead of
    // looking up a single one.
    for (const auto& bar : selections->NoteHighlights()) add("note bar", bar->gameObject());
    add("playing cursor", visuals->PlayingStick()->gameObject());
    add("start marker", visuals->PlayingMarkerStart()->gameObject());
    add("end marker", visuals->PlayingMarkerEnd()->gameObject());
    add("hover outline", outline->gameObject());
    add("notices", notices->NotificationsParent().gameObject());
    return drawn;
  }
  static int CountDrawn(const std::vector<std::pair<std::string, bool>>& drawn) {
    int n = 0;
    for (const auto& [what, shown] : drawn) n += shown ? 1 : 0;
    return n;
  }

  SelectionsController* selections = nullptr;
  SheetPlayerVisuals* visuals = nullptr;
  NotificationSystem* notices = nullptr;
  SoftHighlightObject* outline = nullptr;
};

TEST_F(PrintStateTest, EveryMarkIsHiddenWhileTheStateLivesAndShowsAsBeforeAfter) {
  HeadlessSheetScene& s = DrawWithMarks(Staves(2, 6));
  // A mark that was hidden stays hidden.
  visuals->PlayingMarkerEnd()->GetComponent<engine::SpriteRenderer>()->set_enabled(false);
  // Taken after the end marker was switched off, so the comparison at the end would fail if every
  // mark were simply enabled again.
  const auto before = Drawn();
  for (const char* what : {"measure highlight", "keyboard cursor", "note bar", "playing cursor", "start marker", "hover outline", "notices"}) {
    // Without this the check for hidden marks below could pass because nothing had been drawn in
    // the first place.
    EXPECT_TRUE(std::count(before.begin(), before.end(), std::pair<std::string, bool>(what, true)) > 0) << what << " shows first";
  }
  {
    // The inner block sets the lifetime: the marks are hidden from here on and restored by the
    // destructor at the closing brace.
    PrintState print(*s.sheet, s.exporter->marks);
    for (const auto& [what, shown] : Drawn()) EXPECT_FALSE(shown) << what;
  }
  EXPECT_EQ(Drawn(), before);
}

TEST_F(PrintStateTest, TheCaptureHidesTheMarksAndARedrawnSheetShowsTheSelectionAgain) {
  struct Case {
    const char* what;
    int staves;
    int failNthRead;
  };
  // Fourteen staves make a line taller than a page, so the sheet is laid out wider for the capture
  // and then again as before. A failNthRead of 1 fails the first read, 0 fails none.
  const Case cases[] = {
      {"kept layout", 2, 0},
      {"widened for a tall line", 14, 0},
      {"a failed capture, redrawn", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessSheetScene& s = DrawWithMarks(Staves(c.staves, 6));
    const auto before = Drawn();
    // Minus one tells a callback that never ran from one that saw no marks. The failing case
    // expects 0 too, so the callback has to run before the read fails.
    int drawnWhileCapturing = -1;
    renderer->reads = 0;
    renderer->failNthRead = c.failNthRead;
    renderer->onRead = [&] { drawnWhileCapturing = CountDrawn(Drawn()); };
    try {
      (void)s.exporter->CapturePages();
      EXPECT_EQ(c.failNthRead, 0);
    } catch (const std::exception&) {
      EXPECT_NE(c.failNthRead, 0);
    }
    // The callback refers to a local of this iteration and must not stay on the renderer beyond
    // it.
    renderer->onRead = nullptr;
    renderer->failNthRead = 0;
    EXPECT_EQ(drawnWhileCapturing, 0);
    // The measure is fetched anew, since a sheet laid out again may hold other measure objects
    // than before the capture.
    EXPECT_TRUE(s.sheet->GetMeasure(0, 1).Highlight->enabled()) << "the selected measure shows on the sheet as drawn now";
    EXPECT_TRUE(selections->SelectionCursorTransform()->gameObject().activeSelf());
    EXPECT_TRUE(selections->SelectionCursorTransform()->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(visuals->PlayingMarkerStart()->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(visuals->PlayingStick()->GetComponent<engine::SpriteRenderer>()->enabled());
    // The full lists are compared only where the layout was kept. The other cases redraw the
    // sheet, so there the checks above stand alone.
    if (c.staves == 2 && c.failNthRead == 0) {
      EXPECT_EQ(Drawn(), before);
    }
  }
}

}  // namespace
