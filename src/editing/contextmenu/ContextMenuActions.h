#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/contextmenu/ContextMenuOptionType.h"
#include "engine/core/Ref.h"
#include "score/GlobalNoteIndex.h"
#include "score/NoteIndex.h"
#include "score/TupletType.h"
#include "sheet/selections/BehaviourOptions.h"
#include "sheet/selections/SelectionRectOptions.h"

namespace melodeck {

class Measure;
class ScoreObject;
class SelectionsController;
enum class CleanupType : int;

// The editing commands of the right-click popup, the toolbar's context buttons and the keyboard
// shortcuts. Every command reads the selection when it runs, refuses with an error toast when it
// cannot act, and ends in the commit road; commands with values act only when their dialog is
// confirmed. One instance per editor, owned by its sheet interaction controller.
class ContextMenuActions {
 public:
  using NoteIndexesPerStaff = std::vector<std::vector<NoteIndex>>;
  using MeasureIndexesPerStaff = std::vector<std::vector<int>>;
  static constexpr float kErrorSeconds = 5.0f;

  ContextMenuActions(SelectionsController& selections, ScoreObject& scoreObject);
  ContextMenuActions(const ContextMenuActions&) = delete;
  ContextMenuActions& operator=(const ContextMenuActions&) = delete;

  // Whether the entry is enabled now; the popup validates expensively, the toolbar cheaply.
  // Throws UnknownEnumValueException for a value that names no entry.
  [[nodiscard]] bool IsOptionCurrentlyValid(ContextMenuOptionType optionType, bool useExpensiveValidation) const;

  void Copy();
  void PasteNotes();
  void PasteMeasures();
  void PasteMeasuresAfter();
  void CutNotes();
  void CutMeasures();
  void DeleteNotes();
  void DeleteMeasures();
  void SelectAllNotes();
  void AddRepeatSection();
  void DeleteRepeatSection();
  void AddRepeatSectionEnding();
  void DeleteRepeatSectionEnding();
  void Transpose();
  void Tuplet();
  void ReplaceWithTuplet(TupletType tupletType);
  void AddMeasures();
  void ChangeTimeSignature();
  void ChangeBpm();
  void ChangeClef();
  void ChangeKeySignature();

  // The cursors the commands take from their result lists: the first entry of the first staff
  // that has one, or none for lists that are all empty (the cursor then stays where it is).
  [[nodiscard]] static std::optional<GlobalNoteIndex> FirstNoteOf(const NoteIndexesPerStaff& notes);
  // The first note of the first measure of the first staff that has one.
  [[nodiscard]] static std::optional<GlobalNoteIndex> FirstMeasureOf(const MeasureIndexesPerStaff& measures);

 private:
  // The terms every command reads from the selection.
  [[nodiscard]] bool IsSelectionPresent() const;
  [[nodiscard]] std::vector<int> SelectedMeasures() const;
  [[nodiscard]] NoteIndexesPerStaff SelectedNotes() const;
  [[nodiscard]] std::vector<bool> StaffFlags() const;
  [[nodiscard]] bool AreAllSelectedNotesRests() const;
  // The lowest staff whose own selection holds measures, or -1.
  [[nodiscard]] int FirstSelectedStaff() const;

  // Refuses with "nothing-selected" when there is no selection.
  [[nodiscard]] bool NeedsSelection() const;
  // Refuses as NeedsSelection does, and with "msg-nothing-to-paste" for an empty clipboard.
  [[nodiscard]] bool CanPaste() const;
  // The measures of the clipboard over the selected ones, or inserted after them.
  void PasteMeasureColumns(bool after);
  static void NotifyError(const std::string& message);
  void BeginEdit(bool blockInsertedMeasures) const;
  // Cleanup, then the cursor move; without a cursor the cursor stays where it is.
  void Commit(CleanupType flags, const NoteIndexesPerStaff* notes, const MeasureIndexesPerStaff* measures,
              const std::optional<GlobalNoteIndex>& cursor, bool pivotIsCursor, BehaviourOptions behaviour,
              SelectionRectOptions report);
  void CommitRepeatChange(const NoteIndexesPerStaff& selectedNotes);
  // After a measure delete: the cursor at the first deleted index on `staff`, or its new last measure.
  [[nodiscard]] GlobalNoteIndex CursorAfterMeasureDelete(int staff, const std::vector<int>& deleted) const;
  void CopySelection(const std::vector<int>& measures, const NoteIndexesPerStaff& notes) const;
  // Runs `action` unless this object is gone by the time a dialog is confirmed.
  [[nodiscard]] std::function<void()> WhileAlive(std::function<void()> action);
  // Staff 0's measure at the first selected index: what the property dialogs start from.
  [[nodiscard]] const Measure& ReferenceMeasure(const std::vector<int>& measures) const;

  engine::Ref<SelectionsController> selections;
  engine::Ref<ScoreObject> scoreObject;
  // Dialog callbacks outliving this object do nothing.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace melodeck
