#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "editor/FigureLibraryActions.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"

// Dragging figures of the library strip onto the sheet, as a user's pointer does.
namespace editor_test {

inline engine::Vector2 FigureOnScreen(const EditorScene& editor, const melodeck::DraggableMenuFigure& figure) {
  const engine::Vector3 screen = editor.parts.uiCamera->WorldToScreenPoint(figure.transform().position());
  return {screen.x, screen.y};
}

// The first library figure that `fits`, with the strip scrolled so that it shows: the pointer
// drags the strip sideways, so a replay of the frames scrolls it the same.
inline melodeck::DraggableMenuFigure* LibraryFigure(EditorScene& editor, const std::function<bool(melodeck::DraggableMenuFigure&)>& fits) {
  for (auto* figure : engine::GameObject::FindObjectsOfType<melodeck::DraggableMenuFigure>()) {
    if (figure == editor.parts.sheetActions->figureLibraryActions->FigureToDrag() || !fits(*figure)) continue;
    const float width = static_cast<float>(editor.parts.uiCamera->pixelWidth());
    for (int i = 0; i < 40 && FigureOnScreen(editor, *figure).x > width * 0.75f; ++i) {
      const engine::Vector2 start{width * 0.6f, FigureOnScreen(editor, *figure).y};
      editor.MoveMouse(start);
      editor.MouseDown();
      for (int step = 1; step <= 20; ++step) editor.MoveMouse({start.x - 10.0f * static_cast<float>(step), start.y});
      editor.MouseUp();
      editor.Idle(10);
    }
    editor.Idle(20);
    return figure;
  }
  return nullptr;
}

// A note group of these lengths, none a rest.
inline bool IsNoteGroup(melodeck::DraggableMenuFigure& figure, std::initializer_list<float> values) {
  auto* group = dynamic_cast<melodeck::DraggableMenuNoteGroup*>(&figure);
  if (group == nullptr || group->NoteObjects.size() != values.size()) return false;
  auto value = values.begin();
  for (const auto& note : group->NoteObjects) {
    if (!note || !note->Note || note->Note->IsRest || note->Note->Length.Value != *value++) return false;
  }
  return true;
}

inline bool IsDecorator(melodeck::DraggableMenuFigure& figure, melodeck::DecoratorType type) {
  auto* decorator = dynamic_cast<melodeck::DraggableMenuDecorator*>(&figure);
  return decorator != nullptr && decorator->Type() == type;
}

// Where a drawn note (a chord's highest member) sits, as a dropped figure's first note is placed.
inline engine::Vector3 NoteAt(const EditorScene& editor, int s, int m, int n) {
  const melodeck::NoteObject& note = editor.parts.scoreObject->GetNote(s, m, n);
  const melodeck::NoteObject& head = note.IsChord() ? *note.ChordNoteObjects.front() : note;
  return head.transform().position();
}

// Presses the figure, drags it up out of the strip and over the sheet until its first note (or
// the decorator) lies on `world`; the pointer stays down.
inline ::testing::AssertionResult DragFigureTo(EditorScene& editor, melodeck::DraggableMenuFigure& figure, engine::Vector3 world) {
  const engine::Vector2 start = FigureOnScreen(editor, figure);
  if (start.x < 0 || start.x > static_cast<float>(editor.parts.uiCamera->pixelWidth())) {
    return ::testing::AssertionFailure() << "the figure lies off the screen at " << start.x;
  }
  editor.MoveMouse(start);
  editor.MouseDown();
  for (int i = 1; i <= 10; ++i) editor.MoveMouse({start.x, start.y + 6.0f * static_cast<float>(i)});
  const auto dragging = editor.State();
  if (dragging != melodeck::SheetActionsUtils::State::DraggingMenuNote &&
      dragging != melodeck::SheetActionsUtils::State::DraggingMenuDecorator) {
    return ::testing::AssertionFailure() << "no drag out of the strip: state " << static_cast<int>(dragging);
  }
  // The sheet may pan while the pointer is near its edge: the aim follows the view, and the drag
  // goes on until the target stays put on screen.
  const auto aim = [&editor, world] {
    engine::Vector3 at = world - editor.Actions().dragOffset;
    at.z = world.z;
    return editor.ScreenOf(at);
  };
  const auto pointer = [&editor] {
    const engine::Vector3 p = editor.CurrentFrame().mousePosition;
    return engine::Vector2{p.x, p.y};
  };
  const engine::Vector2 from = pointer();
  for (int i = 1; i <= 12; ++i) editor.MoveMouse(from + (aim() - from) * (static_cast<float>(i) / 12.0f));
  for (int i = 0; i < 60 && (aim() - pointer()).magnitude() > 0.01f; ++i) editor.MoveMouse(aim());
  return ::testing::AssertionSuccess();
}

// DragFigureTo and the release there.
inline ::testing::AssertionResult DropFigure(EditorScene& editor, melodeck::DraggableMenuFigure& figure, engine::Vector3 world) {
  if (auto dragged = DragFigureTo(editor, figure, world); !dragged) return dragged;
  editor.MouseUp();
  editor.Idle(2);
  return ::testing::AssertionSuccess();
}

}  // namespace editor_test
