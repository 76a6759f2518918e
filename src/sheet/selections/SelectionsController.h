#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "functional/ObjectPool.h"
#include "score/GlobalNoteIndex.h"
#include "score/NoteRange.h"
#include "sheet/selections/BehaviourOptions.h"
#include "sheet/selections/CursorOptions.h"
#include "sheet/selections/HighlightFlashSlot.h"
#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/SelectionCursor.h"
#include "sheet/selections/SelectionRectOptions.h"

namespace melodeck {

class DecoratorObject;
class DraggableMenuFigure;
class GeneralHighlightObject;
class MeasureObject;
class NoteObject;
class ScoreObject;

// The editor's one way to select and deselect notes, chord members, measures, decorators and the
// figure of the figure library, and the holder of the keyboard cursor. Every operation changes
// the selection model and then shows it: bars behind selected notes, measure highlights,
// highlights of single chord members, and a flash over notes an insertion just wrote.
class SelectionsController : public engine::Component {
 public:
  static constexpr float tiesSlursHighlightsScale = 1.0f;
  static constexpr float otherDecoratorsHighlightsScale = 1.2f;
  static constexpr float highlightFadeTime = HighlightFlash::kFadeTime;
  static constexpr float highlightPauseTime = HighlightFlash::kPauseTime;
  static constexpr const char* kCursorTemplate = "Sheet/Sheet Prefabs/Cursor Prefab";
  static constexpr const char* kMenuNoteHighlightTemplate = "Sheet/Note Prefabs/Menu Note Highlight";

  // The drawn score, set in the scene.
  engine::Ref<ScoreObject> scoreObject;
  // None until the editor installs a score; replaced on every installation and part or staff change.
  std::unique_ptr<ScoreSelections> Selections;

  SelectionsController() = default;
  void Start() override;

  // ---- Cursor, pivot and range ----
  void ChangeCursorNoteIndex(const std::optional<GlobalNoteIndex>& cursorIndex,
                             const std::optional<GlobalNoteIndex>& selectionPivot,
                             const std::optional<NoteRange>& selectedRange,
                             BehaviourOptions behaviourOptions = BehaviourOptions::None,
                             SelectionRectOptions selectionRectOptions = SelectionRectOptions::None,
                             CursorOptions cursorOptions = CursorOptions::None);
  [[nodiscard]] const GlobalNoteIndex& GetCursorNoteIndex() const { return cursor_.Cursor(); }
  const GlobalNoteIndex& GetSelectionPivotNoteIndex(const std::optional<GlobalNoteIndex>& other = std::nullopt) {
    return cursor_.UpdatePivot(other);
  }
  [[nodiscard]] const std::optional<NoteRange>& GetLastSelectedRange() const { return cursor_.LastSelectedRange(); }
  void ResetLastSelectedRange() { cursor_.ResetLastSelectedRange(); }
  void ClearMouseAndKeyboardSelections();
  void MoveCursorAndSelectionsBetweenStaves(bool movingUp, bool deselectOthers, bool needToSelect);

  // ---- Notes and measures ----
  void SelectNote(const GlobalNoteIndex& noteIndex, bool deselectOthers);
  void SelectNotes(const std::vector<std::vector<NoteIndex>>& noteIndexesPerStaff, bool deselectOthers);
  void SelectRange(const GlobalNoteIndex& lastSelectedNoteIndex, const GlobalNoteIndex& selectedNoteIndex,
                   bool deselectOthers);
  void SelectSuperRange(const GlobalNoteIndex& lastSelectedNoteIndex, const GlobalNoteIndex& selectedNoteIndex,
                        bool deselectOthers);
  void DeselectRange(const GlobalNoteIndex& lastSelectedNoteIndex, const GlobalNoteIndex& selectedNoteIndex);
  void DeselectNote(const GlobalNoteIndex& noteIndex);
  void SelectAllNotes();
  void DeselectAllNotes();
  void SelectMeasure(const MeasureObject& measureObj, bool deselectOthers);
  void SelectMeasures(const std::vector<std::vector<int>>& measureIndexesPerStaff);
  void DeselectMeasure(const MeasureObject& measureObj);
  void ReselectNotesAndMeasures() { VisuallySelectNotes(); }
  void ClearSelections();
  [[nodiscard]] bool AreNotesSelected(const std::vector<NoteObject*>& noteObjects) const;

