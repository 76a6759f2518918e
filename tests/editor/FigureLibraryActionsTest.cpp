/*
 * Checks the copies made of library figures while they are dragged or inserted: how a copy is
 * placed, scaled and layered, and when it goes away. The tests build a source figure with one of
 * the two helpers, hand it to a create call and read the copy back from the matching getter. Drag
 * and insertion are separate routes, each with its own create, getter and stop calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/log/LogType.h"
#include "engine/render/Camera.h"
#include "score/Note.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;
using melodeck::DecoratorType;
using melodeck::DraggableMenuDecorator;
using melodeck::DraggableMenuNoteGroup;
using melodeck::FigureLibraryActions;
using melodeck::FiguresInstantiator;

namespace {

// A library figure of `count` eighths, as the figure library holds it.
DraggableMenuNoteGroup& LibraryGroup(EditorScene& editor, int count) {
  melodeck::ScoreObject& score = *editor.parts.scoreObject;
  auto* object = engine::GameObject::Create("Library Figure");
  auto* group = object->AddComponent<DraggableMenuNoteGroup>();
  for (int i = 0; i < count; ++i) {
    melodeck::Note note;
    note.Length = melodeck::Length(0.5f);
    note.Pitch = melodeck::Pitch(5, i, 0);
    // The spacing is 30, not the 55 expected of the copy: a copy that kept these positions would
    // have its second note at 30 and fail.
    group->NoteObjects.emplace_back(FiguresInstantiator::CreateNoteForDraggableNoteGroup(
        note, &object->transform(), {static_cast<float>(i) * 30, 0, 0}, {1, 1, 1}, score.SheetConfig, score.DynamicValuesConfig, 0, ""));
  }
  return *group;
}

DraggableMenuDecorator& LibraryDecorator(EditorScene& editor, DecoratorType type) {
  // Built at unit scale with no parent, so the 48 or 72 and the score as parent, checked later,
  // have to come from the copying.
  return *FiguresInstantiator::CreateDraggableDecorator(type, "Library Decorator", nullptr,
                                                        editor.parts.scoreObject->DynamicValuesConfig.Skinner, {0, 0, 0}, {1, 1, 1}, 0, "");
}

}  // namespace

// A note group is copied under the score, its notes 55 units apart at the copy's note scale,
// beamed only when there is more than one, on the layer hit tests ignore.
TEST(FigureLibraryActionsTest, ANoteGroupIsCopiedUnderTheScoreAndBeamedWhenItHoldsSeveralNotes) {
  EditorScene editor;
  FigureLibraryActions& figures = *editor.parts.figureLibraryActions;
  const int ignoreRaycast = engine::LayerMask::NameToLayer("Ignore Raycast");
  // Derived from the scene's own config, so a changed NoteScale moves the expected value along
  // with it.
  const float k = editor.parts.scoreObject->SheetConfig.NoteScale * FigureLibraryActions::kNoteScaleFactor;
  for (int count : {3, 1}) {
    SCOPED_TRACE(count);
    figures.CreateFigureToDrag(&LibraryGroup(editor, count));
    auto* copy = dynamic_cast<DraggableMenuNoteGroup*>(figures.FigureToDrag());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &editor.parts.scoreObject->transform());
    EXPECT_EQ(copy->gameObject().layer(), ignoreRaycast);
    ASSERT_EQ(copy->NoteObjects.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const melodeck::NoteObject& note = *copy->NoteObjects[static_cast<size_t>(i)];
      EXPECT_FLOAT_EQ(note.transform().localPosition().x, static_cast<float>(i) * 55);
      EXPECT_FLOAT_EQ(note.transform().localScale().x, k);
      EXPECT_EQ(note.gameObject().layer(), ignoreRaycast);
    }
    // Both sides must agree: for three notes the first one has to carry beams, for a single note
    // it must have none.
    EXPECT_EQ(copy->NoteObjects.front()->Beams.empty(), count == 1);
    // Both rounds use one scene, so the drag ends here before the next figure is copied.
    figures.StopDrag();
    EXPECT_EQ(figures.FigureToDrag(), nullptr);
  }
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

TEST(FigureLibraryActionsTest, ADotIsCopiedSmallerThanTheOtherDecorators) {
  EditorScene editor;
  FigureLibraryActions& figures = *editor.parts.figureLibraryActions;
  struct Case {
    DecoratorType type;
    float scale;
  };
  // A dot ends at 48, two thirds of the 72 shared by the accidentals and the slur.
  for (const Case& c : {Case{DecoratorType::Dot, 48}, Case{DecoratorType::Sharp, 72}, Case{DecoratorType::Flat, 72},
                        Case{DecoratorType::Natural, 72}, Case{DecoratorType::Slur, 72}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    figures.CreateFigureToInsert(&LibraryDecorator(editor, c.type));
    auto* copy = dynamic_cast<DraggableMenuDecorator*>(figures.FigureToInsert());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Type(), c.type);
    ASSERT_NE(copy->Decorator, nullptr);
    EXPECT_FLOAT_EQ(copy->Decorator->transform().localScale().x, c.scale);
    EXPECT_EQ(copy->transform().parent(), &editor.parts.scoreObject->transform());
    figures.StopInsert();
  }
  // The last round has stopped its insertion, so a null source must leave nothing to insert.
  figures.CreateFigureToInsert(nullptr);
  EXPECT_EQ(figures.FigureToInsert(), nullptr);
}

// Stopping the insertion drops the library's selected figure and the overlay camera even
// without a copy; a hidden copy stays until then.
TEST(FigureLibraryActionsTest, StoppingTheInsertionDropsTheSelectedFigureAndTheOverlay) {
  EditorScene editor;
  FigureLibraryActions& figures = *editor.parts.figureLibraryActions;
  DraggableMenuNoteGroup& library = LibraryGroup(editor, 1);
  // No copy exists yet: the selection and the overlay are set by hand, so StopInsert has to clear
  // both without one.
  ASSERT_TRUE(editor.parts.selections->SelectMenuNote(library));
  editor.parts.overlayCamera->set_enabled(true);
  figures.StopInsert();
  EXPECT_EQ(editor.parts.selections->MenuFigure(), nullptr);
  EXPECT_FALSE(editor.parts.overlayCamera->enabled());

  figures.CreateFigureToInsert(&library);
  auto* copy = figures.FigureToInsert();
  ASSERT_NE(copy, nullptr);
  figures.DeactivateFigureToInsert();
  // A second call must neither remove the copy nor show it again.
  figures.DeactivateFigureToInsert();
  EXPECT_EQ(figures.FigureToInsert(), copy);
  EXPECT_FALSE(copy->gameObject().activeSelf());
  figures.StopInsert();
  EXPECT_EQ(figures.FigureToInsert(), nullptr);
}

// A copy over a drawn note leaves the note to the hit test.
TEST(FigureLibraryActionsTest, HitTestsSeeTheSheetUnderACopy) {
  EditorScene editor;
  FigureLibraryActions& figures = *editor.parts.figureLibraryActions;
  melodeck::NoteObject& target = editor.parts.scoreObject->GetNote(0, 0, 1);
  // The centre of the note's collider serves both as the copy's position and as the tested point,
  // so the two overlap there.
  const engine::Vector3 at = target.ColliderObj->bounds().center;
  figures.CreateFigureToDrag(&LibraryGroup(editor, 1));
  auto* copy = dynamic_cast<DraggableMenuNoteGroup*>(figures.FigureToDrag());
  ASSERT_NE(copy, nullptr);
  copy->transform().set_position(at);
  auto hit = editor.parts.pointerHitCalculator->CalculatePointerHit(melodeck::SheetActionsUtils::State::Select, at);
  EXPECT_EQ(hit.PointerHitType, melodeck::SheetActionsUtils::PointerHitType::SheetNote);
  // The type alone would also fit another sheet note; the pointer pins the hit to the one under
  // the copy.
  EXPECT_EQ(hit.NoteObj, &target);
}
