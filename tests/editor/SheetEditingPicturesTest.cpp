#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor/Melodeck.h"
#include "editor/support/EditorPictures.h"
#include "editor/support/EditorScene.h"
#include "editor/support/FigureDrag.h"
#include "engine/input/Touch.h"
#include "engine/log/LogType.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "framework/ui/LensPreview.h"
#include "sheet/RepeatSignObject.h"
#include "sheet/support/ZooScores.h"

using editor_test::EditorScene;
using engine::Vector2;
using sheet_test::M;
using sheet_test::N;
using State = melodeck::SheetActionsUtils::State;

namespace {

class SheetEditingPicturesTest : public editor_test::SizeAndLanguageTest {
 protected:
  void Save(const EditorScene& editor, const std::string& name) const { SavePicture(editor, "editing", name); }
};

// A repeated section over measures 2 to 3 of a C major melody; the first measure is short, so
// the start sign shows also on a narrow screen.
melodeck::ScorePtr RepeatedMelody() {
  M first{{N(2, "C5"), N(2, "C5")}};
  M second{{N(1, "G4"), N(1, "A4"), N(1, "B4"), N(1, "C5")}};
  second.repeatStart = true;
  M third{{N(2, "D5"), N(2, "E5")}};
  third.repeatEnd = true;
  M fourth{{N(4, "C5")}};
  return sheet_test::MakeScore({{"Melody", {{first, second, third, fourth}}}}, "Ode");
}

// The magnifier films the sheet and the dragged figure, never its own image, and shows them
// enlarged above the finger: the image's square on screen holds staff lines.
void ExpectMagnifiedUnderTheFinger(EditorScene& editor, Vector2 finger) {
  const melodeck::LensPreview& lens = *editor.parts.magnifier;
  const engine::Transform& image = *lens.previewImage;
  const auto* dragged = editor.parts.figureLibraryActions->FigureToDrag();
  ASSERT_NE(dragged, nullptr);
  bool filmsFigure = false, filmsSheet = false;
  for (const auto& item : lens.previewCamera->drawList()) {
    EXPECT_FALSE(item.renderer->transform().IsChildOf(image)) << "the magnifier films its own image";
    filmsFigure = filmsFigure || item.renderer->transform().IsChildOf(dragged->transform());
    filmsSheet = filmsSheet || !item.renderer->transform().IsChildOf(dragged->transform());
  }
  EXPECT_TRUE(filmsFigure);
  EXPECT_TRUE(filmsSheet);

  // Screen pixels per world unit on the sheet, and the image's side in pixels.
  const engine::Camera& sheet = *editor.parts.sheetCamera;
  const float pixelsPerUnit = static_cast<float>(sheet.pixelHeight()) / (2 * sheet.orthographicSize());
  const float side = image.lossyScale().y * pixelsPerUnit;
  const float shown = 2 * lens.previewCamera->orthographicSize() * pixelsPerUnit;
  EXPECT_GT(side / shown, 1.5f) << "the image does not enlarge the sheet";

  const engine::PixelBuffer frame = engine::RenderSystem::Get().ReadPixels(nullptr);
  const Vector2 centre = editor.ScreenOf(image.position());
  const int x0 = static_cast<int>(centre.x - side / 2), x1 = static_cast<int>(centre.x + side / 2);
  const int y0 = frame.height - static_cast<int>(centre.y + side / 2), y1 = frame.height - static_cast<int>(centre.y - side / 2);
  EXPECT_GT(centre.y, finger.y) << "the image is not above the finger";
  EXPECT_GE(x0, 0);
  EXPECT_LE(x1, frame.width);
  int ink = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x) ink += frame.At(x, y).r < 200 ? 1 : 0;
  }
  EXPECT_GT(ink, static_cast<int>(side)) << "the magnifier's image is blank";
}

engine::Touch Finger(Vector2 at, engine::TouchPhase phase) {
  engine::Touch finger;
  finger.position = at;
  finger.phase = phase;
  return finger;
}

}  // namespace