  // ---- Decorators, the connection highlight and the menu figure (no redraw) ----
  void SelectDecorator(DecoratorObject& decorator);
  void DeselectDecorator(DecoratorObject& decorator);
  bool DeselectDecoratorOfNote(const NoteObject& noteObj);
  void DeselectAllDecorators();
  [[nodiscard]] bool IsDecoratorSelected(const DecoratorObject& decorator) const;
  [[nodiscard]] bool AreDecoratorSelected() const { return !decorators_.empty(); }
  [[nodiscard]] std::vector<DecoratorObject*> Decorators() const;
  [[nodiscard]] int NSelectedDecorators() const { return static_cast<int>(decorators_.size()); }
  void SelectNoteWithGeneralHighlightWhenAddingConnection(NoteObject& noteObj);
  void DeselectNoteWithGeneralHighlightWhenAddingConnection();
  bool SelectMenuNote(DraggableMenuFigure& figure);
  bool DeselectMenuNote();
  [[nodiscard]] DraggableMenuFigure* MenuFigure() const { return menuFigure_.get(); }

  // ---- The flash of inserted notes ----
  void PlaceTemporaryHighlights(const std::vector<std::vector<NoteIndex>>& insertedNotesPerStaff);

  // What the tests and the zoom controller read.
  [[nodiscard]] const std::vector<engine::Ref<engine::SpriteRenderer>>& NoteHighlights() const { return noteHighlights_; }
  [[nodiscard]] std::vector<engine::Ref<engine::SpriteRenderer>> TemporaryNoteHighlights() const {
    return noteTemporaryHighlightSequence_.RunningSprites();
  }
  [[nodiscard]] int ChordMemberHighlightCount() const { return static_cast<int>(notesOnChords_.size()); }
  [[nodiscard]] engine::Transform* SelectionCursorTransform() const { return selectionCursor_.get(); }
  [[nodiscard]] engine::Color NoteHighlightColor() const { return noteHighlightColor_; }
  [[nodiscard]] engine::Color MeasureHighlightColor() const { return measureHighlightColor_; }
  // What the controller shows over the sheet apart from the measures' own highlights: the bars
  // behind notes (also flashing ones), the chord-member, decorator and connection highlights and
  // the keyboard cursor.
  [[nodiscard]] std::vector<engine::GameObject*> ShownMarks() const;

 private:
  using SpriteRef = engine::Ref<engine::SpriteRenderer>;
  using HighlightRef = engine::Ref<GeneralHighlightObject>;

  [[nodiscard]] Score& ScoreModel() const;
  void SetCursorNoteIndex(const GlobalNoteIndex& value, bool dontMoveCursor, bool doForceVisible);
  void ReportSelectionRect(bool usedKeyboard, bool reportForMeasures, bool forceReport);
  void SelectWholeNotesOnStaff(int staffIndexInScore, const std::vector<NoteIndex>& noteIndexes);
  // Switches off the measure highlights of the log's emptied measures.
  void DeselectMeasuresOfNoteLogs(const std::vector<std::vector<NoteSelectionsChangeInStaff>>& logs, bool finishFlash);
  void SetMeasureHighlight(int staffIndexInScore, int measureIndex, bool isOn);
  static void VisuallySelectMeasure(MeasureObject& measureObj);
  static void VisuallyDeselectMeasure(MeasureObject& measureObj);

  // Highlights (SelectionsControllerHighlights.cpp).
  void VisuallySelectNotes();
  void ShowSingleStaffSelection();
  void ShowMultiStaffSelection();
  void AdjustHighlight(engine::SpriteRenderer& highlight, NoteObject& firstNoteObj, NoteObject& lastNoteObj);
  [[nodiscard]] std::vector<SpriteRef> PlaceBarsAlongRuns(int staffIndexInScore, const std::vector<NoteIndex>& notes);
  void FinishFlashes();

  SelectionCursor cursor_;
  engine::Color noteHighlightColor_;
  engine::Color measureHighlightColor_;
  engine::Ref<DraggableMenuFigure> menuFigure_;
  std::vector<SpriteRef> noteHighlights_;
  std::unique_ptr<Functional::ObjectPool<SpriteRef>> noteHighlightPool_;
  std::unique_ptr<Functional::ObjectPool<HighlightRef>> generalHighlightPool_;
  engine::Ref<engine::Image> selectedMenuNoteHighlight_;
  engine::Ref<engine::Transform> selectionCursor_;
  HighlightFlashSlot noteTemporaryHighlightSequence_;
  HighlightFlashSlot measureTemporaryHighlightSequence_;
  // In the order they were selected.
  std::vector<std::pair<engine::Ref<DecoratorObject>, HighlightRef>> decorators_;
  std::vector<std::pair<engine::Ref<NoteObject>, HighlightRef>> notesOnChords_;
  HighlightRef highlightOfNoteWhenAddingConnection_;
};

}  // namespace melodeck