// A quarter in flight under a finger with the magnifier, the Insert tool's ghost, a tie preview in
// the colour of its pitch, and the highlighted copy of a pressed repeat sign.
TEST_P(SheetEditingPicturesTest, FigureInFlightInsertGhostTiePreviewAndRepeatCopy) {
  EditorScene editor(PictureOptions());
  editor.parts.melodeck->CreateScore(RepeatedMelody());
  editor.Idle(20);
  auto* quarter = editor_test::LibraryFigure(editor, [](auto& figure) { return editor_test::IsNoteGroup(figure, {1}); });
  ASSERT_NE(quarter, nullptr);

  // With touch: up out of the strip and over the second quarter of the first measure, held there.
  const Vector2 start = editor_test::FigureOnScreen(editor, *quarter);
  editor.Touch({Finger(start, engine::TouchPhase::Began)});
  Vector2 at = start;
  for (int i = 0; i < 10; ++i) editor.Touch({Finger(at += Vector2{0, 6}, engine::TouchPhase::Moved)});
  ASSERT_EQ(editor.State(), State::DraggingMenuNote);
  const Vector2 target = editor.NoteOnScreen(0, 0, 1) + Vector2{0, 20};
  const Vector2 from = at;
  for (int i = 1; i <= 12; ++i) editor.Touch({Finger(from + (target - from) * (static_cast<float>(i) / 12.0f), engine::TouchPhase::Moved)});
  editor.Touch({Finger(target, engine::TouchPhase::Stationary)});
  EXPECT_TRUE(editor.parts.magnifier->previewCamera->enabled());
  Save(editor, "figure-touch");
  ExpectMagnifiedUnderTheFinger(editor, target);
  editor.Touch({Finger(target, engine::TouchPhase::Ended)});
  editor.Touch({});
  editor.Idle(5);
  editor.Actions().Undo();
  editor.Idle(5);

  // The Insert tool: a tap on the figure, the mouse over the first measure.
  editor.Click(editor_test::FigureOnScreen(editor, *quarter));
  editor.Idle(2);
  ASSERT_EQ(editor.Actions().baseInteractionState, State::Insert);
  editor.MoveMouse(editor.MeasureOnScreen(0, 0, 0.55f, 0.5f));
  editor.Idle(5);
  Save(editor, "insert-ghost");
  editor.Actions().ModeToggle(State::Select);
  editor.Idle(5);

  // A slur figure dropped on the first C, the mouse over the second: a tie preview in the C's colour.
  auto* slur = editor_test::LibraryFigure(editor, [](auto& figure) { return editor_test::IsDecorator(figure, melodeck::DecoratorType::Slur); });
  ASSERT_NE(slur, nullptr);
  ASSERT_TRUE(editor_test::DropFigure(editor, *slur, editor_test::NoteAt(editor, 0, 0, 0)));
  ASSERT_EQ(editor.State(), State::DraggingConnection);
  editor.MoveMouse(editor.NoteOnScreen(0, 0, 1));
  editor.Idle(3);
  Save(editor, "tie-preview");
  editor.Tap(engine::KeyCode::Escape);
  editor.Idle(5);

  // The repeat start sign pressed and pulled a little to the left.
  const melodeck::RepeatSignObject* sign = nullptr;
  for (auto* candidate : engine::GameObject::FindObjectsOfType<melodeck::RepeatSignObject>()) {
    if (candidate->RepeatSignType == melodeck::RepeatSignType::Start && candidate->collider != nullptr) sign = candidate;
  }
  ASSERT_NE(sign, nullptr);
  // On a narrow screen the view moves over to the sign first.
  const float width = static_cast<float>(std::get<0>(GetParam()));
  if (editor.ScreenOf(sign->collider->bounds().center).x > width * 0.8f) {
    engine::Transform& camera = editor.parts.sheetCamera->transform();
    const engine::Vector3 p = camera.position();
    camera.set_position({sign->collider->bounds().center.x, p.y, p.z});
    editor.Idle(5);
  }
  Vector2 press = editor.ScreenOf(sign->collider->bounds().center);
  ASSERT_LT(press.x, width) << "the sign lies off the screen";
  editor.MoveMouse(press);
  editor.MouseDown();
  for (int i = 0; i < 8; ++i) editor.MoveMouse(press += Vector2{-6, 0});
  EXPECT_EQ(editor.State(), State::DraggingRepeatSign);
  Save(editor, "repeat-copy");
  editor.MouseUp();
  editor.Idle(5);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, SheetEditingPicturesTest,
                         ::testing::ValuesIn(editor_test::BothSizesIn({melodeck::LanguageZone::en_gb, melodeck::LanguageZone::zh_cn})));
